#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/input/Key.h"

union SDL_Event;

namespace engine {
class Input;
}

namespace frontend {

// Turns SDL's events into the engine's input, as they arrive: keys onto the game's keys (the
// gamepad's start and back buttons onto Escape), the gamepad's left stick past a dead zone,
// and the mouse or the first finger into the one pointer, in screen pixels from the
// bottom-left. The mouse events SDL makes up from touches are ignored, so a tap is not seen
// twice. It also notes what the window itself said (close, resize, focus).
class InputCollector {
 public:
  static constexpr float kStickDeadZone = 0.2f;

  // Where the input goes; null keeps only the window's own flags.
  void SetTarget(engine::Input* input) { input_ = input; }

  // Clears the once-a-frame flags.
  void BeginFrame();
  // `windowSize` in window coordinates and `drawableSize` in pixels (they differ on
  // high-density screens).
  void Handle(const SDL_Event& event, glm::vec2 windowSize, glm::vec2 drawableSize);

  bool PausePressed() const { return pausePressed_; }
  bool QuitRequested() const { return quitRequested_; }
  bool Resized() const { return resized_; }
  bool FocusLost() const { return focusLost_; }
  bool FocusGained() const { return focusGained_; }
  bool PointerPressed() const { return pointerPressed_; }  // went down this frame
  glm::vec2 Stick() const { return stick_; }

  static std::optional<engine::Key> KeyOf(int sdlScancode);

 private:
  void SetPointer(glm::vec2 position, bool down, bool present);
  void UpdateStick();

  engine::Input* input_ = nullptr;
  glm::vec2 rawStick_{0.0f};
  glm::vec2 stick_{0.0f};
  bool mouseDown_ = false;
  bool mouseInside_ = true;
  glm::vec2 mouse_{0.0f};
  long long finger_ = -1;  // the finger that is the pointer, -1 for none
  bool pausePressed_ = false, quitRequested_ = false, resized_ = false;
  bool focusLost_ = false, focusGained_ = false, pointerPressed_ = false;
};

}  // namespace frontend
