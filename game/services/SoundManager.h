#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/SerializedDictionary.h"
#include "game/core/Singleton.h"
#include "game/services/SoundTable.h"
#include "game/services/eSounds.h"

namespace engine {
class AudioSource;
}

namespace game {

// Plays one-shot sound effects by name from the sound table, on one audio source, so that
// overlapping effects mix. Nothing plays while sound is switched off in the settings; a sound
// without a row in the table is skipped.
class SoundManager : public Singleton<SoundManager> {
 public:
  engine::Ref<engine::AudioSource> MusicSource;
  SerializedDictionary<eSounds, SoundData> SoundEffects;
  // The sound names the authoring tool offers.
  std::vector<std::string> editableEnums;

  // The sound's clip at its own volume.
  void PlaySoundFX(eSounds sound) const;
  // The sound's clip with `audioPitch` as its volume scale (the source's pitch is not changed).
  void PlaySoundFX(eSounds sound, float audioPitch) const;
  // A given clip with `audioPitch` as its volume scale.
  void PlaySoundFXCustom(std::string_view clip, float audioPitch) const;

  // Authoring: fills editableEnums with every sound name when it is empty.
  void OnValidate();

 private:
  void Play(std::string_view clip, float volume) const;
};

}  // namespace game
