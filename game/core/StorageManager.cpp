#include "game/core/StorageManager.h"

#include "engine/audio/AudioBackend.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

bool StorageManager::SoundOn() { return engine::Prefs::Store().GetInt(kSoundKey, 1) == 1; }
void StorageManager::SetSoundOn(bool value) {
  engine::Prefs::Store().SetInt(kSoundKey, value ? 1 : 0);
  engine::Audio::SetMuted(!value);
}

void StorageManager::OnAwakeEvent() { engine::Audio::SetMuted(!SoundOn()); }
bool StorageManager::HapticsOn() { return engine::Prefs::Store().GetInt(kHapticsKey, 1) == 1; }
void StorageManager::SetHapticsOn(bool value) { engine::Prefs::Store().SetInt(kHapticsKey, value ? 1 : 0); }

}  // namespace game
