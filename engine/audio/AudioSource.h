#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips from its object's position through the installed audio backend.
//   Play / Stop        its own clip (`clip`), looping when `loop` is set; Play restarts it
//   PlayOneShot        another clip once, over whatever plays: overlapping shots mix
// Volume, pitch and spatial blend are taken when a sound starts. Stop, switching the source off
// and destroying it stop every sound it started. While Audio is muted nothing starts.
class AudioSource : public Component {
 public:
  std::string clip;
  float volume = 1.0f;  // 0 to 1
  float pitch = 1.0f;
  bool loop = false;
  float spatialBlend = 0.0f;  // 0 flat, 1 positional
  bool playOnAwake = false;   // plays `clip` whenever it is switched on

  void Play();
  void Stop();
  // Whether its own clip still plays (per the backend).
  bool IsPlaying() const;
  // Plays `clipName` once at volume × volumeScale. An empty name, or muted audio, plays nothing
  // (false).
  bool PlayOneShot(std::string_view clipName, float volumeScale = 1.0f);

  // A positional one-shot that belongs to no source: it plays on even if the caller is gone.
  static AudioVoice PlayClipAtPoint(std::string_view clipName, const glm::vec3& position, float volume = 1.0f);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Fills the source's request (kept, so that its clip name's memory is reused) and returns it.
  const AudioPlayRequest& Request(std::string_view clipName, float volumeScale, bool looping) const;
  void Forget();  // drops voices that are done

  mutable AudioPlayRequest request_;
  AudioVoice main_ = 0;
  std::vector<AudioVoice> shots_;
};

}  // namespace engine
