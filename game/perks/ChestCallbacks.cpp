/*
 * Links the chest's animation to the rest of the game: named animation messages raise the events,
 * and each late update poses the body and the lid from the animator's current state.
 */
#include "game/perks/ChestCallbacks.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace game {

void ChestCallbacks::Awake() {
  RegisterMessage("ChestDropped", [this] { ChestDropped(); });
  RegisterMessage("chestOpened", [this] { chestOpened(); });
  RegisterMessage("chestComplete", [this] { chestComplete(); });
}

void ChestCallbacks::LateUpdate() {
  const engine::Animator* animator = _ChestAnimator.Get();
  if (!animator) return;
  const engine::AnimatorStateInfo state = animator->GetCurrentStateInfo();
  const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
  // With a dropHeight of 4 the body is at 4 when t is 0, at 3 when t is 0.5 and at 0 on landing;
  // in other states it rests at 0.
  if (engine::GameObject* body = model.Get()) {
    // Falling with gravity's ease-in, landing at 1.
    const float fall = state.IsName("Drop") ? dropHeight * (1.0f - t * t) : 0.0f;
    body->transform().SetLocalPosition({0.0f, fall, 0.0f});
  }
  if (engine::GameObject* hinge = lid.Get()) {
    float open = 0.0f;
    if (state.IsName("Open") && openTime > 0.0f) {
      const float seconds = state.normalizedTime * state.length;
      const float u = std::clamp(seconds / openTime, 0.0f, 1.0f);
      // Opens fast and slows at the end: halfway through openTime the lid has 0.875 of its angle,
      // -96.25 of -110 degrees.
      open = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
    }
    hinge->transform().SetLocalRotation(engine::math::Euler(lidAngle * open, 0.0f, 0.0f));
  }
}

}  // namespace game
