#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// The talents of the catalogue: lasting rewards bought with coins, each turned into perks at the
// start of every level.
enum class TalentType : std::int32_t {
  Health = 0,
  Armor = 1,
  Damage = 2,
  FireRate = 3,
  SuperHealth = 4,
  SuperArmor = 5,
  Healing = 6,
  SuperDamage = 7,
  BetterMagazine = 8,
  BetterReload = 9,
  CriticalDamage = 10,
  BetterGlass = 11,
  GoldDigger = 12,
  BaseChance = 13,
  BetterGun = 14,
  SharpShooter = 15,
};

template <>
struct EnumTraits<TalentType> {
  static constexpr std::array<std::string_view, 16> names{
      "Health",     "Armor",       "Damage",         "FireRate",     "SuperHealth",    "SuperArmor",
      "Healing",    "SuperDamage", "BetterMagazine", "BetterReload", "CriticalDamage", "BetterGlass",
      "GoldDigger", "BaseChance",  "BetterGun",      "SharpShooter"};
};

}  // namespace game
