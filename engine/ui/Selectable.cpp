/*
 * Turns pointer events and the interactable flags into a state, and the state into a tint. The
 * handlers only record two flags; CurrentState works the state out afresh on each call, so nothing
 * needs to be refreshed when a flag or canvas group changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Called for its side effect of finding and caching the RectTransform.
void Selectable::Awake() { rectTransform(); }

Graphic* Selectable::TargetGraphic() const {
  // A target set to null counts as set: it means no target, not a return to the object's first
  // graphic.
  if (targetSet_) return target_.Get();
  const auto& graphics = rectTransform().GetParts().graphics;
  return graphics.empty() ? nullptr : graphics.front();
}

void Selectable::OnDisable() {
  // Otherwise the control could come back highlighted or pressed from before it was disabled.
  pointerInside_ = false;
  pointerDown_ = false;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetSet_ = true;
  target_.Reset(graphic);
  if (graphic) graphic->tintSource_.Reset(this);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::EffectOn(rectTransform()).interactable;
}

Selectable::SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // A press dragged off the control shows Normal, and Pressed again if the pointer returns before
  // release.
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

glm::vec4 Selectable::TintColor() const {
  if (transition_ != Transition::ColorTint || !IsActiveAndEnabled()) return glm::vec4(1.0f);
  glm::vec4 c;
  switch (CurrentState()) {
    case SelectionState::Normal: c = colors_.normal; break;
    case SelectionState::Highlighted: c = colors_.highlighted; break;
    case SelectionState::Pressed: c = colors_.pressed; break;
    case SelectionState::Disabled: c = colors_.disabled; break;
  }
  // The multiplier scales alpha as well: 2 turns the default disabled alpha of 0.5 into 1.
  return c * colors_.multiplier;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::OnPointerDown(PointerEventData&) { pointerDown_ = true; }
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }

}  // namespace engine
