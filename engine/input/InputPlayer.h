#pragma once

#include <cstdint>
#include <string>

#include "engine/core/SceneSystem.h"
#include "engine/input/InputRecording.h"

namespace engine {

class Input;

// Feeds its scene's Input from a recording, one recorded step per scene step, so a recorded run
// plays again exactly (same content, same seed, same steps). While it plays, whatever else
// writes input is overridden. After the last step it hands Input one neutral frame (nothing
// held, pointer gone, same screen size) and stops.
class InputPlayer final : public SceneSystem {
 public:
  explicit InputPlayer(Scene& scene);

  // Runs before Input samples the step.
  int Order() const override { return -1100; }
  void EarlyUpdate() override;

  // Loads a recording file and plays it from the next step. False, with "<file>:<line>: ..." in
  // `error`, when the file is missing or damaged; then nothing plays.
  bool Load(const std::string& path, std::string* error = nullptr);
  void Play(InputRecording recording);
  void Stop();

  bool Playing() const { return playing_; }
  // True once a recording has played to its end.
  bool Finished() const { return finished_; }
  // Steps played of the current recording.
  std::int64_t Position() const { return position_; }
  const InputRecording& Recording() const { return recording_; }

 private:
  Input* input_;
  InputRecording recording_;
  std::int64_t position_ = 0;
  bool playing_ = false;
  bool finished_ = false;
  bool releasePending_ = false;
};

}  // namespace engine
