#pragma once

namespace game {

// The application's real-time clock: seconds of unscaled time since the application started,
// read from the current scene (the headless and windowed runs advance it by the fixed step, so
// it stays deterministic). 0 when no scene exists.
class AppClock {
 public:
  static double RealtimeSinceStartup();
};

}  // namespace game
