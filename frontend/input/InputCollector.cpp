/*
 * Translates SDL events into the engine's input: held keys, one pointer and one analogue stick,
 * plus flags that last a frame, such as pause, quit and resize. BeginFrame clears the flags, then
 * Handle takes the events one by one, updates its own record of mouse, finger and stick, and
 * passes the result to input_ when one is set. Mouse and touch share the single pointer, and
 * finger_ decides who owns it: -1 leaves it to the mouse, while an id gives it to that finger
 * until it lifts.
 */
#include "frontend/input/InputCollector.h"

#include <algorithm>

#include <SDL.h>

#include "engine/input/Input.h"

namespace frontend {

namespace {
// The range of Sint16 is lopsided: 32767 gives exactly 1, but -32768 would give about -1.00003, so
// the low end is clamped.
float AxisValue(Sint16 v) { return std::max(-1.0f, static_cast<float>(v) / 32767.0f); }
}  // namespace

// Scancodes name physical key positions, so W, A, S and D keep their places on other keyboard
// layouts. Keys without an entry give nullopt, which Handle drops.
std::optional<engine::Key> InputCollector::KeyOf(int scancode) {
  using engine::Key;
  switch (scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::Escape;
    case SDL_SCANCODE_PAUSE: return Key::Pause;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return Key::Shift;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_Q: return Key::Q;
    case SDL_SCANCODE_E: return Key::E;
    case SDL_SCANCODE_R: return Key::R;
    case SDL_SCANCODE_F: return Key::F;
    case SDL_SCANCODE_P: return Key::P;
    case SDL_SCANCODE_M: return Key::M;
    case SDL_SCANCODE_F1: return Key::F1;
    case SDL_SCANCODE_F2: return Key::F2;
    case SDL_SCANCODE_F3: return Key::F3;
    case SDL_SCANCODE_F4: return Key::F4;
    case SDL_SCANCODE_1:
    case SDL_SCANCODE_KP_1: return Key::Num1;
    case SDL_SCANCODE_2:
    case SDL_SCANCODE_KP_2: return Key::Num2;
    case SDL_SCANCODE_3:
    case SDL_SCANCODE_KP_3: return Key::Num3;
    default: return std::nullopt;
  }
}

// Resets only what happened during a frame. Held state such as mouseDown_, finger_ and rawStick_
// has to survive, because SDL reports changes and sends nothing for a button that simply stays
// down.
void InputCollector::BeginFrame() {
  pausePressed_ = quitRequested_ = resized_ = false;
  focusLost_ = focusGained_ = pointerPressed_ = false;
}

void InputCollector::SetPointer(glm::vec2 position, bool down, bool present) {
  // Counts a press only when the button was up before, so a drag adds none. This reads the old
  // mouseDown_, so callers must update that field after this call. Once set, the flag stays until
  // BeginFrame, and a click released within the same frame is still seen.
  if (down) pointerPressed_ = pointerPressed_ || !mouseDown_;
  if (input_) input_->SetPointer(position, down, present);
}

void InputCollector::UpdateStick() {
  // Radial dead zone, then rescaled so the stick still reaches full tilt.
  const float len = glm::length(rawStick_);
  // Also catches a centred stick, whose zero length would otherwise be a divisor below.
  if (len <= kStickDeadZone) {
    stick_ = glm::vec2(0.0f);
  } else {
    // With a dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5, so movement starts from
    // zero at the edge instead of jumping. The cap handles corners: raw (1, 1) has length 1.41 and
    // comes out as about (0.71, 0.71).
    stick_ = rawStick_ / len * std::min(1.0f, (len - kStickDeadZone) / (1.0f - kStickDeadZone));
  }
  if (input_) input_->SetGamepadStick(stick_);
}

void InputCollector::Handle(const SDL_Event& e, glm::vec2 windowSize, glm::vec2 drawableSize) {
  // Mouse events come in window units, which differ from pixels on high-density displays. An
  // 800x600 window with a 1600x1200 drawable has scale 2, so a click at (100, 50) lands at (200,
  // 1100). A zero window size falls back to 1 instead of dividing by zero.
  const glm::vec2 scale{windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f,
                        windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f};
  // Window coordinates run y down from the top; the engine's run y up from the bottom.
  auto fromWindow = [&](int x, int y) {
    return glm::vec2(static_cast<float>(x) * scale.x, drawableSize.y - static_cast<float>(y) * scale.y);
  };
  // SDL gives touches as fractions of the window, so no scale is needed: (0.25, 0.25) on 1600x1200
  // is (400, 900).
  auto fromTouch = [&](float x, float y) { return glm::vec2(x * drawableSize.x, (1.0f - y) * drawableSize.y); };
  auto key = [&](int scancode, bool held) {
    if (auto k = KeyOf(scancode); k && input_) input_->SetKey(*k, held);
  };

  switch (e.type) {
    case SDL_QUIT: quitRequested_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: resized_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focusLost_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focusGained_ = true; break;
        case SDL_WINDOWEVENT_ENTER: mouseInside_ = true; break;
        case SDL_WINDOWEVENT_LEAVE:
          mouseInside_ = false;
          // A drag that leaves the window keeps its pointer present; without a held button, hover
          // ends here.
          if (finger_ < 0) SetPointer(mouse_, mouseDown_, mouseDown_);
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
      // Auto-repeat would otherwise raise the pause flag again and again while the key is held.
      if (e.key.repeat) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
          e.key.keysym.scancode == SDL_SCANCODE_PAUSE) {
        pausePressed_ = true;
      }
      key(e.key.keysym.scancode, true);
      break;
    case SDL_KEYUP: key(e.key.keysym.scancode, false); break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) rawStick_.x = AxisValue(e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) rawStick_.y = -AxisValue(e.caxis.value);  // SDL: down is +
      UpdateStick();
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START || e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        if (down) pausePressed_ = true;
        if (input_) input_->SetKey(engine::Key::Escape, down);
      }
      break;
    // The stick is centred here so that the last tilt does not keep steering after the controller
    // is gone.
    case SDL_CONTROLLERDEVICEREMOVED:
      rawStick_ = glm::vec2(0.0f);
      UpdateStick();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a touch as a mouse event under this id; skipping those keeps one touch
      // from being handled twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ >= 0) break;
      mouse_ = fromWindow(e.button.x, e.button.y);
      SetPointer(mouse_, e.type == SDL_MOUSEBUTTONDOWN, true);
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) break;
      mouse_ = fromWindow(e.motion.x, e.motion.y);
      SetPointer(mouse_, mouseDown_, mouseInside_ || mouseDown_);
      break;
    case SDL_FINGERDOWN:
      if (finger_ >= 0) break;  // the first finger is the pointer; others do not steal it
      finger_ = static_cast<long long>(e.tfinger.fingerId);
      // Set directly because this path bypasses SetPointer above, whose press test looks at the
      // mouse button.
      pointerPressed_ = true;
      if (input_) input_->SetPointer(fromTouch(e.tfinger.x, e.tfinger.y), true, true);
      break;
    case SDL_FINGERMOTION:
      if (static_cast<long long>(e.tfinger.fingerId) != finger_) break;
      if (input_) input_->SetPointer(fromTouch(e.tfinger.x, e.tfinger.y), true, true);
      break;
    case SDL_FINGERUP:
      if (static_cast<long long>(e.tfinger.fingerId) != finger_) break;
      finger_ = -1;
      // A lifted finger is not present: hover ends with the touch.
      if (input_) input_->SetPointer(fromTouch(e.tfinger.x, e.tfinger.y), false, false);
      break;
    default: break;
  }
}

}  // namespace frontend
