#pragma once

// Placeholder until the enemy AI lands: only what the room manager uses of an enemy. The enemy AI
// replaces this file with the full controller (it keeps these members and their meaning).

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/rooms/eDifficulty.h"

namespace game {

class EnemyAIController : public engine::Component {
 public:
  // Identity, set by the creator in the frame of creation, before the enemy initialises.
  EnemyType enemyType = EnemyType::Normal;
  EnemyVariant enemyVariant = EnemyVariant::Zombie_Basic;
  EnemyColorType enemyColorType = EnemyColorType::Type1;
  eDifficulty enemyDifficulty = eDifficulty::Easy;

  // Raised once when the enemy dies, with the dying enemy.
  engine::Event<EnemyAIController*> OnEnemyDeath;
};

}  // namespace game
