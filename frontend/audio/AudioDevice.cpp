#include "frontend/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "frontend/audio/SoundSynth.h"
#include "frontend/platform/Log.h"

namespace frontend {

// One synthesised effect converted to the device's format. The chunk borrows `samples`.
struct AudioDevice::Clip {
  std::vector<Uint8> samples;
  Mix_Chunk* chunk = nullptr;
  ~Clip() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open(const std::vector<std::string>& drivers) {
  Close();
  std::string failures;
  for (const std::string& driver : drivers) {
    if (driver.empty()) {
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    } else {
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    }
    const char* label = driver.empty() ? "default" : driver.c_str();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failures += std::string(failures.empty() ? "" : "; ") + label + ": " + SDL_GetError();
      continue;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      failures += std::string(failures.empty() ? "" : "; ") + label + ": " + Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      continue;
    }
    int channels = 0;
    Mix_QuerySpec(&rate_, &format_, &channels);
    channels_ = channels;
    Mix_AllocateChannels(32);
    open_ = true;
    const char* current = SDL_GetCurrentAudioDriver();
    driver_ = current ? current : label;
    break;
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!failures.empty()) {
    // Said once per process: a machine without a sound card is normal, not an error to repeat.
    Log::WarnOnce("audio-open", open_ ? "audio: no sound device (" + failures + "); playing silently through the " +
                                            driver_ + " driver"
                                      : "audio: no sound device (" + failures + "); the game goes on without sound");
  }
  return open_;
}

void AudioDevice::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  driver_.clear();
  played_ = 0;
}

AudioDevice::Clip* AudioDevice::Load(std::string_view name) {
  auto it = clips_.find(std::string(name));
  if (it != clips_.end()) return it->second && it->second->chunk ? it->second.get() : nullptr;
  std::vector<float> mono = SoundSynth::Render(name, rate_);
  if (mono.empty()) {
    Log::WarnOnce("sound:" + std::string(name), "audio: no sound named \"" + std::string(name) + "\"");
    clips_.emplace(std::string(name), nullptr);
    return nullptr;
  }
  // Let SDL convert mono float to whatever the device took (format, channels).
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate_, format_, static_cast<Uint8>(channels_), rate_) < 0) {
    Log::WarnOnce("audio-convert", std::string("audio: cannot convert effects to the device format: ") + SDL_GetError());
    clips_.emplace(std::string(name), nullptr);
    return nullptr;
  }
  auto clip = std::make_unique<Clip>();
  const std::size_t bytes = mono.size() * sizeof(float);
  cvt.len = static_cast<int>(bytes);
  clip->samples.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(clip->samples.data(), mono.data(), bytes);
  cvt.buf = clip->samples.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    clips_.emplace(std::string(name), nullptr);
    return nullptr;
  }
  const auto length = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
  clip->chunk = Mix_QuickLoad_RAW(clip->samples.data(), length);
  Clip* raw = clip.get();
  clips_.emplace(std::string(name), std::move(clip));
  return raw && raw->chunk ? raw : nullptr;
}

void AudioDevice::Play(std::string_view clip, float volume) {
  if (!open_ || volume <= 0.0f) return;
  Clip* c = Load(clip);
  if (!c) return;
  // Pick a free channel, set its volume, then start: the volume holds from the first sample.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;  // everything busy: drop the effect rather than cut another
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, c->chunk, 0) >= 0) ++played_;
}

int AudioDevice::ActiveChannels() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace frontend
