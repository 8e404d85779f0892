#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

// The character's movement.
//
// Placeholder: only the push that enemy projectiles and damage areas give the character. The
// player subsystem completes it (joystick movement, facing, link traversal, applying the push).
class PlayerController : public engine::Component {
 public:
  glm::vec3 pushForce{0.0f};
  bool isPushed = false;

  // pushForce += the unit direction × force; `t` is not used.
  void Push(const glm::vec3& direction, float force, float /*t*/) {
    pushForce += engine::math::Normalized(direction) * force;
    isPushed = true;
  }
};

}  // namespace game
