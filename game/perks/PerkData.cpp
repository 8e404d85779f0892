/*
 * Keeps a perk's usage count and unlock flag in the preference store. Nothing is cached, so each
 * query reads the stored value, and the setters can be const.
 */
#include "game/perks/PerkData.h"

#include <algorithm>

#include "engine/storage/KeyValueStore.h"

namespace game {

int PerkData::currentUsageCount() const { return engine::Prefs::Store().GetInt(UsageKeyName(), 0); }

void PerkData::setCurrentUsageCount(int value) const { engine::Prefs::Store().SetInt(UsageKeyName(), value); }

// The default of 1 makes a perk with no stored flag unlocked.
bool PerkData::isUnlocked() const { return engine::Prefs::Store().GetInt(UnlockKeyName(), 1) == 1; }

void PerkData::setUnlocked(bool value) const { engine::Prefs::Store().SetInt(UnlockKeyName(), value ? 1 : 0); }

bool PerkData::canUse() const {
  if (!isUnlocked()) return false;
  const int count = currentUsageCount();
  return usageType == PerkUsageType::OneTime ? count == 0 : count < maxUsageCount;
}

bool PerkData::TryUsePerk() const {
  if (!canUse()) return false;
  setCurrentUsageCount(currentUsageCount() + 1);
  return true;
}

void PerkData::AddUsage(int n) const {
  // With 2 of 3 uses taken, adding 5 stores min(7, 3) = 3; a one-time perk stops at 1.
  const int cap = usageType == PerkUsageType::Multiple ? maxUsageCount : 1;
  setCurrentUsageCount(std::min(currentUsageCount() + n, cap));
}

void PerkData::RemoveUsage(int n) const { setCurrentUsageCount(std::max(currentUsageCount() - n, 0)); }

int PerkData::GetRemainingUses() const {
  if (usageType == PerkUsageType::OneTime) return canUse() ? 1 : 0;
  return std::max(maxUsageCount - currentUsageCount(), 0);
}

}  // namespace game
