/*
 * Plays the bounce as a coroutine that sets the target's scale once per frame. The constructor
 * captures the starting scale, and Run passes a copy of the operation to Play, so the sequence
 * does not depend on the original object staying alive.
 */
#include "game/utility/BounceOperation.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

namespace {

float Step(float dt, float duration) {
  // A phase without duration ends on its first frame (t is then infinitely large).
  return duration > 0.0f ? dt / duration : std::numeric_limits<float>::infinity();
}

engine::Sequence Play(BounceOperation op) {
  if (op.delay > 0.0f) co_await engine::Wait(op.delay);
  const glm::vec3 from[2] = {op.startValue, op.value1};
  const glm::vec3 to[2] = {op.value1, op.value2};
  const float durations[2] = {op.duration1, op.duration2};
  for (int phase = 0; phase < 2; ++phase) {
    float t = 0.0f;
    while (t < 1.0f) {
      engine::GameObject* target = op.target.Get();
      if (!target) co_return;
      // Time is added before the scale is set, so the first frame already moves: at 0.25 s per
      // frame and a duration of 1, t runs 0.25, 0.5, 0.75, 1.
      t += Step(target->scene().time().deltaTime, durations[phase]);
      const float k = std::clamp(op.Ease(t), 0.0f, 1.0f);
      target->transform().SetLocalScale(from[phase] + (to[phase] - from[phase]) * k);
      co_await engine::NextFrame();
    }
    engine::GameObject* target = op.target.Get();
    if (!target) co_return;
    // Lands exactly on the phase's end even if the easing does not return 1 there.
    target->transform().SetLocalScale(to[phase]);
  }
  if (op.OnComplete) op.OnComplete();
}

}  // namespace

BounceOperation::BounceOperation(engine::Transform& targetTransform, glm::vec3 v1, glm::vec3 v2, float d1, float d2,
                                 float delaySeconds, EaseMethod ease, std::function<void()> onComplete, bool fromZero)
    : target(&targetTransform.gameObject()),
      startValue(fromZero ? glm::vec3(0.0f) : targetTransform.LocalScale()),
      value1(v1),
      value2(v2),
      duration1(d1),
      duration2(d2),
      delay(delaySeconds),
      OnComplete(std::move(onComplete)) {
  setEaseMethod(std::move(ease));
}

engine::Sequence BounceOperation::Run() const { return Play(*this); }

}  // namespace game
