#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/perks/PerkRarity.h"
#include "game/perks/TalentData.h"
#include "game/perks/TalentDrawSettings.h"
#include "game/perks/TalentType.h"
#include "game/services/eSounds.h"
#include "game/ui/ITalentCatalogue.h"

namespace engine::content {
class Field;
}

namespace game {

// The talent catalogue (content/talents.json): one record per talent in authored order, the card
// backgrounds per rarity and how a talent is drawn. Every lookup by TalentType goes through the
// first record whose name is the member's name; a talent without such a record is locked, and
// its look and sound are the defaults. The operations only touch the saved flags, so they work
// on a const catalogue.
class TalentsData : public ITalentCatalogue {
 public:
  std::vector<TalentData> allPerks;
  std::string commonPerkBackgroundImage;
  std::string finePerkBackgroundImage;
  std::string rarePerkBackgroundImage;
  std::string epicPerkBackgroundImage;
  std::string legendaryPerkBackgroundImage;

  TalentDrawSettings draw;

  // Reads the catalogue; every problem goes to the field's diagnostics.
  void Load(const engine::content::Field& root);

  const TalentData* Find(TalentType type) const;
  int GetPerkIndexFromType(TalentType type) const;
  void SetTalentUnlocked(TalentType type, bool unlocked) const;
  // False when there is no record.
  bool UnlockTalent(TalentType type) const;
  bool IsTalentUnlocked(TalentType type) const;
  std::string GetPerkIcon(TalentType type) const;
  eSounds GetPerkSoundFX(TalentType type) const;
  PerkRarity GetPerkRarity(TalentType type) const;
  // The member named by the record; Health when the name is no member or there is no record.
  static TalentType GetTalentType(const TalentData* talent);

  const std::vector<TalentData>& GetAllTalents() const { return allPerks; }
  // True also for an empty catalogue.
  bool AreAllTalentUnlocked() const override;
  std::vector<const TalentData*> GetTalentsByRarity(PerkRarity rarity) const;
  std::vector<const TalentData*> GetUnlockedTalents() const;
  // The card background of that rarity; empty for a number outside the enumeration.
  std::string GetPerkBackgroundSprite(PerkRarity rarity) const;
  const TalentData* FindPerkByName(std::string_view name) const;
};

}  // namespace game
