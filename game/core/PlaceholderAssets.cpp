/*
 * Keeps a talent's unlock flag in the key-value store.
 */
#include "game/core/PlaceholderAssets.h"

#include "engine/storage/KeyValueStore.h"

namespace game {

// Only a stored 1 counts; a missing key reads as locked.
bool TalentData::isUnlocked() const { return engine::Prefs::Store().GetInt(std::string(UnlockKey) + name, 0) == 1; }

void TalentData::setUnlocked(bool value) const {
  engine::Prefs::Store().SetInt(std::string(UnlockKey) + name, value ? 1 : 0);
}

}  // namespace game
