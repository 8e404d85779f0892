#pragma once

#include <string>

#include "game/enemies/EnemyBehavior.h"

namespace engine {
struct ObjectTemplate;
}

namespace game {

// The behaviour and combat values of a catalogue entry. An enemy copies the first block for
// every behaviour and the rest only for the behaviours that use it (EnemyScaling::Apply).
// Templates are the registry's (they outlive the catalogue); none where unset.
struct EnemyProperties {
  EnemyBehavior behavior = EnemyBehavior::Normal;
  float moveSpeed = 5.0f;                      // navigation speed
  float playerDetectedSpeedMultiplier = 1.0f;  // carried into the enemy; not applied
  float wanderRadius = 10.0f;                  // random wandering and escape sampling
  float detectionRadius = 10.0f;               // character detection and trap search
  float attackRange = 7.0f;                    // distance at which the enemy stops and attacks
  float attackDamage = 10.0f;                  // damage of one attack
  float timeBetweenAttacks = 1.0f;             // cooldown after an attack, seconds

  // Shooting and AcidSpitter: the projectile; ThrowingProjectile: the thrown object; Exploding:
  // the explosion object.
  const engine::ObjectTemplate* projectileTemplate = nullptr;
  const engine::ObjectTemplate* throwableTemplate = nullptr;
  // Name of the model's child transform that projectiles leave from; empty: none (the enemy
  // keeps its own, or uses its own transform).
  std::string projectileSpawnPoint;
  float projectileSpeed = 20.0f;
  bool projectileHoming = false;  // Shooting projectiles home in
  float projectileHomingDuration = 4.0f;
  float projectileHomingSpeed = 20.0f;  // turn rate while homing

  float explosionRadius = 3.0f;                         // Exploding: blast size
  float explosionDamage = 30.0f;                        // Exploding: blast damage
  const engine::ObjectTemplate* explosionFX = nullptr;  // carried into the enemy; not used

  const engine::ObjectTemplate* summonedEnemyTemplate = nullptr;  // Summoner: the minion
  int maxSummonCount = 3;                                         // most minions alive per summoner
  float summonCooldown = 8.0f;                                    // between summons (also between screams)
  const engine::ObjectTemplate* summonVFX = nullptr;

  float screamRadius = 10.0f;
  float trapDisableDuration = 3.0f;  // seconds a screamed-at trap stays disabled
  const engine::ObjectTemplate* screamFX = nullptr;

  float leapDistance = 5.0f;  // carried into the enemy; not used
  float leapCooldown = 5.0f;  // carried into the enemy; not used
  float leapHeight = 2.0f;    // carried into the enemy; not used

  float acidDuration = 5.0f;         // lifetime of an acid pool
  float acidDamagePerSecond = 5.0f;  // damage per second of an acid pool
  const engine::ObjectTemplate* acidPoolTemplate = nullptr;

  float armorMultiplier = 2.0f;  // Brute: incoming damage is divided by it
  float knockbackForce = 5.0f;   // carried into the enemy; not used
};

}  // namespace game
