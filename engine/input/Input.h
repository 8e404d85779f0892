#pragma once

#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/SceneSystem.h"
#include "engine/input/InputFrame.h"
#include "engine/input/Key.h"
#include "engine/input/VirtualJoystick.h"

namespace engine {

class Scene;

// Where the game reads input, one per scene (reach it with Input::Of(scene), or
// Input::Of(scene()) from a component). It lives as long as the scene, across reloads.
//
// Writers (the front end, an autopilot, an InputPlayer) put the state of the devices into the
// pending frame at any time between steps. At the start of every step (EarlyUpdate) the pending
// frame is sampled: it becomes the current frame, the edges (pressed / released this step) are
// taken against the previous one, and the joystick and the movement axes are worked out. Every
// read during the step sees those same values.
//
// Movement axes: the virtual joystick (pointer held in the lower part of the screen, not over
// the interface), the keyboard (WASD and the arrows) and the gamepad stick each give a vector of
// length at most 1; the longest one wins.
class Input final : public SceneSystem {
 public:
  explicit Input(Scene& scene);

  // The scene's input, created on first use (add it while building the scene, not mid-step).
  static Input& Of(Scene& scene);

  int Order() const override { return -1000; }
  void EarlyUpdate() override { Sample(); }

  // ---- writing: the frame the next step samples
  // Replaces the pending frame. Non-finite numbers are replaced by zero.
  void Submit(const InputFrame& frame);
  const InputFrame& Pending() const { return pending_; }
  // Device-style updates of the pending frame. A press and release (of the pointer or a key)
  // that both happen before the next step still show as held for one step, then released.
  void SetPointer(glm::vec2 position, bool down, bool present = true);
  void SetKey(Key key, bool held);
  void SetGamepadStick(glm::vec2 stick);
  void SetScreenSize(glm::vec2 size);

  // Takes the pending frame as the current one. The scene calls this at the start of each step;
  // call it yourself only when driving input without stepping a scene.
  void Sample();
  // Steps sampled so far.
  std::int64_t SampleCount() const { return samples_; }

  // ---- reading: values of the current step
  const InputFrame& Frame() const { return frame_; }
  const InputFrame& PreviousFrame() const { return previous_; }
  glm::vec2 ScreenSize() const { return frame_.screenSize; }

  glm::vec2 Axes() const { return axes_; }
  float Horizontal() const { return axes_.x; }
  float Vertical() const { return axes_.y; }
  glm::vec2 KeyboardAxes() const { return keyboardAxes_; }
  glm::vec2 GamepadAxes() const { return gamepadAxes_; }

  const VirtualJoystick& Joystick() const { return joystick_; }
  // For settings (radius, active area, switching it off).
  VirtualJoystick& Joystick() { return joystick_; }

  glm::vec2 PointerPosition() const { return frame_.pointer.position; }
  glm::vec2 PointerDelta() const;
  bool PointerDown() const { return frame_.pointer.down; }
  bool PointerPressed() const { return frame_.pointer.down && !previous_.pointer.down; }
  bool PointerReleased() const { return !frame_.pointer.down && previous_.pointer.down; }
  // Whether the pointer is over interface elements this step (as the interface reports it).
  bool PointerOverUI() const { return pointerOverUI_; }

  bool GetKey(Key key) const { return frame_.KeyHeld(key); }
  bool GetKeyDown(Key key) const { return frame_.KeyHeld(key) && !previous_.KeyHeld(key); }
  bool GetKeyUp(Key key) const { return !frame_.KeyHeld(key) && previous_.KeyHeld(key); }

  // The interface installs this: whether a screen point lies on an element that takes pointer
  // input. The joystick does not start there.
  using PointerBlocker = std::function<bool(glm::vec2 screenPoint)>;
  void SetPointerBlocker(PointerBlocker blocker) { blocker_ = std::move(blocker); }

 private:
  InputFrame pending_;
  InputFrame frame_;
  InputFrame previous_;
  // A release that came before the press was sampled; applied right after the next sample.
  bool pointerReleaseQueued_ = false;
  PointerState queuedPointer_;
  std::uint64_t keyReleasesQueued_ = 0;

  VirtualJoystick joystick_;
  glm::vec2 keyboardAxes_{0.0f};
  glm::vec2 gamepadAxes_{0.0f};
  glm::vec2 axes_{0.0f};
  bool pointerOverUI_ = false;
  PointerBlocker blocker_;
  std::int64_t samples_ = 0;
};

}  // namespace engine
