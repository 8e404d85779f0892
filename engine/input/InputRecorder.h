#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/input/InputFrame.h"

namespace engine {

class Input;

// Writes the input of every step of its scene, as sampled by Input, in the text format of
// InputRecording: one line per step that changed something, only the changed fields. Add it
// while building the scene; it records from the step after Start.
class InputRecorder final : public SceneSystem {
 public:
  explicit InputRecorder(Scene& scene);
  ~InputRecorder() override;

  // Runs right after Input has sampled the step.
  int Order() const override { return -990; }
  void EarlyUpdate() override;

  using Meta = std::vector<std::pair<std::string, std::string>>;

  // Starts a recording into the file at `path` (replacing it), described by `meta` (valid keys
  // only). False, with the reason in `error`, when the file can't be opened.
  bool Start(const std::string& path, const Meta& meta = {}, std::string* error = nullptr);
  // Starts a recording kept in memory (read it with Text()).
  void StartInMemory(const Meta& meta = {});
  // A command given before the step about to be recorded: written with that step's record.
  void RecordCommand(std::string_view text);
  // Writes the end line and closes the file. Also done when the scene goes away.
  void Stop();

  bool Recording() const { return out_ != nullptr; }
  std::int64_t StepCount() const { return steps_; }
  // The text of an in-memory recording (complete after Stop).
  std::string Text() const { return memory_.str(); }

 private:
  void Begin(std::ostream& out, const Meta& meta);

  Input* input_;
  std::ofstream file_;
  std::ostringstream memory_;
  std::ostream* out_ = nullptr;
  std::optional<InputFrame> last_;
  std::vector<std::string> commands_;
  std::int64_t steps_ = 0;
};

}  // namespace engine
