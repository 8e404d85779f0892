#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/utility/TasvelOperation.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// An eased two-phase scale bounce of a transform: from startValue to value1 over duration1, then
// to value2 over duration2, after an optional delay in game time; then OnComplete. A phase
// advances its t by the frame time ÷ its duration each frame and runs while t was below 1 at the
// start of the frame; a duration of 0 or less jumps to the phase's end in one frame. The bounce
// ends quietly when the target is destroyed.
class BounceOperation : public TasvelOperation {
 public:
  // startValue is the target's current local scale, or zero when `fromZero`.
  BounceOperation(engine::Transform& target, glm::vec3 value1, glm::vec3 value2, float duration1, float duration2,
                  float delay, EaseMethod ease, std::function<void()> onComplete, bool fromZero = false);

  engine::Ref<engine::GameObject> target;
  glm::vec3 startValue{0.0f};
  glm::vec3 value1{1.0f};
  glm::vec3 value2{1.0f};
  float duration1 = 0.0f;
  float duration2 = 0.0f;
  float delay = 0.0f;
  std::function<void()> OnComplete;

  // The timed sequence that plays it (run it on a component, normally the shared runner).
  engine::Sequence Run() const;
  float Ease(float t) const { return easeMethod()(t); }
};

}  // namespace game
