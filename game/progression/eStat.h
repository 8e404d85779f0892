#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// The stat named in a stat change (raised by perks, read by the character, the weapons and the
// loot display).
enum class eStat : std::int32_t {
  Damage = 0,
  Health = 1,
  Shield = 2,
  Speed = 3,
  Radius = 4,
  ResourcesGain = 5,
  XP = 6,
  Heal = 7,
  MultipleTargets = 8,
  None = 9,
};

template <>
struct EnumTraits<eStat> {
  static constexpr std::array<std::string_view, 10> names{"Damage", "Health", "Shield", "Speed", "Radius",
                                                          "ResourcesGain", "XP", "Heal", "MultipleTargets", "None"};
};

}  // namespace game
