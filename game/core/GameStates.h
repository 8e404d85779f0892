#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// The game's state machine (GameManager). Reward and CheckPoint are entered by no operation; they
// exist for screens and cameras configured per state.
enum class GameStates : std::int32_t {
  Idle = 0,
  PathSelection = 1,
  Transitioning = 2,
  Playing = 3,
  Paused = 4,
  GameOver = 5,
  GameComplete = 6,
  Reward = 7,
  CheckPoint = 8,
};

template <>
struct EnumTraits<GameStates> {
  static constexpr std::array<std::string_view, 9> names{"Idle",     "PathSelection", "Transitioning",
                                                         "Playing",  "Paused",        "GameOver",
                                                         "GameComplete", "Reward",    "CheckPoint"};
};

}  // namespace game
