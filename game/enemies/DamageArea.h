#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Layers.h"
#include "game/enemies/EnemyTargetPriority.h"

namespace game {

// A one-shot blast: when it starts it damages, pushes or sets off everything of its target side
// within its radius (half its local x scale), then disappears after `lifetime` seconds.
//
// Placeholder: only the values the explosive props hand over and the template sets. The
// projectiles-and-hazards subsystem replaces it with the full blast.
class DamageArea : public engine::Component {
 public:
  float damage = 0.0f;
  int pushForce = 0;
  float radius = 0.0f;
  engine::LayerMask playerLayerMask = 0;   // set on the template
  engine::LayerMask enemiesLayerMask = 0;  // set on the template
  EnemyTargetPriority targetType = EnemyTargetPriority::Random;

  // Set on the template.
  float lifetime = 0.5f;
  float criticalChance = 1.0f;  // percent, for each enemy hit
  float characterPushTime = 0.3f;
};

}  // namespace game
