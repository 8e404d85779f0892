#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/input/Key.h"

namespace engine {

// Screen coordinates, everywhere in the engine: pixels, origin at the bottom-left corner of the
// screen, +x to the right, +y up (as in the world). Front ends with a top-left origin flip y.

// The size the game is authored for (portrait phone); also the screen size until a front end
// reports its own.
inline constexpr glm::vec2 kReferenceScreenSize{1080.0f, 1920.0f};

// The one pointer: a mouse, or the first finger on a touch screen.
struct PointerState {
  glm::vec2 position{0.0f};  // screen pixels
  bool down = false;         // button held / finger touching
  // The position means something even while not down: a mouse over the window. A finger that
  // has lifted is not present, so hover ends with the touch.
  bool present = false;

  bool operator==(const PointerState&) const = default;
};

// Everything the game reads from devices in one step: what a front end, an autopilot or a
// recording writes, and what a recording stores.
struct InputFrame {
  glm::vec2 screenSize = kReferenceScreenSize;
  PointerState pointer;
  std::uint64_t keys = 0;   // one bit per Key held
  glm::vec2 stick{0.0f};    // gamepad left stick, each axis in [-1, 1]

  bool KeyHeld(Key key) const { return (keys & KeyBit(key)) != 0; }
  void SetKey(Key key, bool held) { keys = held ? (keys | KeyBit(key)) : (keys & ~KeyBit(key)); }

  bool operator==(const InputFrame&) const = default;
};

}  // namespace engine
