#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/StaticEvent.h"
#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/rooms/eDifficulty.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class EnemyResourcesManager;

// An enemy's brain.
//
// Placeholder: only what the character's weapons, the enemy spawner, the wagons and the traps use
// so far (the targeted marker, the identity set by the creator, the death events; damage, push,
// slow, damage over time, the agent a stun stops, the loot panel). The enemy AI subsystem
// replaces it with the full controller, which keeps these members and their meaning.
class EnemyAIController : public engine::Component {
 public:
  // Identity, set by the creator in the frame of creation, before the enemy initialises.
  EnemyType enemyType = EnemyType::Normal;
  EnemyVariant enemyVariant = EnemyVariant::Zombie_Basic;
  EnemyColorType enemyColorType = EnemyColorType::Type1;
  eDifficulty enemyDifficulty = eDifficulty::Easy;

  // Whether the character's weapons currently aim at this enemy.
  bool isEnemyTargeted = false;

  float maxHealth = 100.0f;
  float currentHealth = 100.0f;
  glm::vec3 pushForce{0.0f};
  bool isSlowEffectActive = false;
  bool isApplyingPassiveDamage = false;
  bool isDead = false;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<EnemyResourcesManager> enemyResourcesManager;
  // Raised once when the enemy dies, with the dying enemy: this enemy's, then every enemy's.
  engine::Event<EnemyAIController&> OnEnemyDeath;
  static inline engine::StaticEvent<EnemyAIController&> OnEnemyDeathGlobal;

  // Called by the weapons when this enemy becomes or stops being one of their targets.
  virtual void TargetEnemy(bool targeted) { isEnemyTargeted = targeted; }

  void TakeDamage(float damage, bool /*isCritical*/) {
    if (isDead) return;
    currentHealth -= damage;
    if (currentHealth <= 0.0f) isDead = true;
  }
  // pushForce += the unit direction × force; `t` is not used.
  void Push(const glm::vec3& direction, float force, float /*t*/) {
    const float length = glm::length(direction);
    if (length > 1e-6f) pushForce += direction / length * force;
  }
  // Ignored while a slow runs.
  void ApplySlowEffect(float /*duration*/, float /*slowMultiplier*/) { isSlowEffectActive = true; }
  // Ignored while one runs.
  void ApplyPassiveDamage(float /*duration*/, float /*interval*/, float /*amount*/) { isApplyingPassiveDamage = true; }
};

}  // namespace game
