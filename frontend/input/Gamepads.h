#pragma once

#include <vector>

#include "engine/haptics/HapticsBackend.h"

struct _SDL_GameController;
union SDL_Event;

namespace frontend {

// How a vibration feels on a gamepad: the two motors' strengths (0..1) and how long.
struct RumblePattern {
  float lowFrequency;
  float highFrequency;
  int milliseconds;
};

// The game controllers plugged in, opened as they arrive and closed as they leave, and their
// rumble motors as the engine's haptics backend, standing in for a phone's vibration. Without
// the subsystem or a controller every request does nothing.
class Gamepads final : public engine::HapticsBackend {
 public:
  Gamepads();
  ~Gamepads() override;
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  bool Available() const { return initialised_; }
  void Handle(const SDL_Event& event);
  int Count() const { return static_cast<int>(controllers_.size()); }
  // Rumbles every controller that can; returns how many did.
  int Rumble(engine::HapticKind kind);
  void Vibrate(engine::HapticKind kind) override { Rumble(kind); }

  // Short ticks for selections, firmer and longer as the impact grows, a long buzz for warnings.
  static RumblePattern PatternFor(engine::HapticKind kind);

 private:
  bool initialised_ = false;
  std::vector<_SDL_GameController*> controllers_;
};

}  // namespace frontend
