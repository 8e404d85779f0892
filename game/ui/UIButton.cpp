#include "game/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Selectable.h"

namespace game {

void UIButton::Awake() {
  if (scaleFx) initialScale = transform().LocalScale();
}

void UIButton::OnEnable() {
  if (scaleFx) SetScale(initialScale);
}

void UIButton::SetScale(const glm::vec3& scale) {
  engine::TweenSystem::For(scene()).Kill(transform());
  transform().SetLocalScale(scale);
}

bool UIButton::Responds() const {
  // A button beside it that cannot be pressed (a play button on a locked level) holds it still.
  const auto* selectable = gameObject().GetComponent<engine::Selectable>();
  return interactable && (!selectable || selectable->IsInteractable());
}

void UIButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  if (!Responds()) return;
  OnMouseDown.Raise(*this);
  if (scaleFx) SetScale(initialScale * scaleRatio);
}

void UIButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
  // Let go of even when it stopped responding meanwhile: it must not stay shrunk.
  if (scaleFx) SetScale(initialScale);
  if (!Responds()) return;
  OnMouseUp.Raise(*this);
}

void UIButton::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  if (!Responds()) return;
  OnMouseClick.Raise(*this);
  if (!scaleFx) return;
  // The click's squeeze springs back: left shrunk, a button that stays on screen (the pause
  // button) would keep the smaller size until it is next switched on.
  SetScale(initialScale * scaleRatio);
  engine::TweenSystem::For(scene()).Scale(transform(), initialScale, clickReturn).SetUpdate(true);
}

}  // namespace game
