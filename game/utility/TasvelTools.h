#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "engine/sequence/Sequence.h"
#include "game/utility/TasvelOperation.h"

namespace engine {
class Transform;
}

namespace game {

class TasvelTools {
 public:
  // Bounces `target`'s local scale to value1 over duration1 and back to its current scale over
  // duration2, after `delay`, on the shared runner. Returns the running sequence.
  static engine::SequenceHandle Bounce(engine::Transform& target, glm::vec3 value1, float duration1, float duration2,
                                       float delay, EaseMethod easeMethod = LinearEase,
                                       std::function<void()> onComplete = {});
};

}  // namespace game
