#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// Which catalogue entry an enemy is dressed from (model, values, behaviour). Catalogue entries
// are found by these names.
enum class EnemyVariant : std::int32_t {
  Zombie_Basic = 0,
  Zombie_Melee = 1,
  Zombie_Runner = 2,
  Zombie_Shooter = 3,
  Zombie_Thrower = 4,
  Zombie_Explode = 5,
  Zombie_Summoner = 6,
  Zombie_Leaper = 7,
  Zombie_Screamer = 8,
  Zombie_Brute = 9,
  Zombie_Acid = 10,
  Boss = 11,
};

template <>
struct EnumTraits<EnemyVariant> {
  static constexpr std::array<std::string_view, 12> names{
      "Zombie_Basic",    "Zombie_Melee",  "Zombie_Runner",   "Zombie_Shooter", "Zombie_Thrower", "Zombie_Explode",
      "Zombie_Summoner", "Zombie_Leaper", "Zombie_Screamer", "Zombie_Brute",   "Zombie_Acid",    "Boss"};
};

}  // namespace game
