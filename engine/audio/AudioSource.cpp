/*
 * Turns a component's settings into play requests and remembers the voices the backend returns:
 * one for the main clip, a list for overlapping shots. Enabling may start the main clip, and
 * disabling stops both kinds. The backend is looked up afresh in each call, so stored voices are
 * put to whichever backend is installed then. A clip played at a point leaves no voice behind in a
 * source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {
// Volumes and blends live in [0, 1]; a bad number plays silently rather than loudly.
float Unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

const AudioPlayRequest& AudioSource::Request(std::string_view clipName, float volumeScale, bool looping) const {
  AudioPlayRequest& r = request_;
  r.clip.assign(clipName);
  // The scale may exceed 1, but the product is clamped: volume 0.5 with scale 3 gives 1.5, sent as
  // 1.
  r.volume = Unit(Unit(volume) * (std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale)));
  r.pitch = std::isfinite(pitch) ? pitch : 1.0f;
  r.position = transform().Position();
  r.spatialBlend = Unit(spatialBlend);
  r.loop = looping;
  return r;
}

void AudioSource::Forget() {
  AudioBackend& backend = Audio::Backend();
  shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [&](AudioVoice v) { return !backend.IsPlaying(v); }),
               shots_.end());
}

void AudioSource::Play() {
  // A muted call returns before the stop below, so a clip already playing is not cut off.
  if (clip.empty() || Audio::Muted()) return;
  AudioBackend& backend = Audio::Backend();
  if (main_ != 0) backend.Stop(main_);
  main_ = backend.Play(Request(clip, 1.0f, loop));
}

void AudioSource::Stop() {
  AudioBackend& backend = Audio::Backend();
  if (main_ != 0 && backend.IsPlaying(main_)) backend.Stop(main_);
  main_ = 0;
  for (AudioVoice v : shots_) {
    if (backend.IsPlaying(v)) backend.Stop(v);
  }
  shots_.clear();
}

bool AudioSource::IsPlaying() const { return main_ != 0 && Audio::Backend().IsPlaying(main_); }

bool AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  if (clipName.empty() || Audio::Muted()) return false;
  // Pruning before each new shot keeps the list from growing with voices that have ended.
  Forget();
  const AudioVoice v = Audio::Backend().Play(Request(clipName, volumeScale, false));
  if (v != 0) shots_.push_back(v);
  return true;
}

AudioVoice AudioSource::PlayClipAtPoint(std::string_view clipName, const glm::vec3& position, float volume) {
  if (clipName.empty() || Audio::Muted()) return 0;
  // One request for all calls, its clip name's memory reused (the backend copies what it keeps).
  static AudioPlayRequest r;
  r.clip.assign(clipName);
  r.volume = Unit(volume);
  r.position = position;
  r.spatialBlend = 1.0f;
  return Audio::Backend().Play(r);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
