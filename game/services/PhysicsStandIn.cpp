/*
 * Keeps one gravity vector for the whole process, initially 9.81 downwards along y.
 */
#include "game/services/PhysicsStandIn.h"

namespace game {

namespace {
glm::vec3& Gravity() {
  static glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  return gravity;
}
}  // namespace

glm::vec3 WorldGravity::Get() { return Gravity(); }
void WorldGravity::Set(glm::vec3 gravity) { Gravity() = gravity; }

}  // namespace game
