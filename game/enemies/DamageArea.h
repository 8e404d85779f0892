#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Layers.h"
#include "game/enemies/EnemyTargetPriority.h"

namespace game {

// A one-shot blast: when it starts it damages, pushes or sets off everything of its target side
// within its radius (half its local x scale), then disappears after `lifetime` seconds. The
// side is the enemies for target type Enemies and the character's (the character, the train,
// the traps) for any other value; explosives on either side go off too, which chains blasts.
class DamageArea : public engine::Component {
 public:
  float damage = 0.0f;
  int pushForce = 0;
  float radius = 0.0f;
  engine::LayerMask playerLayerMask = 0;   // set on the template
  engine::LayerMask enemiesLayerMask = 0;  // set on the template
  EnemyTargetPriority targetType = EnemyTargetPriority::Random;
  glm::vec3 direction{0.0f};  // the last push direction
  bool triggered = false;

  // Set on the template.
  float lifetime = 0.5f;
  float criticalChance = 1.0f;   // percent, for each enemy hit
  float characterPushTime = 0.3f;

  // Applies the blast now (Start does it once).
  void Apply();

 protected:
  void Start() override;
};

}  // namespace game
