#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// Kinds of pooled objects.
enum class ePoolItem : std::int32_t {
  Item = 0,
  TrainUnit = 1,        // an added wagon
  PerkStation = 2,      // a checkpoint station
  LevelUIProgress = 3,  // a wave marker
  FlyingReward = 4,     // a flying coin
  TalentCard = 5,
  ChestReward = 6,
};

template <>
struct EnumTraits<ePoolItem> {
  static constexpr std::array<std::string_view, 7> names{"Item",         "TrainUnit",  "PerkStation", "LevelUIProgress",
                                                         "FlyingReward", "TalentCard", "ChestReward"};
};

}  // namespace game
