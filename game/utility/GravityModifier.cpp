#include "game/utility/GravityModifier.h"

#include "engine/core/GameObject.h"
#include "game/services/PhysicsStandIn.h"

namespace game {

void GravityModifier::Start() {
  if (isFloating) gravityFactor = -WorldGravity::Get().y;
  auto* force = gameObject().GetComponent<ConstantForceStandIn>();
  if (!force) force = &gameObject().AddComponent<ConstantForceStandIn>();
  force->relativeForce = glm::vec3(0.0f, gravityFactor, 0.0f);
}

}  // namespace game
