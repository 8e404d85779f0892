/*
 * Wraps a BounceOperation and starts it on the shared runner.
 */
#include "game/utility/TasvelTools.h"

#include "engine/core/Transform.h"
#include "game/utility/BounceOperation.h"
#include "game/utility/SequenceRunner.h"

namespace game {

engine::SequenceHandle TasvelTools::Bounce(engine::Transform& target, glm::vec3 value1, float duration1,
                                           float duration2, float delay, EaseMethod easeMethod,
                                           std::function<void()> onComplete) {
  SequenceRunner* runner = SequenceRunner::Instance();
  // Without a scene the handle is empty and onComplete is not called.
  if (!runner) return {};
  // The scale to return to is read now, before the delay passes.
  BounceOperation op(target, value1, target.LocalScale(), duration1, duration2, delay, std::move(easeMethod),
                     std::move(onComplete));
  return runner->Run(op.Run());
}

}  // namespace game
