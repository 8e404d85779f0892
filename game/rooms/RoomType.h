#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

enum class RoomType : std::int32_t {
  Combat = 0,   // waves of enemies
  Elite = 1,    // waves of enemies (played like Combat)
  Boss = 2,     // waves of enemies (played like Combat)
  Repair = 3,   // repair station; one button completes the room
  Lucky = 4,    // a choice among perk buttons completes the room
  Mystery = 5,  // turns into Combat, Repair, Lucky or Armory when set up
  Armory = 6,   // a choice among weapon buttons completes the room
};

template <>
struct EnumTraits<RoomType> {
  static constexpr std::array<std::string_view, 7> names{"Combat", "Elite",   "Boss",  "Repair",
                                                         "Lucky",  "Mystery", "Armory"};
};

// Combat, Elite and Boss rooms play waves.
constexpr bool IsCombatRoomType(RoomType type) { return static_cast<std::int32_t>(type) < 3; }

}  // namespace game
