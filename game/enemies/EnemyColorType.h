#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// Which colour definition of a catalogue entry an enemy wears. The names go into saved keys
// exactly as written (the last one has a lower-case v).
enum class EnemyColorType : std::int32_t {
  Type1 = 0,
  Type2 = 1,
  Type3 = 2,
  Type4 = 3,
  Gold = 4,
  Diamond = 5,
  MelVo_Purple = 6,
  MelVo_Green = 7,
  MelVo_Red = 8,
  Melvo_Blue = 9,
};

template <>
struct EnumTraits<EnemyColorType> {
  static constexpr std::array<std::string_view, 10> names{
      "Type1", "Type2", "Type3", "Type4", "Gold", "Diamond", "MelVo_Purple", "MelVo_Green", "MelVo_Red", "Melvo_Blue"};
};

}  // namespace game
