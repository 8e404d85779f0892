#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/StaticEvent.h"
#include "game/perks/PerkData.h"
#include "game/perks/PerkOfferSettings.h"
#include "game/perks/PerkType.h"

namespace engine::content {
class Field;
}

namespace game {

// The perk catalogue (content/perks.json): one record per perk in authored order, the card
// backgrounds per rarity, and how perks are offered (card draws, checkpoint deals). The chests'
// sections of the file are the chests' own (PerkContent).
//
// Every lookup by PerkType goes through the first record whose name is the member's name; a perk
// without such a record is not available, has 0 uses and count 0, and its look and sound are
// the defaults. The operations only touch the saved counts, so they work on a const catalogue.
class PerksData {
 public:
  static constexpr std::string_view UsageKey = PerkData::UsageKey;

  std::vector<PerkData> allPerks;
  std::string commonPerkBackgroundImage;
  std::string finePerkBackgroundImage;
  std::string rarePerkBackgroundImage;
  std::string epicPerkBackgroundImage;
  std::string legendaryPerkBackgroundImage;

  PerkOfferSettings offers;
  CheckPointDealSettings checkpoint;

  static inline engine::StaticEvent<PerkType> OnPerkActivated;
  static inline engine::StaticEvent<PerkType> OnPerkUnlocked;

  // Reads the catalogue; every problem goes to the field's diagnostics.
  void Load(const engine::content::Field& root);

  const PerkData* Find(PerkType type) const;
  int GetPerkIndexFromType(PerkType type) const;

  void AddPerkUsage(PerkType type, int n) const;
  void RemovePerkUsage(PerkType type, int n) const;
  void SetPerkUsage(PerkType type, int n) const;
  void SetPerkUnlocked(PerkType type, bool unlocked) const;
  bool UnlockPerk(PerkType type) const;

  bool IsPerkAvailable(PerkType type) const;
  bool IsPerkUnlocked(PerkType type) const;
  int GetRemainingUses(PerkType type) const;
  int GetCurrentUsage(PerkType type) const;
  PerkRarity GetPerkRarity(PerkType type) const;
  PerkTargetType GetPerkTargetType(PerkType type) const;
  eSounds GetPerkSoundFX(PerkType type) const;
  std::string GetPerkIcon(PerkType type) const;

  // The count rises by one when the perk can be taken; then OnPerkActivated is raised.
  bool ActivatePerk(PerkType type) const;
  // Every listed perk is available with at least the listed number of uses left.
  bool CheckMultiplePerksAvailable(const std::map<PerkType, int>& perks) const;

  // The member named by the record, BetterShoes when there is none.
  static PerkType GetPerkType(const PerkData* perk);
  const PerkData* FindPerkByName(std::string_view name) const;

  const std::vector<PerkData>& GetAllPerks() const { return allPerks; }
  std::vector<const PerkData*> GetPerksByRarity(PerkRarity rarity) const;
  std::vector<const PerkData*> GetUnlockedPerks() const;
  std::vector<const PerkData*> GetAvailablePerks() const;
  int GetPerkCountByRarity(PerkRarity rarity) const;
  int GetUnlockedPerkCountByRarity(PerkRarity rarity) const;
  // The card background of that rarity; empty for a number outside the enumeration.
  std::string GetPerkBackgroundSprite(PerkRarity rarity) const;
  void ResetAllPerkUsage() const;
};

}  // namespace game
