#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// The named camera configurations of the camera manager.
enum class CameraStates : std::int32_t { Player = 0, Custom = 1 };

// The kinds of focus camera.
enum class eCameraFocus : std::int32_t { Normal = 0, Close = 1, Far = 2 };

// Which blend a configuration uses when its camera goes live: the manager's default blend, or
// the configuration's own.
enum class eTransition : std::int32_t { Default = 0, Custom = 1 };

// State of a camera effect (shake, zoom): Destroyed once its camera is gone.
enum class eCamState : std::int32_t { Idle = 0, Busy = 1, Destroyed = 2 };

template <>
struct EnumTraits<CameraStates> {
  static constexpr std::array<std::string_view, 2> names{"Player", "Custom"};
};
template <>
struct EnumTraits<eCameraFocus> {
  static constexpr std::array<std::string_view, 3> names{"Normal", "Close", "Far"};
};
template <>
struct EnumTraits<eTransition> {
  static constexpr std::array<std::string_view, 2> names{"Default", "Custom"};
};
template <>
struct EnumTraits<eCamState> {
  static constexpr std::array<std::string_view, 3> names{"Idle", "Busy", "Destroyed"};
};

}  // namespace game
