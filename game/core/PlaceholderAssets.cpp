/*
 * Keeps perk usage counts and talent unlock flags in the preferences store, keyed by a prefix plus
 * the perk's or talent's name. Renaming one therefore leaves its saved value behind under the old
 * key.
 */
#include "game/core/PlaceholderAssets.h"

#include "engine/storage/KeyValueStore.h"

namespace game {

int PerksData::GetCurrentUsage(PerkType type) const {
  return engine::Prefs::Store().GetInt(std::string(UsageKey) + EnumName(type), 0);
}

void PerksData::RemovePerkUsage(PerkType type, int n) const {
  const int count = GetCurrentUsage(type) - n;
  engine::Prefs::Store().SetInt(std::string(UsageKey) + EnumName(type), count < 0 ? 0 : count);
}

bool TalentData::isUnlocked() const { return engine::Prefs::Store().GetInt(std::string(UnlockKey) + name, 0) == 1; }

void TalentData::setUnlocked(bool value) const {
  engine::Prefs::Store().SetInt(std::string(UnlockKey) + name, value ? 1 : 0);
}

}  // namespace game
