#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

// What GravityModifier needs from physics, until the engine's collision world lands: the world's
// gravity and a body's constant force. Swap these for the engine's gravity setting and its
// ConstantForce component then; GravityModifier is the only user.
class WorldGravity {
 public:
  static glm::vec3 Get();
  static void Set(glm::vec3 gravity);
};

// A body's constant force, relative to the body's own axes (applied by the physics step).
class ConstantForceStandIn : public engine::Component {
 public:
  glm::vec3 relativeForce{0.0f};
};

}  // namespace game
