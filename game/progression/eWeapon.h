#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// Weapon kinds; the saved "CurrentWeapon" holds one (default Gun).
enum class eWeapon : std::int32_t { Gun = 0, Shotgun = 1 };

template <>
struct EnumTraits<eWeapon> {
  static constexpr std::array<std::string_view, 2> names{"Gun", "Shotgun"};
};

}  // namespace game
