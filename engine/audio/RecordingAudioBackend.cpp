/*
 * Appends each Play and Stop to one log and keeps a separate set of voices that count as playing;
 * the query methods filter copies out of the log.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

AudioVoice RecordingAudioBackend::Play(const AudioPlayRequest& request) {
  // Numbering starts at 1, so a voice never equals 0, the "none" value.
  const AudioVoice voice = next_++;
  calls_.push_back({Call::Kind::Play, voice, request});
  playing_.insert(voice);
  return voice;
}

void RecordingAudioBackend::Stop(AudioVoice voice) {
  calls_.push_back({Call::Kind::Stop, voice, {}});
  playing_.erase(voice);
}

std::vector<AudioPlayRequest> RecordingAudioBackend::Played() const {
  std::vector<AudioPlayRequest> out;
  for (const Call& c : calls_) {
    if (c.kind == Call::Kind::Play) out.push_back(c.request);
  }
  return out;
}

std::vector<std::string> RecordingAudioBackend::Clips() const {
  std::vector<std::string> out;
  for (const Call& c : calls_) {
    if (c.kind == Call::Kind::Play) out.push_back(c.request.clip);
  }
  return out;
}

void RecordingAudioBackend::Clear() {
  // The voice counter is left alone, so voices handed out later differ from those issued before
  // the clear.
  calls_.clear();
  playing_.clear();
}

}  // namespace engine
