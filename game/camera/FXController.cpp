/*
 * Flies an object to its target by combining a tween with a correction on each tween update. The
 * tween heads for where the target stood at the start, and Follow then bends that position towards
 * the target's present place. Completion destroys the object.
 */
#include "game/camera/FXController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Tags.h"
#include "engine/tween/TweenSystem.h"

namespace game {

void FXController::Start() {
  if (!playerTransform) playerTransform = scene().FindWithTag(engine::Tags::kPlayer);
  engine::GameObject* target = playerTransform.Get();
  if (!target) return;
  offset = engine::math::kUp * arcHeight;
  elapsedTime = 0.0f;
  engine::TweenSystem::For(scene())
      .Move(transform(), target->transform().Position(), travelDuration)
      .SetEase(curve)
      .SetLink(*this)
      .OnUpdate([this] { Follow(); })
      .OnComplete([this] { scene().Destroy(gameObject()); });
}

void FXController::Follow() {
  elapsedTime += time().deltaTime;
  engine::GameObject* target = playerTransform.Get();
  if (!target) return;
  const float t = travelDuration > 0.0f ? engine::math::Clamp01(elapsedTime / travelDuration) : 1.0f;
  // The sine is 0 at both ends and 1 halfway: with arcHeight 2, the aim is 2 units above the
  // target at t = 0.5 and on it at t = 1.
  const glm::vec3 aim =
      target->transform().Position() + engine::math::kUp * (std::sin(engine::math::kPi * t) * offset.y);
  transform().SetPosition(glm::mix(transform().Position(), aim, t));
}

}  // namespace game
