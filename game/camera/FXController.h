#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class GameObject;
}

namespace game {

// A trail effect that flies from where it was created (a dead enemy) to the character in an
// arc, following the character if it moves, and removes itself on arrival. Created without a
// target (by loot, which knows nothing of effects), it takes the object tagged "Player".
class FXController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> playerTransform;  // the object to fly to
  float travelDuration = 1.0f;
  engine::AnimationCurve curve;  // the flight's easing, set on the template
  float arcHeight = 2.0f;        // the offset's height when the flight starts
  glm::vec3 offset{0.0f};
  float elapsedTime = 0.0f;
  float cargoTransported = 0.0f;  // set by its creator; not read

 protected:
  void Start() override;

 private:
  void Follow();
};

}  // namespace game
