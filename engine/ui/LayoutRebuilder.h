#pragma once

#include <vector>

namespace engine {

class HorizontalLayoutGroup;
class RectTransform;
class Transform;

// Applies the automatic layout (content size fitters and layout groups) and places the
// Transforms of interface elements. The interface does this for every canvas each step; game
// code calls ForceRebuildLayoutImmediate when it needs positions of freshly changed elements at
// once ("refresh the layout").
//
// Sizes an element asks for, per axis (0 horizontal, 1 vertical): a LayoutElement's values
// where set; otherwise its layout group's (from its children); otherwise its text's; otherwise
// 0. The preferred size is at least the minimum.
class LayoutRebuilder {
 public:
  // Lays out `root` and everything below it, top down.
  static void ForceRebuildLayoutImmediate(RectTransform& root);

  static float MinSize(const RectTransform& rect, int axis);
  static float PreferredSize(const RectTransform& rect, int axis);
  static float FlexibleSize(const RectTransform& rect, int axis);

 private:
  struct Sizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
  };

  static void Rebuild(RectTransform& rect);
  static void RebuildBelow(Transform& node);
  static void LayOut(const HorizontalLayoutGroup& group, RectTransform& rect);
  static std::vector<RectTransform*> LayoutChildren(const RectTransform& rect);
  static Sizes GroupSizes(const HorizontalLayoutGroup& group, const RectTransform& rect, int axis);
  static Sizes ChildSizes(const HorizontalLayoutGroup& group, const RectTransform& child, int axis);
  static float FittedSize(const RectTransform& rect, int axis);
  static float StartOffset(const HorizontalLayoutGroup& group, const RectTransform& rect, int axis,
                           float requiredWithoutPadding);
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
};

}  // namespace engine
