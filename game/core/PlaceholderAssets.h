#pragma once

// Slots of the data registry whose assets belong to subsystems that are not built yet. Each type
// holds only what the registry and the run reset need; the owning subsystem replaces its
// placeholder here with the full definition (and its loader) when it lands:
//   PerksData (perk catalogue), LevelData / eLevel (node-flow levels), TalentData / TalentsData
//   (talent catalogue).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/EnumNames.h"
#include "game/perks/PerkType.h"

namespace game {

// The perk catalogue. Until it lands, only the saved usage counts that other subsystems read
// and lower ("PerkUsage_" + the perk's name, int, default 0).
class PerksData {
 public:
  static constexpr std::string_view UsageKey = "PerkUsage_";
  int GetCurrentUsage(PerkType type) const;
  // count = max(count - n, 0).
  void RemovePerkUsage(PerkType type, int n) const;
};

enum class eLevel : std::int32_t { Level1 = 0, Level2 = 1 };

template <>
struct EnumTraits<eLevel> {
  static constexpr std::array<std::string_view, 2> names{"Level1", "Level2"};
};

class LevelData {
 public:
  eLevel levelType = eLevel::Level1;
};

// One talent of the catalogue: its name (the talent type's name) and its saved unlock flag.
class TalentData {
 public:
  static constexpr std::string_view UnlockKey = "TalentUnlocked_";

  std::string name;

  bool isUnlocked() const;
  void setUnlocked(bool value) const;
};

class TalentsData {
 public:
  std::vector<TalentData> allPerks;
};

}  // namespace game
