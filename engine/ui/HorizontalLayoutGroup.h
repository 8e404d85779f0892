#pragma once

#include "engine/ui/Text.h"
#include "engine/ui/UIComponent.h"

namespace engine {

// Places the children of its element in a row, left to right, with Spacing between them and
// Padding inside the edges. Children that are switched off, or whose LayoutElement says to
// ignore the layout, take no part.
//
// Along the row: when ChildControlWidth is on, each child's width is set from its minimum and
// preferred widths (as far as the room allows) plus a share of the room left over by its
// flexible width; otherwise children keep their widths. ChildForceExpandWidth gives every child
// a flexible share of at least 1. A row narrower than the room is placed by ChildAlignment.
// Across the row: with ChildControlHeight, a child's height is its preferred height (the whole
// inner height when it is flexible or ChildForceExpandHeight is on); each child is aligned by
// ChildAlignment within the inner height.
//
// Children are re-anchored at the group's upper-left corner. The layout is applied by
// LayoutRebuilder: by the interface every step, or at once with ForceRebuildLayoutImmediate.
class HorizontalLayoutGroup final : public UIComponent {
 public:
  struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
  };

  const Padding& GetPadding() const { return padding_; }
  void SetPadding(const Padding& padding) {
    padding_ = padding;
    SettingsChanged();
  }
  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) {
    spacing_ = spacing;
    SettingsChanged();
  }
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) {
    childAlignment_ = alignment;
    SettingsChanged();
  }
  bool ChildControlWidth() const { return controlWidth_; }
  void SetChildControlWidth(bool value) {
    controlWidth_ = value;
    SettingsChanged();
  }
  bool ChildControlHeight() const { return controlHeight_; }
  void SetChildControlHeight(bool value) {
    controlHeight_ = value;
    SettingsChanged();
  }
  bool ChildForceExpandWidth() const { return expandWidth_; }
  void SetChildForceExpandWidth(bool value) {
    expandWidth_ = value;
    SettingsChanged();
  }
  bool ChildForceExpandHeight() const { return expandHeight_; }
  void SetChildForceExpandHeight(bool value) {
    expandHeight_ = value;
    SettingsChanged();
  }

 private:
  Padding padding_;
  float spacing_ = 0.0f;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool controlWidth_ = false;
  bool controlHeight_ = false;
  bool expandWidth_ = false;
  bool expandHeight_ = false;
};

}  // namespace engine
