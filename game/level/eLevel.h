#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// The node-flow levels; the key by which the level manager finds a level asset
// (DataManager::GetLevel).
enum class eLevel : std::int32_t { Level1 = 0, Level2 = 1 };

template <>
struct EnumTraits<eLevel> {
  static constexpr std::array<std::string_view, 2> names{"Level1", "Level2"};
};

}  // namespace game
