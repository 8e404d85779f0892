#pragma once

#include <set>

#include <glm/glm.hpp>

#include "frontend/input/InputFrame.h"

union SDL_Event;

namespace frontend {

// Turns SDL's events into an InputFrame: held keys into an axis, the gamepad stick with a dead
// zone, mouse and touch into pointer events (ignoring the mouse events SDL makes up from
// touches, so a tap is not seen twice), escape and start into the pause key.
class InputCollector {
 public:
  static constexpr float kStickDeadZone = 0.2f;

  // Clears what lasts one frame (pointer events, presses); held keys and the stick stay.
  void BeginFrame();
  // `windowSize` in window coordinates and `drawableSize` in pixels (they differ on
  // high-density screens).
  void Handle(const SDL_Event& event, glm::vec2 windowSize, glm::vec2 drawableSize);
  const InputFrame& Frame() const { return frame_; }

 private:
  void UpdateKeyboardAxis();
  void UpdateStick();

  InputFrame frame_;
  std::set<int> heldKeys_;
  glm::vec2 rawStick_{0.0f};
  bool mouseDown_ = false;
};

}  // namespace frontend
