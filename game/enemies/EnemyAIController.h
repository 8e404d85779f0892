#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/event/StaticEvent.h"
#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/rooms/eDifficulty.h"

namespace game {

// An enemy's brain.
//
// Placeholder: only what the character's weapons, the enemy spawner and the wagons use so far
// (the targeted marker, the identity set by the creator, the death events). The enemy AI
// subsystem replaces it with the full controller (detection, targets, movement, damage, death),
// which keeps these members and their meaning.
class EnemyAIController : public engine::Component {
 public:
  // Identity, set by the creator in the frame of creation, before the enemy initialises.
  EnemyType enemyType = EnemyType::Normal;
  EnemyVariant enemyVariant = EnemyVariant::Zombie_Basic;
  EnemyColorType enemyColorType = EnemyColorType::Type1;
  eDifficulty enemyDifficulty = eDifficulty::Easy;

  // Whether the character's weapons currently aim at this enemy.
  bool isEnemyTargeted = false;

  // Raised once when the enemy dies, with the dying enemy: this enemy's, then every enemy's.
  engine::Event<EnemyAIController&> OnEnemyDeath;
  static inline engine::StaticEvent<EnemyAIController&> OnEnemyDeathGlobal;

  // Called by the weapons when this enemy becomes or stops being one of their targets.
  virtual void TargetEnemy(bool targeted) { isEnemyTargeted = targeted; }
};

}  // namespace game
