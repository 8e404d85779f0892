#pragma once

#include "engine/event/StaticEvent.h"
#include "game/core/DataManager.h"
#include "game/core/PlaceholderAssets.h"
#include "game/core/Singleton.h"
#include "game/perks/PerkType.h"

namespace game {

// Turns chosen perks into their effects and takes them back.
//
// Placeholder: only the removal that the character's health calls when its armor is used up,
// and only its bookkeeping (the saved count falls by one, OnPerkRemoved is raised); undoing the
// perk's effect comes with the perk subsystem, which replaces this class.
class PerkManager : public Singleton<PerkManager> {
 public:
  static inline engine::StaticEvent<PerkType> OnPerkRemoved;

  void RemovePerk(PerkType type) {
    const PerksData* perks = DataManager::GetPerksData();
    if (!perks || perks->GetCurrentUsage(type) <= 0) return;
    perks->RemovePerkUsage(type, 1);
    OnPerkRemoved.Raise(type);
  }
};

}  // namespace game
