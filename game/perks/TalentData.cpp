/*
 * Keeps a talent's unlocked flag in the preferences store, where only the value 1 means unlocked.
 */
#include "game/perks/TalentData.h"

#include "engine/storage/KeyValueStore.h"

namespace game {

bool TalentData::isUnlocked() const { return engine::Prefs::Store().GetInt(UnlockKeyName(), 0) == 1; }

void TalentData::setUnlocked(bool value) const { engine::Prefs::Store().SetInt(UnlockKeyName(), value ? 1 : 0); }

}  // namespace game
