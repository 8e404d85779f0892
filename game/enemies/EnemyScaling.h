#pragma once

#include <array>

#include "game/enemies/EnemyProperties.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/rooms/eDifficulty.h"

namespace engine::content {
class Field;
}

namespace game {

// Multipliers of one enemy rank. The behaviour-specific ones apply only to that behaviour.
struct EnemyTypeScaling {
  float health = 1.0f;
  float damage = 1.0f;  // attackDamage
  float moveSpeed = 1.0f;
  float modelScale = 1.0f;               // the local scale of the container that holds the model
  float shootingProjectileSpeed = 1.0f;  // Shooting: projectileSpeed
  float shootingHomingDuration = 1.0f;   // Shooting, when homing: projectileHomingDuration
  int summonerExtraSummons = 0;          // Summoner: added to maxSummonCount
  float summonerCooldown = 1.0f;         // Summoner: summonCooldown
};

// The values an enemy builds from its catalogue entry: its maximum health, its copy of the
// catalogue fields and the factor of its model's scale.
struct EnemyValues {
  float maxHealth = 100.0f;
  EnemyProperties properties;
  float modelScale = 1.0f;
};

// How rank, variant and difficulty turn the catalogue values into one enemy's values. The
// defaults are the game's; content/enemies.json ("Scaling") may retune every factor.
class EnemyScaling {
 public:
  // Indexed by EnemyType.
  std::array<EnemyTypeScaling, 4> byType{{
      {},
      {1.5f, 1.3f},
      {2.5f, 1.8f, 1.2f, 1.5f},
      {10.0f, 2.0f, 1.0f, 2.5f, 1.5f, 1.5f, 2, 0.7f},
  }};
  // Health factor per EnemyVariant.
  std::array<float, 12> variantHealth{1.0f, 1.0f, 0.5f, 1.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 1.0f, 2.0f, 1.0f};
  // Health factor per eDifficulty.
  std::array<float, 6> difficultyHealth{1.0f, 1.5f, 2.5f, 5.0f, 8.0f, 10.0f};
  // A boss's model grows once more after its animations are set up (2.5 × 1.5 = 3.75 in all).
  float bossModelScaleAfterSetup = 1.5f;
  // Body adjustments: a brute's capsule collider, a leaper's navigation body.
  float bruteCapsuleRadius = 1.5f;  // multiplier
  float bruteCapsuleHeight = 1.3f;  // multiplier
  float leaperAgentHeight = 2.0f;
  float leaperAgentRadius = 0.75f;

  // The multipliers of a rank; a value outside the enumeration scales nothing.
  const EnemyTypeScaling& ForType(EnemyType type) const;
  // 1 for a value outside the enumeration.
  float VariantHealth(EnemyVariant variant) const;
  float DifficultyHealth(eDifficulty difficulty) const;

  // Builds an enemy's values from its own (those of the generic template) and its catalogue
  // entry, in this order:
  //  1. every behaviour copies behavior, moveSpeed, playerDetectedSpeedMultiplier, wanderRadius,
  //     detectionRadius, attackRange, attackDamage and timeBetweenAttacks;
  //  2. each behaviour copies its own values (the enemy keeps its own for the rest); a Screamer
  //     also takes summonCooldown (its pause between screams) and the minion it calls, a Boss
  //     the shooting and summoning values;
  //  3. the rank scales health, attackDamage, moveSpeed, the model and the boss extras;
  //  4. the variant scales health; 5. the difficulty scales health.
  // modelScale is the final factor, including the boss's growth after set-up.
  EnemyValues Apply(const EnemyValues& own, const EnemyProperties& entry, EnemyType type, EnemyVariant variant,
                    eDifficulty difficulty) const;

  // Reads the "Scaling" object of content/enemies.json; every field is optional and every factor
  // must be greater than 0.
  void Load(const engine::content::Field& field);
};

}  // namespace game
