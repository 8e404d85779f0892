/*
 * Keeps a list of open SDL controllers and plays haptic kinds on their motors. The constructor
 * opens what is already connected, Handle follows later arrivals and removals, and Rumble turns a
 * kind into a pattern and sends it to each open controller. If the subsystem fails to start, the
 * list stays empty.
 */
#include "frontend/input/Gamepads.h"

#include <algorithm>

#include <SDL.h>

#include "frontend/platform/Log.h"

namespace frontend {

Gamepads::Gamepads() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::WarnOnce("gamepads", std::string("gamepads unavailable: ") + SDL_GetError());
    return;
  }
  initialised_ = true;
  // Controllers already present arrive as device-added events too; open them here anyway so
  // that a frame-zero rumble finds them.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
  }
}

Gamepads::~Gamepads() {
  // Handles are closed while the subsystem is still running, then it is shut down.
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  controllers_.clear();
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Handle(const SDL_Event& e) {
  if (!initialised_) return;
  if (e.type == SDL_CONTROLLERDEVICEADDED) {
    // For an added device `which` is an index, while for a removed one it is an instance id, hence
    // the different lookups. Opening a controller that is already open returns the same pointer
    // with its reference count raised.
    SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
    if (c && std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end()) {
      controllers_.push_back(c);
    } else if (c) {
      SDL_GameControllerClose(c);  // opened twice: drop the extra reference
    }
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
    SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which);
    // The lookup yields null for a controller that is not open; null is never stored, so the
    // search then finds nothing.
    auto it = std::find(controllers_.begin(), controllers_.end(), c);
    if (it != controllers_.end()) {
      SDL_GameControllerClose(*it);
      controllers_.erase(it);
    }
  }
}

RumblePattern Gamepads::PatternFor(engine::HapticKind kind) {
  using K = engine::HapticKind;
  switch (kind) {
    case K::Selection: return {0.0f, 0.25f, 25};
    case K::Success: return {0.3f, 0.6f, 120};
    case K::Warning: return {0.6f, 0.4f, 200};
    case K::LightImpact: return {0.15f, 0.3f, 40};
    case K::MediumImpact: return {0.45f, 0.5f, 70};
    case K::HeavyImpact: return {0.9f, 0.7f, 120};
  }
  return {0.0f, 0.0f, 0};
}

int Gamepads::Rumble(engine::HapticKind kind) {
  const RumblePattern p = PatternFor(kind);
  // Scales a strength to SDL's 16-bit range, clamping first so the cast cannot overflow: 0.25
  // becomes 16383.
  auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
  int count = 0;
  for (SDL_GameController* c : controllers_) {
    // SDL returns 0 on success, so controllers without rumble are not counted.
    if (SDL_GameControllerRumble(c, motor(p.lowFrequency), motor(p.highFrequency),
                                 static_cast<Uint32>(p.milliseconds)) == 0) {
      ++count;
    }
  }
  return count;
}

}  // namespace frontend
