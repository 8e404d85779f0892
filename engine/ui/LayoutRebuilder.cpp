/*
 * Computes sizes bottom up and applies them top down over a tree of interface rectangles.
 * Measuring recurses: a group's size comes from its children's sizes, and these may be groups
 * themselves. Applying goes the other way: each element first fits its own size, then places its
 * Transform, then positions its layout children, and only then are those children visited. On both
 * levels the horizontal axis is settled before the vertical one, because the height of wrapped
 * text is measured at its current width. No state is kept here between calls; results live in the
 * rectangles.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Folds "missing" and "switched off" into null, so a disabled layout component counts as absent in
// all the lookups below.
template <class T>
const T* Enabled(T* component) {
  return component && component->enabled() ? component : nullptr;
}
const LayoutElement* ElementOf(const RectTransform& r) { return Enabled(r.GetParts().layoutElement); }
const HorizontalLayoutGroup* GroupOf(const RectTransform& r) { return Enabled(r.GetParts().layoutGroup); }
const ContentSizeFitter* FitterOf(const RectTransform& r) { return Enabled(r.GetParts().fitter); }
const Text* TextOf(const RectTransform& r) { return Enabled(r.GetParts().text); }

float PaddingAlong(const HorizontalLayoutGroup& g, int axis) {
  const auto& p = g.GetPadding();
  return axis == 0 ? p.left + p.right : p.top + p.bottom;
}

// 0 at the start (left, top), 1 at the end (right, bottom).
float AlignmentOn(const HorizontalLayoutGroup& g, int axis) {
  // The value is read as a 3 by 3 grid, row by row: 5 gives 5 % 3 = 2, so 1.0 horizontally, and 5
  // / 3 = 1, so 0.5 vertically.
  const int a = static_cast<int>(g.ChildAlignment());
  return 0.5f * static_cast<float>(axis == 0 ? a % 3 : a / 3);
}

}  // namespace

float LayoutRebuilder::MinSize(const RectTransform& rect, int axis) {
  if (const LayoutElement* le = ElementOf(rect)) {
    const float v = axis == 0 ? le->MinWidth() : le->MinHeight();
    // A negative value means "not set" and falls through to the group; an explicit 0 counts as
    // set.
    if (v >= 0.0f) return v;
  }
  if (const HorizontalLayoutGroup* g = GroupOf(rect)) return GroupSizes(*g, rect, axis).min;
  return 0.0f;
}

float LayoutRebuilder::PreferredSize(const RectTransform& rect, int axis) {
  // Starts as "not set", so a missing element and one with a negative value take the same path.
  float v = -1.0f;
  if (const LayoutElement* le = ElementOf(rect)) v = axis == 0 ? le->PreferredWidth() : le->PreferredHeight();
  if (v < 0.0f) {
    if (const HorizontalLayoutGroup* g = GroupOf(rect)) {
      v = GroupSizes(*g, rect, axis).preferred;
    } else if (const Text* text = TextOf(rect)) {
      // Heights of wrapped text depend on the width it gets.
      v = text->PreferredSize(axis == 1 && text->WordWrap() ? rect.Size().x : 0.0f)[axis];
    } else {
      v = 0.0f;
    }
  }
  return std::max(v, MinSize(rect, axis));
}

float LayoutRebuilder::FlexibleSize(const RectTransform& rect, int axis) {
  if (const LayoutElement* le = ElementOf(rect)) {
    const float v = axis == 0 ? le->FlexibleWidth() : le->FlexibleHeight();
    if (v >= 0.0f) return v;
  }
  if (const HorizontalLayoutGroup* g = GroupOf(rect)) return GroupSizes(*g, rect, axis).flexible;
  return 0.0f;
}

// Measuring and placing both use this list, so the space counted matches the children placed.
// Children left out here are still visited by Rebuild for their own content.
std::vector<RectTransform*> LayoutRebuilder::LayoutChildren(const RectTransform& rect) {
  std::vector<RectTransform*> out;
  for (const RectTransform::ChildLink& link : rect.ChildLinks()) {
    if (!link.rect || !link.transform->gameObject().ActiveInHierarchy()) continue;
    const LayoutElement* le = ElementOf(*link.rect);
    if (le && le->IgnoreLayout()) continue;
    out.push_back(link.rect);
  }
  return out;
}

// The size the element's own fitter will give it. A group needs this before the child is rebuilt,
// since parents are laid out first.
float LayoutRebuilder::FittedSize(const RectTransform& rect, int axis) {
  if (const ContentSizeFitter* f = FitterOf(rect)) {
    const auto mode = axis == 0 ? f->HorizontalFit() : f->VerticalFit();
    if (mode == ContentSizeFitter::FitMode::MinSize) return MinSize(rect, axis);
    if (mode == ContentSizeFitter::FitMode::PreferredSize) return PreferredSize(rect, axis);
  }
  return rect.Size()[axis];
}

LayoutRebuilder::Sizes LayoutRebuilder::ChildSizes(const HorizontalLayoutGroup& g, const RectTransform& child, int axis) {
  const bool control = axis == 0 ? g.ChildControlWidth() : g.ChildControlHeight();
  const bool expand = axis == 0 ? g.ChildForceExpandWidth() : g.ChildForceExpandHeight();
  Sizes s;
  if (control) {
    s = {MinSize(child, axis), PreferredSize(child, axis), FlexibleSize(child, axis)};
  } else {
    // Without control the child keeps its size: equal minimum and preferred leave nothing to
    // shrink.
    s.min = s.preferred = FittedSize(child, axis);
  }
  // Forced expansion gives at least one share: 0 becomes 1, while 3 stays 3.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

// Children add up along the row, but across it the largest one decides. Preferred widths 40 and 60
// with spacing 10 and padding 5 + 5 give 100 + 10 + 10 = 120.
LayoutRebuilder::Sizes LayoutRebuilder::GroupSizes(const HorizontalLayoutGroup& g, const RectTransform& rect, int axis) {
  const std::vector<RectTransform*> children = LayoutChildren(rect);
  Sizes total;
  for (const RectTransform* child : children) {
    const Sizes s = ChildSizes(g, *child, axis);
    if (axis == 0) {
      total.min += s.min;
      total.preferred += s.preferred;
      total.flexible += s.flexible;
    } else {
      total.min = std::max(total.min, s.min);
      total.preferred = std::max(total.preferred, s.preferred);
      total.flexible = std::max(total.flexible, s.flexible);
    }
  }
  if (axis == 0 && children.size() > 1) {
    const float gaps = g.Spacing() * static_cast<float>(children.size() - 1);
    total.min += gaps;
    total.preferred += gaps;
  }
  total.min += PaddingAlong(g, axis);
  total.preferred += PaddingAlong(g, axis);
  total.preferred = std::max(total.preferred, total.min);
  return total;
}

float LayoutRebuilder::StartOffset(const HorizontalLayoutGroup& g, const RectTransform& rect, int axis,
                                   float requiredWithoutPadding) {
  const float required = requiredWithoutPadding + PaddingAlong(g, axis);
  // Negative when the content is too large; centred content then overflows equally at both ends of
  // the padded area.
  const float surplus = rect.Size()[axis] - required;
  const float start = axis == 0 ? g.GetPadding().left : g.GetPadding().top;
  return start + surplus * AlignmentOn(g, axis);
}

// `position` is the distance from the group's left or top edge to the child's near edge. Only
// `axis` is written, so the two passes don't disturb each other.
void LayoutRebuilder::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  const glm::vec2 corner(0.0f, 1.0f);  // the group's upper-left corner
  if (child.AnchorMin() != corner || child.AnchorMax() != corner) {
    // Keep the child's size across the re-anchoring.
    const glm::vec2 before = child.Size();
    // With both anchors on one point the parent's size no longer contributes, so from here on
    // SizeDelta is the size itself.
    child.SetAnchors(corner, corner);
    if (child.SizeDelta() != before) child.SetSizeDelta(before);
  }
  glm::vec2 sizeDelta = child.SizeDelta();
  sizeDelta[axis] = size;
  // Written only on a real change, because setting it marks the layout changed and makes every
  // element place itself again.
  if (sizeDelta != child.SizeDelta()) child.SetSizeDelta(sizeDelta);
  glm::vec2 anchored = child.AnchoredPosition();
  const glm::vec2 pivot = child.Pivot();
  // Converts the edge to the pivot's position; y points up, hence the minus signs. Position 10,
  // size 40 and pivot 0.5 give x = 30 and y = -30.
  anchored[axis] = axis == 0 ? position + size * pivot.x : -position - size * (1.0f - pivot.y);
  if (anchored != child.AnchoredPosition()) child.SetAnchoredPosition(anchored);
}

void LayoutRebuilder::LayOut(const HorizontalLayoutGroup& g, RectTransform& rect) {
  const std::vector<RectTransform*> children = LayoutChildren(rect);
  const glm::vec2 size = rect.Size();

  // Along the row.
  {
    const Sizes total = GroupSizes(g, rect, 0);
    float position = g.GetPadding().left;
    float flexMultiplier = 0.0f;
    const float surplus = size.x - total.preferred;
    if (surplus > 0.0f) {
      if (total.flexible == 0.0f) {
        // StartOffset adds the padding itself, so it is taken out first.
        position = StartOffset(g, rect, 0, total.preferred - PaddingAlong(g, 0));
      } else {
        // Width per flexible unit: 300 available, 200 preferred and 2 units give 50 each. The row
        // is then full, so it starts at the left padding.
        flexMultiplier = surplus / total.flexible;
      }
    }
    float minToPreferred = 0.0f;
    if (total.min != total.preferred) {
      // How far cells grow from minimum to preferred: width 150 between 100 and 200 gives 0.5.
      // Below the minimum it stays 0 and the row overflows. The check above avoids dividing by
      // zero.
      minToPreferred = std::clamp((size.x - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
      const Sizes s = ChildSizes(g, *child, 0);
      const float cell = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexMultiplier;
      if (g.ChildControlWidth()) {
        SetChildAlongAxis(*child, 0, position, cell);
      } else {
        const float own = FittedSize(*child, 0);
        // The child keeps its own size and is aligned within its cell: cell 150, own 100, centred,
        // moves it by 25.
        SetChildAlongAxis(*child, 0, position + (cell - own) * AlignmentOn(g, 0), own);
      }
      position += cell + g.Spacing();
    }
  }

  // Across the row.
  const float inner = size.y - PaddingAlong(g, 1);
  // Runs after all widths are set, so that wrapped text reports its height for the new width.
  for (RectTransform* child : children) {
    const Sizes s = ChildSizes(g, *child, 1);
    // With inner height 80, minimum 20 and preferred 50, a child gets 50, or 80 if flexible. The
    // inner std::max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    const float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0.0f ? size.y : s.preferred));
    const float start = StartOffset(g, rect, 1, required);
    if (g.ChildControlHeight()) {
      SetChildAlongAxis(*child, 1, start, required);
    } else {
      const float own = FittedSize(*child, 1);
      SetChildAlongAxis(*child, 1, start + (required - own) * AlignmentOn(g, 1), own);
    }
  }
}

// An inactive object ends the walk for its whole subtree.
void LayoutRebuilder::Rebuild(RectTransform& rect) {
  if (!rect.gameObject().ActiveInHierarchy()) return;
  if (const ContentSizeFitter* f = FitterOf(rect)) {
    for (int axis = 0; axis < 2; ++axis) {
      const auto mode = axis == 0 ? f->HorizontalFit() : f->VerticalFit();
      if (mode == ContentSizeFitter::FitMode::Unconstrained) continue;
      const float want = FittedSize(rect, axis);
      // Skipped when the size already fits, as the setter would mark the whole layout changed.
      if (rect.Size()[axis] != want) rect.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), want);
    }
  }
  rect.SyncSelf();
  if (const HorizontalLayoutGroup* g = GroupOf(rect)) LayOut(*g, rect);
  // By index on the cached list: safe even if laying out a child refreshes the cache.
  const std::vector<RectTransform::ChildLink>& links = rect.ChildLinks();
  for (std::size_t i = 0; i < links.size(); ++i) {
    // A copy, since refreshing the cache clears and refills the list and would leave a reference
    // dangling.
    const RectTransform::ChildLink link = links[i];
    if (link.rect) {
      Rebuild(*link.rect);
    } else {
      RebuildBelow(*link.transform);
    }
  }
}

void LayoutRebuilder::RebuildBelow(Transform& node) {
  // An object without a rectangle among interface elements: look below it the slow way.
  if (!node.gameObject().ActiveInHierarchy()) return;
  // Copied, so the loop doesn't depend on the node's own list staying unchanged during the
  // recursion.
  const std::vector<Transform*> children = node.Children();
  for (Transform* child : children) {
    if (RectTransform* rect = child->gameObject().GetComponent<RectTransform>()) {
      Rebuild(*rect);
    } else {
      RebuildBelow(*child);
    }
  }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  // Rebuild places only the element it visits and those below, so the elements above `root` have
  // to be placed first.
  root.SyncTransform();
  Rebuild(root);
}

}  // namespace engine
