/*
 * Maps keys to the names used in recordings and back, through one table indexed by the key's
 * numeric value.
 */
#include "engine/input/Key.h"

#include <array>

namespace engine {

namespace {
// The order must follow the values of Key; renaming an entry makes recordings that use the old
// name unreadable.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "Escape", "Pause", "Enter", "Space", "Tab", "Backspace", "Shift", "Up",  "Down", "Left",
    "Right",  "W",     "A",     "S",     "D",   "Q",         "E",     "R",   "F",    "P",
    "M",      "F1",    "F2",    "F3",    "F4",  "Num1",      "Num2",  "Num3"};
}  // namespace

std::string_view KeyName(Key key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCount ? kNames[static_cast<std::size_t>(i)] : std::string_view();
}

// The match is exact, including case.
std::optional<Key> KeyFromName(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i) {
    if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

}  // namespace engine
