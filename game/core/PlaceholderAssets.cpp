#include "game/core/PlaceholderAssets.h"

#include "engine/storage/KeyValueStore.h"

namespace game {

bool TalentData::isUnlocked() const { return engine::Prefs::Store().GetInt(std::string(UnlockKey) + name, 0) == 1; }

int PerksData::GetCurrentUsage(PerkType type) const {
  if (!IsEnumMember(type)) return 0;
  return engine::Prefs::Store().GetInt(std::string(UsageKey) + EnumName(type), 0);
}

void TalentData::setUnlocked(bool value) const {
  engine::Prefs::Store().SetInt(std::string(UnlockKey) + name, value ? 1 : 0);
}

}  // namespace game
