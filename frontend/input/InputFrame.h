#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace frontend {

// A press, drag or release of the mouse's left button or of one finger. Positions are drawable
// pixels with the origin at the bottom-left (y up), like the screen canvas.
struct PointerEvent {
  enum class Phase { Down, Move, Up };
  Phase phase = Phase::Down;
  int id = 0;  // 0 the mouse, 1 + n the n-th finger
  glm::vec2 position{0.0f};
  bool pressed = false;  // for Move: whether the button or finger is down
};

// What the devices said since the last frame, in the game's terms.
struct InputFrame {
  glm::vec2 keyboardAxis{0.0f};  // WASD or arrows held: x right, y up (forward), each −1..1
  glm::vec2 gamepadStick{0.0f};  // left stick past its dead zone, y up
  std::vector<PointerEvent> pointers;
  std::vector<int> keysPressed;  // SDL scancodes that went down (repeats excluded)
  bool pausePressed = false;     // escape, or the gamepad's start button
  bool quitRequested = false;    // window closed
  bool resized = false;
  bool focusLost = false, focusGained = false;

  // The steering the character reads: the stick when pushed, else the keys.
  glm::vec2 MoveAxis() const { return glm::length(gamepadStick) > 0.0f ? gamepadStick : keyboardAxis; }
};

}  // namespace frontend
