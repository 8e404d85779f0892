#include "frontend/input/InputCollector.h"

#include <algorithm>

#include <SDL.h>

namespace frontend {

namespace {
bool Held(const std::set<int>& keys, std::initializer_list<SDL_Scancode> any) {
  for (SDL_Scancode s : any) {
    if (keys.count(static_cast<int>(s))) return true;
  }
  return false;
}

float AxisValue(Sint16 v) { return std::max(-1.0f, static_cast<float>(v) / 32767.0f); }
}  // namespace

void InputCollector::BeginFrame() {
  frame_.pointers.clear();
  frame_.keysPressed.clear();
  frame_.pausePressed = false;
  frame_.quitRequested = false;
  frame_.resized = false;
  frame_.focusLost = frame_.focusGained = false;
}

void InputCollector::UpdateKeyboardAxis() {
  glm::vec2 a{0.0f};
  if (Held(heldKeys_, {SDL_SCANCODE_A, SDL_SCANCODE_LEFT})) a.x -= 1.0f;
  if (Held(heldKeys_, {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT})) a.x += 1.0f;
  if (Held(heldKeys_, {SDL_SCANCODE_W, SDL_SCANCODE_UP})) a.y += 1.0f;
  if (Held(heldKeys_, {SDL_SCANCODE_S, SDL_SCANCODE_DOWN})) a.y -= 1.0f;
  frame_.keyboardAxis = a;
}

void InputCollector::UpdateStick() {
  // Radial dead zone, then rescaled so the stick still reaches full tilt.
  const float len = glm::length(rawStick_);
  if (len <= kStickDeadZone) {
    frame_.gamepadStick = glm::vec2(0.0f);
    return;
  }
  const float scaled = std::min(1.0f, (len - kStickDeadZone) / (1.0f - kStickDeadZone));
  frame_.gamepadStick = rawStick_ / len * scaled;
}

void InputCollector::Handle(const SDL_Event& e, glm::vec2 windowSize, glm::vec2 drawableSize) {
  const glm::vec2 scale{windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f,
                        windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f};
  // Window coordinates run y down from the top; pointers run y up from the bottom.
  auto fromWindow = [&](float x, float y) { return glm::vec2(x * scale.x, drawableSize.y - y * scale.y); };
  auto fromTouch = [&](float x, float y) { return glm::vec2(x * drawableSize.x, (1.0f - y) * drawableSize.y); };
  auto fingerId = [](SDL_FingerID id) { return 1 + static_cast<int>(id & 0xFFFF); };

  switch (e.type) {
    case SDL_QUIT:
      frame_.quitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) frame_.resized = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) frame_.focusLost = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) frame_.focusGained = true;
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      heldKeys_.insert(e.key.keysym.scancode);
      frame_.keysPressed.push_back(e.key.keysym.scancode);
      if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
        frame_.pausePressed = true;
      }
      UpdateKeyboardAxis();
      break;
    case SDL_KEYUP:
      heldKeys_.erase(e.key.keysym.scancode);
      UpdateKeyboardAxis();
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) rawStick_.x = AxisValue(e.caxis.value);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) rawStick_.y = -AxisValue(e.caxis.value);  // SDL: down is +
      UpdateStick();
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) frame_.pausePressed = true;
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      rawStick_ = glm::vec2(0.0f);
      UpdateStick();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      frame_.pointers.push_back({PointerEvent::Phase::Down, 0, fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), true});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = false;
      frame_.pointers.push_back({PointerEvent::Phase::Up, 0, fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), false});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      frame_.pointers.push_back({PointerEvent::Phase::Move, 0, fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), mouseDown_});
      break;
    case SDL_FINGERDOWN:
      frame_.pointers.push_back({PointerEvent::Phase::Down, fingerId(e.tfinger.fingerId), fromTouch(e.tfinger.x, e.tfinger.y), true});
      break;
    case SDL_FINGERMOTION:
      frame_.pointers.push_back({PointerEvent::Phase::Move, fingerId(e.tfinger.fingerId), fromTouch(e.tfinger.x, e.tfinger.y), true});
      break;
    case SDL_FINGERUP:
      frame_.pointers.push_back({PointerEvent::Phase::Up, fingerId(e.tfinger.fingerId), fromTouch(e.tfinger.x, e.tfinger.y), false});
      break;
    default:
      break;
  }
}

}  // namespace frontend
