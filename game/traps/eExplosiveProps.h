#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// The kinds of explosive: mines the character sets off, barrels a bullet sets off, bombs that go
// off by themselves.
enum class eExplosiveProps : std::int32_t { Mine = 0, Barrel = 1, Bomb = 2 };

template <>
struct EnumTraits<eExplosiveProps> {
  static constexpr std::array<std::string_view, 3> names{"Mine", "Barrel", "Bomb"};
};

}  // namespace game
