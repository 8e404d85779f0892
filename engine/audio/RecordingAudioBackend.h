#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Records every call in order, for tests. A played voice counts as playing until it is stopped
// or Finish() says its clip ran out.
class RecordingAudioBackend final : public AudioBackend {
 public:
  struct Call {
    enum class Kind { Play, Stop };
    Kind kind;
    AudioVoice voice;
    AudioPlayRequest request;  // empty for a stop
  };

  AudioVoice Play(const AudioPlayRequest& request) override;
  void Stop(AudioVoice voice) override;
  bool IsPlaying(AudioVoice voice) const override { return playing_.count(voice) != 0; }

  const std::vector<Call>& Calls() const { return calls_; }
  // Only the play requests, in order.
  std::vector<AudioPlayRequest> Played() const;
  // Clip names played, in order.
  std::vector<std::string> Clips() const;
  void Finish(AudioVoice voice) { playing_.erase(voice); }
  void Clear();

 private:
  std::vector<Call> calls_;
  std::set<AudioVoice> playing_;
  AudioVoice next_ = 1;
};

}  // namespace engine
