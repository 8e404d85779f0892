/*
 * Asks the storage manager at each request whether haptics are on before playing.
 */
#include "game/services/HapticManager.h"

#include "game/core/StorageManager.h"

namespace game {

void HapticManager::Haptic(engine::HapticKind kind) {
  if (StorageManager::HapticsOn()) engine::Haptics::Play(kind);
}

}  // namespace game
