/*
 * Keeps a value within a range and mirrors it in the anchors of the fill and handle. Changes to
 * the value, limits or rounding go through Set, which clamps, redraws and then notifies. Pointer
 * input takes the reverse path, from a position in the track to a normalised value and on to Set.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamp(float value) const {
  // The limits may be in falling order, and std::clamp needs them sorted.
  float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers_) v = math::RoundHalfEven(v);
  return v;
}

void Slider::Set(float value, bool notify) {
  // NaN equals nothing, itself included, so once stored it would count as a change on each call.
  if (std::isnan(value)) return;
  const float v = Clamp(value);
  if (v == value_) {
    // The value may stand still while its place moves: 5 in 0..10 is drawn at 0.5, but at 0.25
    // once the maximum is 20.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged_.Raise(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
  if (!std::isfinite(value)) return;
  min_ = value;
  Set(value_, true);
}

void Slider::SetMaxValue(float value) {
  if (!std::isfinite(value)) return;
  max_ = value;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

float Slider::NormalizedValue() const {
  if (min_ == max_) return 0.0f;
  // Works for falling limits too: 2 between 10 and 0 gives -8 / -10 = 0.8.
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* rect) {
  fill_.Reset(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handle_.Reset(rect);
  UpdateVisuals();
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const int axis = AxisIndex();
  if (RectTransform* fill = fill_.Get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    Image* image = fill->gameObject().GetComponent<Image>();
    if (image && image->GetType() == Image::Type::Filled) {
      // The anchors stay at the full 0..1 here, as the image itself shows the amount.
      image->SetFillAmount(t);
    } else if (Reversed()) {
      // Grows from the far end: at t = 0.25 the fill spans 0.75..1 and the handle sits at 0.75.
      lo[axis] = 1.0f - t;
    } else {
      hi[axis] = t;
    }
    if (fill->AnchorMin() != lo || fill->AnchorMax() != hi) fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handle_.Get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    lo[axis] = hi[axis] = Reversed() ? 1.0f - t : t;
    if (handle->AnchorMin() != lo || handle->AnchorMax() != hi) handle->SetAnchors(lo, hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  const RectTransform* area = nullptr;
  // Anchors are fractions of the parent's rectangle, so measuring the pointer in that same
  // rectangle puts the fill's end or the handle under it.
  if (const RectTransform* fill = fill_.Get()) area = fill->ParentRect();
  if (!area) {
    if (const RectTransform* handle = handle_.Get()) area = handle->ParentRect();
  }
  if (!area) area = gameObject().GetComponent<RectTransform>();
  glm::vec2 local;
  if (!area || !area->ScreenPointToLocal(eventData.position, local)) return;
  const UIRect r = area->Rect();
  const int axis = AxisIndex();
  if (r.size[axis] <= 0.0f) return;
  // With the area starting at -100 and 200 wide, a pointer at -50 gives 0.25, or 0.75 when
  // reversed.
  float t = std::clamp((local[axis] - r.position[axis]) / r.size[axis], 0.0f, 1.0f);
  if (Reversed()) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // The pressed flag is recorded even when the slider is not interactable; only the value is
  // protected.
  Selectable::OnPointerDown(eventData);
  if (IsInteractable()) UpdateDrag(eventData);
}

// Lets the value follow the pointer from its first small movement.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
  if (IsInteractable()) UpdateDrag(eventData);
}

}  // namespace engine
