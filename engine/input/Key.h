#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// The keys the game and its debug controls read. The front end maps device keys (and gamepad
// buttons, for example Start to Escape) onto these. Names are the enumerators' own, and are how
// keys appear in input recordings.
enum class Key : std::uint8_t {
  Escape,
  Pause,
  Enter,
  Space,
  Tab,
  Backspace,
  Shift,
  Up,
  Down,
  Left,
  Right,
  W,
  A,
  S,
  D,
  Q,
  E,
  R,
  F,
  P,
  M,
  F1,
  F2,
  F3,
  F4,
  Num1,  // the number keys 1 to 3 (main row or keypad)
  Num2,
  Num3,
  Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);
static_assert(kKeyCount <= 64, "keys are kept in a 64-bit mask");

constexpr std::uint64_t KeyBit(Key key) { return std::uint64_t{1} << static_cast<int>(key); }

// "Escape", "W", ...; "" for Key::Count.
std::string_view KeyName(Key key);
// The key of that exact name, if any.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
