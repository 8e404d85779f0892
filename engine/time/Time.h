#pragma once

#include <cstdint>

namespace engine {

// The scene's two clocks. Each simulation step is one frame of `kStep` seconds of real time;
// game time advances by the step times `timeScale`. Real time advances by the step too, in
// headless and windowed runs alike, so a run is a pure function of its inputs.
class Time {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  // Scaled game time.
  float deltaTime = 0.0f;
  double time = 0.0;
  float timeScale = 1.0f;

  // Unscaled real time.
  float unscaledDeltaTime = 0.0f;
  double unscaledTime = 0.0;

  // Physics: fixed steps of `fixedDeltaTime` game seconds are taken until they catch up with
  // game time, so a time scale of 0.3 runs about 0.3 physics steps per frame.
  float fixedDeltaTime = kStep;
  double fixedTime = 0.0;
  // Upper bound of game time one frame may hand to physics (guards against huge scales).
  float maximumDeltaTime = 1.0f / 3.0f;

  std::int64_t frameCount = 0;

  // Application frame settings that the game sets and the windowed front end honours.
  int targetFrameRate = 60;
  bool runInBackground = false;

  void BeginFrame() {
    ++frameCount;
    unscaledDeltaTime = kStep;
    unscaledTime += kStep;
    deltaTime = kStep * (timeScale < 0.0f ? 0.0f : timeScale);
    time += deltaTime;
  }
};

}  // namespace engine
