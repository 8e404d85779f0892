#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// How the character crosses an off-mesh link.
enum class OffMeshLinkMoveMethod : std::int32_t { Teleport = 0, NormalSpeed = 1, Parabola = 2, Curve = 3 };

template <>
struct EnumTraits<OffMeshLinkMoveMethod> {
  static constexpr std::array<std::string_view, 4> names{"Teleport", "NormalSpeed", "Parabola", "Curve"};
};

}  // namespace game
