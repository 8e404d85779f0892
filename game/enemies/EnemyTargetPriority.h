#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// What an enemy goes after (EnemyAIController::TargetPriority). The selection only ever gives
// Player or Trap; Train is the value before the first selection. Explosives and damage areas use
// the same values for the side they hurt: Enemies hurts the enemies, every other value the
// character's side.
enum class EnemyTargetPriority : std::int32_t { Train = 0, Player = 1, Trap = 2, Random = 3, Enemies = 4 };

template <>
struct EnumTraits<EnemyTargetPriority> {
  static constexpr std::array<std::string_view, 5> names{"Train", "Player", "Trap", "Random", "Enemies"};
};

}  // namespace game
