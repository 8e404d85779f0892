#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "game/perks/PerkRarity.h"
#include "game/services/eSounds.h"

namespace game {

// One talent of the catalogue. `name` is exactly the name of its TalentType member: lookups by
// type and the saved key use it. Whether it is unlocked lives in the saved values, under
// "TalentUnlocked_<name>" (int, 1 = unlocked, locked when never written); the run reset keeps
// that key, so a bought talent stays bought. The operations only read and write the key, so they
// work on a const record.
class TalentData {
 public:
  static constexpr std::string_view UnlockKey = "TalentUnlocked_";

  TalentData() = default;
  // A record of that talent with the default look.
  explicit TalentData(std::string talentName) : name(std::move(talentName)) {}

  std::string name;
  std::string icon;  // sprite name
  std::string description;
  PerkRarity rarity = PerkRarity::Common;
  eSounds activationSoundFX = eSounds::Collectible2;

  bool isUnlocked() const;
  void setUnlocked(bool value) const;
  std::string UnlockKeyName() const { return std::string(UnlockKey) + name; }
};

}  // namespace game
