#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// How an enemy fights. Each behaviour has its own attack handler.
enum class EnemyBehavior : std::int32_t {
  Normal = 0,              // no attack; wanders
  Running = 1,             // melee, moves with the run animation
  Melee = 2,               // melee
  Shooting = 3,            // aimed projectiles, optionally homing
  ThrowingProjectile = 4,  // lobbed explosive object
  Exploding = 5,           // explodes next to its target
  Summoner = 6,            // summons minions
  Leaper = 7,              // melee with a larger navigation body
  Screamer = 8,            // scream that disables traps, otherwise melee
  Brute = 9,               // armoured melee
  AcidSpitter = 10,        // acid projectile that leaves a pool
  Boss = 11,               // boss phase handlers
};

template <>
struct EnumTraits<EnemyBehavior> {
  static constexpr std::array<std::string_view, 12> names{
      "Normal",   "Running", "Melee",    "Shooting", "ThrowingProjectile", "Exploding",
      "Summoner", "Leaper",  "Screamer", "Brute",    "AcidSpitter",        "Boss"};
};

// Behaviours that attack a target.
constexpr bool IsCombatBehavior(EnemyBehavior b) {
  switch (b) {
    case EnemyBehavior::Running:
    case EnemyBehavior::Melee:
    case EnemyBehavior::Shooting:
    case EnemyBehavior::ThrowingProjectile:
    case EnemyBehavior::Exploding:
    case EnemyBehavior::Leaper:
    case EnemyBehavior::Screamer:
    case EnemyBehavior::Brute:
    case EnemyBehavior::AcidSpitter:
      return true;
    default:
      return false;
  }
}

// Behaviours that attack from a distance (they launch something).
constexpr bool IsDistantCombatBehavior(EnemyBehavior b) {
  return b == EnemyBehavior::Shooting || b == EnemyBehavior::ThrowingProjectile || b == EnemyBehavior::AcidSpitter;
}

// Behaviours that create an explosive object (thrown, or their own blast).
constexpr bool HasExplosiveObject(EnemyBehavior b) {
  return b == EnemyBehavior::ThrowingProjectile || b == EnemyBehavior::Exploding;
}

// Behaviours that show a detection marker when the character comes near.
constexpr bool IsDetectableBehavior(EnemyBehavior b) {
  switch (b) {
    case EnemyBehavior::Running:
    case EnemyBehavior::Melee:
    case EnemyBehavior::Shooting:
    case EnemyBehavior::ThrowingProjectile:
    case EnemyBehavior::Leaper:
    case EnemyBehavior::AcidSpitter:
      return true;
    default:
      return false;
  }
}

// Behaviours whose damage lands at the attack animation's hit moment.
constexpr bool HitsAtAnimationMoment(EnemyBehavior b) {
  return b == EnemyBehavior::Running || b == EnemyBehavior::Melee || b == EnemyBehavior::Leaper ||
         b == EnemyBehavior::Screamer || b == EnemyBehavior::Brute;
}

// Homing can be shown: shooting enemies whose projectiles home in.
constexpr bool CanShowHoming(EnemyBehavior b, bool projectileHoming) {
  return b == EnemyBehavior::Shooting && projectileHoming;
}

}  // namespace game
