#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace frontend {

// The sound card through SDL_mixer, as the engine's audio backend: clips are the synthesised
// effects, found by the clip's name ("Shoot", or a file name such as "audio/sfx/shoot.ogg").
// Pitch plays the effect faster or slower; positional sounds pan and fade with their distance
// from the listener (the camera). When the card cannot be opened (no sound hardware, a broken
// driver) it says so once and tries SDL's dummy driver; if nothing opens, every request is
// silently dropped and the game goes on.
class AudioDevice final : public engine::AudioBackend {
 public:
  static constexpr int kChannels = 32;

  AudioDevice();
  ~AudioDevice() override;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Drivers to try in order; "" is SDL's own choice (which honours SDL_AUDIODRIVER).
  bool Open(const std::vector<std::string>& drivers = {"", "dummy"});
  void Close();
  bool IsOpen() const { return open_; }
  // The driver in use ("pulseaudio", "alsa", "dummy"), empty when closed.
  const std::string& DriverName() const { return driver_; }

  // Where positional sounds are heard from, and which way is right.
  void SetListener(const glm::vec3& position, const glm::vec3& right);

  // engine::AudioBackend
  engine::AudioVoice Play(const engine::AudioPlayRequest& request) override;
  void Stop(engine::AudioVoice voice) override;
  bool IsPlaying(engine::AudioVoice voice) const override;

  // Sounds started since Open, for checks.
  int PlayedCount() const { return played_; }

 private:
  struct Clip;
  Clip* Load(std::string_view name, float pitch);
  int ChannelOf(engine::AudioVoice voice) const;

  bool open_ = false;
  std::string driver_;
  int rate_ = 0;
  unsigned short format_ = 0;
  int channels_ = 0;
  int played_ = 0;
  engine::AudioVoice nextVoice_ = 1;
  std::vector<engine::AudioVoice> channelVoice_;  // what each mixer channel last started
  glm::vec3 listener_{0.0f}, listenerRight_{1.0f, 0.0f, 0.0f};
  std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
};

}  // namespace frontend
