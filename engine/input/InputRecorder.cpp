/*
 * Streams the input of a running scene as recording text, straight to a file or to memory. Start
 * and StartInMemory close any running recording and point out_ at the stream to use; EarlyUpdate
 * then writes one step at a time until Stop adds the end line. out_ doubles as the "recording"
 * flag: while it is null, commands are dropped and steps pass unrecorded.
 */
#include "engine/input/InputRecorder.h"

#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"

namespace engine {

InputRecorder::InputRecorder(Scene& scene) : SceneSystem(scene), input_(&Input::Of(scene)) {}

InputRecorder::~InputRecorder() { Stop(); }

bool InputRecorder::Start(const std::string& path, const Meta& meta, std::string* error) {
  Stop();
  file_ = std::ofstream(path, std::ios::binary | std::ios::trunc);
  if (!file_) {
    if (error) *error = path + ": cannot write the file";
    return false;
  }
  Begin(file_, meta);
  return true;
}

void InputRecorder::StartInMemory(const Meta& meta) {
  Stop();
  // str({}) drops the previous text; clear() only resets the stream's error flags.
  memory_.str({});
  memory_.clear();
  Begin(memory_, meta);
}

void InputRecorder::Begin(std::ostream& out, const Meta& meta) {
  out_ = &out;
  // With no last frame, the first record names every field.
  last_.reset();
  commands_.clear();
  steps_ = 0;
  *out_ << InputRecording::kHeader << '\n';
  for (const auto& [key, value] : meta) *out_ << InputRecording::FormatMeta(key, value) << '\n';
}

void InputRecorder::RecordCommand(std::string_view text) {
  if (out_) commands_.emplace_back(text);
}

void InputRecorder::EarlyUpdate() {
  if (!out_) return;
  const InputFrame& frame = input_->Frame();
  const std::string line = InputRecording::FormatRecord(steps_, last_ ? &*last_ : nullptr, frame, commands_);
  if (!line.empty()) *out_ << line << '\n';
  // A bug report should survive a crash: the file is flushed whenever a command is written.
  if (!commands_.empty()) out_->flush();
  commands_.clear();
  last_ = frame;
  ++steps_;
}

void InputRecorder::Stop() {
  if (!out_) return;
  *out_ << InputRecording::FormatEnd(steps_) << '\n';
  out_->flush();
  out_ = nullptr;
  if (file_.is_open()) file_.close();
}

}  // namespace engine
