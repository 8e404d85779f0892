#pragma once

#include <string>
#include <string_view>

#include "game/perks/PerkRarity.h"
#include "game/perks/PerkUsageType.h"
#include "game/services/eSounds.h"

namespace game {

// One perk of the catalogue. `name` is exactly the name of its PerkType member: the catalogue
// finds a perk's record by it and its saved keys are built from it. How often the perk has been
// taken in this run and whether it is unlocked live in the saved values:
//   "PerkUsage_<name>"     int, 0 when never written
//   "PerkUnlocked_<name>"  int, unlocked only when exactly 1; a perk never written is unlocked
// The operations only read and write those keys, so they work on a const record.
class PerkData {
 public:
  static constexpr std::string_view UsageKey = "PerkUsage_";
  static constexpr std::string_view UnlockKey = "PerkUnlocked_";

  std::string icon;  // sprite name
  std::string name;
  std::string description;
  PerkRarity rarity = PerkRarity::Common;
  PerkUsageType usageType = PerkUsageType::OneTime;
  PerkTargetType taregtType = PerkTargetType::Player;
  int maxUsageCount = 1;  // the most times a Multiple perk may be taken
  eSounds activationSoundFX = eSounds::Collectible2;

  int currentUsageCount() const;
  void setCurrentUsageCount(int value) const;
  bool isUnlocked() const;
  void setUnlocked(bool value) const;

  // Unlocked and, for OneTime, never taken; for Multiple, taken fewer than maxUsageCount times.
  bool canUse() const;
  // When canUse: the count rises by one (true); otherwise nothing (false).
  bool TryUsePerk() const;
  // count = min(count + n, cap) with the cap maxUsageCount (Multiple) or 1 (OneTime).
  void AddUsage(int n) const;
  // count = max(count - n, 0).
  void RemoveUsage(int n) const;
  void SetUsage(int n) const { setCurrentUsageCount(n); }
  void ResetUsage() const { setCurrentUsageCount(0); }
  // OneTime: 1 when canUse, else 0. Multiple: max(maxUsageCount - count, 0), unlocked or not.
  int GetRemainingUses() const;

  std::string UsageKeyName() const { return std::string(UsageKey) + name; }
  std::string UnlockKeyName() const { return std::string(UnlockKey) + name; }
};

}  // namespace game
