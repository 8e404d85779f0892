#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// Difficulty grade of a room or a wave; it scales the health of the enemies spawned there.
enum class eDifficulty : std::int32_t { Easy = 0, Medium = 1, Hard = 2, VeryHard = 3, Extreme = 4, Impossible = 5 };

template <>
struct EnumTraits<eDifficulty> {
  static constexpr std::array<std::string_view, 6> names{"Easy", "Medium", "Hard", "VeryHard", "Extreme", "Impossible"};
};

}  // namespace game
