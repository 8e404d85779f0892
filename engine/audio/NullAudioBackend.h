#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing: the headless game and the default until a front end installs its own.
class NullAudioBackend final : public AudioBackend {
 public:
  AudioVoice Play(const AudioPlayRequest&) override { return 0; }
  void Stop(AudioVoice) override {}
  bool IsPlaying(AudioVoice) const override { return false; }
};

}  // namespace engine
