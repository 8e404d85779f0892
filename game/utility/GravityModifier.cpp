/*
 * Applies the force once at start, through the object's existing ConstantForce or a new one.
 */
#include "game/utility/GravityModifier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

void GravityModifier::Start() {
  // Replaces any authored factor: gravity of -9.81 gives 9.81.
  if (isFloating) gravityFactor = -engine::PhysicsWorld::Of(scene()).Gravity().y;
  auto* force = gameObject().GetComponent<engine::ConstantForce>();
  if (!force) force = &gameObject().AddComponent<engine::ConstantForce>();
  force->SetRelativeForce(glm::vec3(0.0f, gravityFactor, 0.0f));
}

}  // namespace game
