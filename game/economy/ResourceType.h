/*
 * Ties each resource kind to the name its data entry carries, with names in the order of the
 * values.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

enum class ResourceType : std::int32_t { Coins = 0, Gems = 1, XP = 2 };

template <>
struct EnumTraits<ResourceType> {
  static constexpr std::array<std::string_view, 3> names{"Coins", "Gems", "XP"};
};

}  // namespace game
