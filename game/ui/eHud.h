/*
 * Numbers the HUD panels and gives them their text names.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// Identity of a HUD panel.
enum class eHud : std::int32_t {
  Settings = 0,
  Resources = 1,
  PlayerHealth = 2,
  PlayerShield = 3,
  TrainHealth = 4,
  TrainShield = 5,
  PlayerProfile = 6,
  CheckPoint = 7,
};

template <>
struct EnumTraits<eHud> {
  // Entries follow the enum's numbering: index 4 is TrainHealth. A new value needs its name at its
  // own index and a larger array size.
  static constexpr std::array<std::string_view, 8> names{"Settings",    "Resources",   "PlayerHealth",  "PlayerShield",
                                                         "TrainHealth", "TrainShield", "PlayerProfile", "CheckPoint"};
};

}  // namespace game
