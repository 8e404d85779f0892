#pragma once

#include "engine/core/Component.h"

namespace game {

// An enemy's brain.
//
// Placeholder: only what the character's weapons call so far (the targeted marker). The enemy AI
// subsystem replaces it with the full controller (detection, targets, movement, damage, death).
class EnemyAIController : public engine::Component {
 public:
  // Whether the character's weapons currently aim at this enemy.
  bool isEnemyTargeted = false;

  // Called by the weapons when this enemy becomes or stops being one of their targets.
  virtual void TargetEnemy(bool targeted) { isEnemyTargeted = targeted; }
};

}  // namespace game
