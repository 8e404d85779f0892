/*
 * Maps a sound to its clip in the table and hands it to the audio source, with the sound setting
 * checked first by each public play method. The private Play does not check the setting and does
 * nothing without a source.
 */
#include "game/services/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "game/core/StorageManager.h"

namespace game {

void SoundManager::Play(std::string_view clip, float volume) const {
  if (engine::AudioSource* source = MusicSource.Get()) source->PlayOneShot(clip, volume);
}

void SoundManager::PlaySoundFX(eSounds sound) const {
  if (!StorageManager::SoundOn()) return;
  if (const SoundData* row = SoundEffects.Find(sound)) Play(row->AudioClip, row->Volume);
}

void SoundManager::PlaySoundFX(eSounds sound, float audioPitch) const {
  if (!StorageManager::SoundOn()) return;
  if (const SoundData* row = SoundEffects.Find(sound)) Play(row->AudioClip, audioPitch);
}

void SoundManager::PlaySoundFXCustom(std::string_view clip, float audioPitch) const {
  if (!StorageManager::SoundOn()) return;
  Play(clip, audioPitch);
}

void SoundManager::OnValidate() {
  // A list that already has entries is left as it is.
  if (!editableEnums.empty()) return;
  for (std::string_view name : EnumTraits<eSounds>::names) editableEnums.emplace_back(name);
}

}  // namespace game
