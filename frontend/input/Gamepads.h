#pragma once

#include <vector>

#include "frontend/input/HapticKind.h"

struct _SDL_GameController;
union SDL_Event;

namespace frontend {

// The game controllers plugged in, opened as they arrive and closed as they leave, and their
// rumble motors, which stand in for a phone's vibration. Without the subsystem or a controller
// every request does nothing.
class Gamepads {
 public:
  Gamepads();
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  bool Available() const { return initialised_; }
  void Handle(const SDL_Event& event);
  int Count() const { return static_cast<int>(controllers_.size()); }
  // Rumbles every controller that can; returns how many did.
  int Rumble(HapticKind kind);

 private:
  bool initialised_ = false;
  std::vector<_SDL_GameController*> controllers_;
};

}  // namespace frontend
