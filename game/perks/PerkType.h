/*
 * Numbers the perks and pairs each number with its name as text. The texts matter beyond display:
 * a perk's record is matched by its name, and its saved keys are built from it, such as
 * PerkUsage_FastReload, so a changed name no longer finds its saved count.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// The perks of the catalogue.
enum class PerkType : std::int32_t {
  BetterShoes = 0,
  BetterGun = 1,
  PlayerLife = 2,
  PlayerArmor = 3,
  WeaponDamage = 4,
  WeaponRange = 5,
  WeaponFireRate = 6,
  WeaponPush = 7,
  PiercingBullet = 8,
  SuperShooter = 9,
  FastLearner = 10,
  FireBullet = 11,
  BouncingBullet = 12,
  LastBullet = 13,
  SlowDownBullet = 14,
  StrongHand = 15,
  MultipleTarget = 16,
  ExplosiveBullet = 17,
  FirstBullet = 18,
  FastRepair = 19,
  TurretTrap = 20,
  FireArrowTrap = 21,
  BetterTraps = 22,
  SpikeTrap = 23,
  GrenadeLauncherTrap = 24,
  FlamethrowerTrap = 25,
  ElectricTrap = 26,
  MachineGunTrap = 27,
  Revive = 28,
  FastReload = 29,
  MoreWagons = 30,
  MoreBullets = 31,
  BulletLover = 32,
};

template <>
struct EnumTraits<PerkType> {
  // Listed in the order of the enumeration, so index 9 is SuperShooter, number 9. A new perk needs
  // its text at the matching place and a larger size; too few texts would still compile and leave
  // empty names at the end.
  static constexpr std::array<std::string_view, 33> names{
      "BetterShoes",      "BetterGun",      "PlayerLife",      "PlayerArmor",    "WeaponDamage",
      "WeaponRange",      "WeaponFireRate", "WeaponPush",      "PiercingBullet", "SuperShooter",
      "FastLearner",      "FireBullet",     "BouncingBullet",  "LastBullet",     "SlowDownBullet",
      "StrongHand",       "MultipleTarget", "ExplosiveBullet", "FirstBullet",    "FastRepair",
      "TurretTrap",       "FireArrowTrap",  "BetterTraps",     "SpikeTrap",      "GrenadeLauncherTrap",
      "FlamethrowerTrap", "ElectricTrap",   "MachineGunTrap",  "Revive",         "FastReload",
      "MoreWagons",       "MoreBullets",    "BulletLover"};
};

}  // namespace game
