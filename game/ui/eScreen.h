#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// Identity of an overlay screen. PauseMenu is the pause overlay of the desktop and gamepad
// controls (and of the HUD's pause button).
enum class eScreen : std::int32_t {
  None = 0,
  Transition = 1,
  PerkSelectionScreen = 2,
  CheckPointScreen = 3,
  CardSelection = 4,
  PauseMenu = 5,
};

template <>
struct EnumTraits<eScreen> {
  static constexpr std::array<std::string_view, 6> names{
      "None", "Transition", "PerkSelectionScreen", "CheckPointScreen", "CardSelection", "PauseMenu"};
};

}  // namespace game
