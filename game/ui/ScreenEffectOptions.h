#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// What a screen does besides showing or hiding itself: a sound, a haptic tick, and the fade and
// bounce animations (when the screen has them). A bit set.
enum class ScreenEffectOptions : std::uint32_t {
  None = 0,
  Sound = 1,
  Haptic = 2,
  Animation = 4,
  All = 7,
};

constexpr ScreenEffectOptions operator|(ScreenEffectOptions a, ScreenEffectOptions b) {
  return static_cast<ScreenEffectOptions>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr ScreenEffectOptions operator&(ScreenEffectOptions a, ScreenEffectOptions b) {
  return static_cast<ScreenEffectOptions>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasEffect(ScreenEffectOptions set, ScreenEffectOptions flag) {
  return (set & flag) == flag && flag != ScreenEffectOptions::None;
}

// Names of the single flags, as content lists them ("Sound", "Haptic", "Animation").
inline constexpr std::array<std::string_view, 3> kScreenEffectNames{"Sound", "Haptic", "Animation"};

}  // namespace game
