#include "game/core/StorageManager.h"

#include "engine/audio/AudioBackend.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

namespace {
// A missing key reads as on; any stored value but 1 (one that can't be read included) as off.
bool Switch(const char* key) {
  const engine::KeyValueStore& store = engine::Prefs::Store();
  return !store.HasKey(key) || store.GetInt(key, 0) == 1;
}
}  // namespace

bool StorageManager::SoundOn() { return Switch(kSoundKey); }
void StorageManager::SetSoundOn(bool value) {
  engine::Prefs::Store().SetInt(kSoundKey, value ? 1 : 0);
  engine::Audio::SetMuted(!value);
}

void StorageManager::OnAwakeEvent() { engine::Audio::SetMuted(!SoundOn()); }
bool StorageManager::HapticsOn() { return Switch(kHapticsKey); }
void StorageManager::SetHapticsOn(bool value) { engine::Prefs::Store().SetInt(kHapticsKey, value ? 1 : 0); }

}  // namespace game
