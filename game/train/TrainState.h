#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// What the locomotive's speed is doing.
enum class TrainState : std::int32_t { Stopped = 0, Moving = 1, Slowing = 2, Accelerating = 3 };

template <>
struct EnumTraits<TrainState> {
  static constexpr std::array<std::string_view, 4> names{"Stopped", "Moving", "Slowing", "Accelerating"};
};

}  // namespace game
