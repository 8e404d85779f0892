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
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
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
  channelVoice_.clear();
}

void AudioDevice::SetListener(const glm::vec3& position, const glm::vec3& right) {
  listener_ = position;
  const float len = glm::length(right);
  listenerRight_ = len > 1e-6f ? right / len : glm::vec3(1.0f, 0.0f, 0.0f);
}

AudioDevice::Clip* AudioDevice::Load(std::string_view clip, float pitch) {
  // Pitch in twentieths, so a handful of variants covers every request.
  const float step = std::round(std::clamp(pitch, 0.25f, 4.0f) * 20.0f) / 20.0f;
  const std::string key = std::string(clip) + "@" + std::to_string(static_cast<int>(step * 20.0f));
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second && it->second->chunk ? it->second.get() : nullptr;

  const std::string name = SoundSynth::NameFor(clip);
  // Rendering for a slower rate and playing at the device's raises the pitch (and shortens).
  std::vector<float> mono =
      name.empty() ? std::vector<float>{}
                   : SoundSynth::Render(name, std::max(1, static_cast<int>(static_cast<float>(rate_) / step)));
  if (mono.empty()) {
    Log::WarnOnce("sound:" + std::string(clip), "audio: no sound for the clip \"" + std::string(clip) + "\"");
    clips_.emplace(key, nullptr);
    return nullptr;
  }
  // Let SDL convert mono float to whatever the device took (format, channels).
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate_, format_, static_cast<Uint8>(channels_), rate_) < 0) {
    Log::WarnOnce("audio-convert",
                  std::string("audio: cannot convert effects to the device format: ") + SDL_GetError());
    clips_.emplace(key, nullptr);
    return nullptr;
  }
  auto c = std::make_unique<Clip>();
  const std::size_t bytes = mono.size() * sizeof(float);
  cvt.len = static_cast<int>(bytes);
  c->samples.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(c->samples.data(), mono.data(), bytes);
  cvt.buf = c->samples.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    clips_.emplace(key, nullptr);
    return nullptr;
  }
  c->chunk = Mix_QuickLoad_RAW(c->samples.data(), static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len));
  Clip* raw = c->chunk ? c.get() : nullptr;
  clips_.emplace(key, std::move(c));
  return raw;
}

engine::AudioVoice AudioDevice::Play(const engine::AudioPlayRequest& request) {
  if (!open_ || request.volume <= 0.0f) return 0;
  Clip* c = Load(request.clip, request.pitch);
  if (!c) return 0;
  // Pick a free channel, set it up, then start: the volume holds from the first sample.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return 0;  // everything busy: drop the effect rather than cut another
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(request.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  const float blend = std::clamp(request.spatialBlend, 0.0f, 1.0f);
  if (blend > 0.0f) {
    // Pan toward the side the sound is on and fade it over 40 units, as much as the blend says.
    const glm::vec3 to = request.position - listener_;
    const float distance = glm::length(to);
    const float side = distance > 1e-4f ? glm::dot(to / distance, listenerRight_) : 0.0f;
    const float left = 1.0f - blend * std::max(0.0f, side), right = 1.0f - blend * std::max(0.0f, -side);
    Mix_SetPanning(channel, static_cast<Uint8>(255.0f * left), static_cast<Uint8>(255.0f * right));
    Mix_SetDistance(channel, static_cast<Uint8>(std::min(250.0f, blend * distance * 250.0f / 40.0f)));
  } else {
    Mix_SetPanning(channel, 255, 255);  // both full: no panning effect at all
    Mix_SetDistance(channel, 0);
  }
  if (Mix_PlayChannel(channel, c->chunk, request.loop ? -1 : 0) < 0) return 0;
  ++played_;
  const engine::AudioVoice voice = nextVoice_++;
  channelVoice_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

int AudioDevice::ChannelOf(engine::AudioVoice voice) const {
  if (!open_ || voice == 0) return -1;
  for (std::size_t i = 0; i < channelVoice_.size(); ++i) {
    if (channelVoice_[i] == voice) return static_cast<int>(i);
  }
  return -1;
}

void AudioDevice::Stop(engine::AudioVoice voice) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
}

bool AudioDevice::IsPlaying(engine::AudioVoice voice) const {
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace frontend
