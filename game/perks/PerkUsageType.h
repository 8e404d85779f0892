#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// A OneTime perk is taken once per run; a Multiple one up to its record's maxUsageCount.
enum class PerkUsageType : std::int32_t {
  OneTime = 0,
  Multiple = 1,
};

template <>
struct EnumTraits<PerkUsageType> {
  static constexpr std::array<std::string_view, 2> names{"OneTime", "Multiple"};
};

// Whom a perk is for; carried in the catalogue, nothing depends on it.
enum class PerkTargetType : std::int32_t {
  Player = 0,
  Train = 1,
};

template <>
struct EnumTraits<PerkTargetType> {
  static constexpr std::array<std::string_view, 2> names{"Player", "Train"};
};

}  // namespace game
