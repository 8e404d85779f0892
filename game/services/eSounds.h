/*
 * Gives each sound effect a fixed number and a matching text name, so that content can refer to
 * sounds by name while code uses the enumerator.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// Names of the sound effects of the sound table.
enum class eSounds : std::int32_t {
  LeftStep = 0,
  RightStep = 1,
  Collectible1 = 2,
  Collectible2 = 3,
  Shoot = 4,
  UnlockBit = 5,
  WinSound = 6,
  Unlock = 7,
  LeftHit = 8,
  RightHit = 9,
  Buy = 10,
  Collectible3 = 11,
  Upgrade = 12,
  UnlockZone = 13,
  MenuOpen = 14,
  MenuClick = 15,
  Destructable = 16,
  PlayerHit = 17,
  Explosion = 18,
  ExplosiveTrigger = 19,
  Flamethrower = 20,
  WaveStart = 21,
};

template <>
struct EnumTraits<eSounds> {
  // Names stand in value order: index 11 holds "Collectible3", whose value is 11. A new sound
  // needs its name at the same position, and the array size raised with it.
  static constexpr std::array<std::string_view, 22> names{
      "LeftStep",  "RightStep",  "Collectible1", "Collectible2", "Shoot",        "UnlockBit",
      "WinSound",  "Unlock",     "LeftHit",      "RightHit",     "Buy",          "Collectible3",
      "Upgrade",   "UnlockZone", "MenuOpen",     "MenuClick",    "Destructable", "PlayerHit",
      "Explosion", "ExplosiveTrigger", "Flamethrower", "WaveStart"};
};

}  // namespace game
