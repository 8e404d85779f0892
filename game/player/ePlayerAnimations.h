#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// Parameters of the character's animation state machine; "Speed" and "Target" are named by
// their members' names.
enum class ePlayerAnimations : std::int32_t { Speed = 0, Attack = 1, Target = 2, Dead = 3 };

template <>
struct EnumTraits<ePlayerAnimations> {
  static constexpr std::array<std::string_view, 4> names{"Speed", "Attack", "Target", "Dead"};
};

}  // namespace game
