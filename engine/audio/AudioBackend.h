#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// Identifies one playing sound for a later Stop; 0 is "none".
using AudioVoice = std::uint64_t;

// One request to play a named clip (a content name; the backend finds the sound).
struct AudioPlayRequest {
  std::string clip;
  float volume = 1.0f;        // 0 to 1
  float pitch = 1.0f;         // playback speed factor
  glm::vec3 position{0.0f};   // world position, for positional sounds
  float spatialBlend = 0.0f;  // 0 plays flat (2D), 1 fully positional (3D)
  bool loop = false;
};

// What plays sounds: the front end supplies one over its audio device; the null backend plays
// nothing, and a recording backend lets tests see every request.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts the clip; returns its voice, or 0 when nothing plays.
  virtual AudioVoice Play(const AudioPlayRequest& request) = 0;
  virtual void Stop(AudioVoice voice) = 0;
  virtual bool IsPlaying(AudioVoice voice) const = 0;
};

// The backend the game plays through. Until one is installed the null backend stands in, so
// nothing ever plays into a null.
class Audio {
 public:
  static AudioBackend& Backend();
  // Installs `backend` (not owned) as the current one; nullptr goes back to the null backend.
  static void Use(AudioBackend* backend);
  // The listener's switch: while muted, audio sources start no sound (what plays goes on).
  static void SetMuted(bool muted);
  static bool Muted();
};

// Installs a backend for the lifetime of this object, then restores the previous one.
class ScopedAudioBackend {
 public:
  explicit ScopedAudioBackend(AudioBackend& backend);
  ~ScopedAudioBackend();
  ScopedAudioBackend(const ScopedAudioBackend&) = delete;
  ScopedAudioBackend& operator=(const ScopedAudioBackend&) = delete;

 private:
  AudioBackend* previous_;
};

}  // namespace engine
