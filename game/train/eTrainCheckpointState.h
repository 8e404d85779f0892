#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// Where a perk station is in its use: waiting for the train, holding it for the deal, done.
enum class eTrainCheckpointState : std::int32_t { Idle = 0, Busy = 1, Completed = 2 };

template <>
struct EnumTraits<eTrainCheckpointState> {
  static constexpr std::array<std::string_view, 3> names{"Idle", "Busy", "Completed"};
};

}  // namespace game
