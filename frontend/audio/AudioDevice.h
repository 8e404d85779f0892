#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace frontend {

// The sound card through SDL_mixer, playing the synthesised effects by name. When the card
// cannot be opened (no sound hardware, a broken driver) it says so once and tries SDL's dummy
// driver; if nothing opens, every request is silently dropped and the game goes on.
class AudioDevice {
 public:
  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Drivers to try in order; "" is SDL's own choice (which honours SDL_AUDIODRIVER).
  bool Open(const std::vector<std::string>& drivers = {"", "dummy"});
  void Close();
  bool IsOpen() const { return open_; }
  // The driver in use ("pulseaudio", "alsa", "dummy"), empty when closed.
  const std::string& DriverName() const { return driver_; }

  // Plays a named effect once at `volume` (0..1), mixing with what is playing. Unknown names
  // are reported once; with no device nothing happens.
  void Play(std::string_view clip, float volume);
  // Effects started since Open, for checks.
  int PlayedCount() const { return played_; }
  // Mixer channels playing now.
  int ActiveChannels() const;

 private:
  struct Clip;
  Clip* Load(std::string_view name);

  bool open_ = false;
  std::string driver_;
  int rate_ = 0;
  unsigned short format_ = 0;
  int channels_ = 0;
  int played_ = 0;
  std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
};

}  // namespace frontend
