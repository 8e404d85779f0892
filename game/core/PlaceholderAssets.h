#pragma once

// Slots of the data registry whose assets belong to subsystems that are not built yet. Each type
// holds only what the registry and the run reset need; the owning subsystem replaces its
// placeholder here with the full definition (and its loader) when it lands:
//   TalentData / TalentsData (talent catalogue). The node-flow levels (LevelData, eLevel) live in
//   game/level, the perk catalogue (PerksData) in game/perks.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/EnumNames.h"
#include "game/level/LevelData.h"  // the node-flow levels (LevelData, eLevel)
#include "game/perks/PerksData.h"  // the perk catalogue, reached through the registry

namespace game {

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
