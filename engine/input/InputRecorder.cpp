/*
 * Streams a scene's input to a file or a memory buffer: starting first closes any running
 * recording and writes the header, EarlyUpdate appends the fields that differ from the previous
 * step, and Stop adds the step count.
 */
#include "engine/input/InputRecorder.h"

#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"

namespace engine {

InputRecorder::InputRecorder(Scene& scene) : SceneSystem(scene), input_(&Input::Of(scene)) {}

InputRecorder::~InputRecorder() { Stop(); }

bool InputRecorder::Start(const std::string& path, std::string* error) {
  Stop();
  file_ = std::ofstream(path, std::ios::binary | std::ios::trunc);
  if (!file_) {
    if (error) *error = path + ": cannot write the file";
    return false;
  }
  Begin(file_);
  return true;
}

void InputRecorder::StartInMemory() {
  Stop();
  memory_.str({});
  memory_.clear();
  Begin(memory_);
}

void InputRecorder::Begin(std::ostream& out) {
  out_ = &out;
  last_.reset();
  steps_ = 0;
  *out_ << InputRecording::kHeader << '\n';
}

void InputRecorder::EarlyUpdate() {
  if (!out_) return;
  const InputFrame& frame = input_->Frame();
  const std::string line = InputRecording::FormatRecord(steps_, last_ ? &*last_ : nullptr, frame);
  if (!line.empty()) *out_ << line << '\n';
  // Updated even when no line was written, and the count advances too, so the end line also covers
  // steps without a change.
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
