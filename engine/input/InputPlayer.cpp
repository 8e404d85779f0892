/*
 * Replays a recording by submitting one stored frame to Input per step, then one neutral frame so
 * that nothing stays held. Its EarlyUpdate has to run before Input samples, or each frame would
 * arrive a step late.
 */
#include "engine/input/InputPlayer.h"

#include <utility>

#include "engine/input/Input.h"

namespace engine {

InputPlayer::InputPlayer(Scene& scene) : SceneSystem(scene), input_(&Input::Of(scene)) {}

bool InputPlayer::Load(const std::string& path, std::string* error) {
  std::optional<InputRecording> rec = InputRecording::Load(path, error);
  if (!rec) {
    Stop();
    return false;
  }
  Play(std::move(*rec));
  return true;
}

void InputPlayer::Play(InputRecording recording) {
  recording_ = std::move(recording);
  position_ = 0;
  finished_ = false;
  releasePending_ = false;
  playing_ = recording_.Length() > 0;
  if (!playing_) finished_ = true;
}

void InputPlayer::Stop() {
  if (playing_) releasePending_ = true;
  playing_ = false;
}

void InputPlayer::EarlyUpdate() {
  if (playing_) {
    input_->Submit(recording_.FrameAt(position_));
    if (++position_ >= recording_.Length()) {
      playing_ = false;
      finished_ = true;
      releasePending_ = true;
    }
    return;
  }
  if (releasePending_) {
    // The step after the end: let go of everything the recording held.
    InputFrame neutral;
    // The index is valid because releasePending_ is set only while playing, which needs a
    // non-empty recording. With two frames, steps 1 and 2 submit them and step 3 gets here.
    neutral.screenSize = recording_.FrameAt(recording_.Length() - 1).screenSize;
    input_->Submit(neutral);
    releasePending_ = false;
  }
}

}  // namespace engine
