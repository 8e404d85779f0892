/*
 * Tests a level against the single rule a requirement holds: a listed level, a range, a threshold
 * or a multiple.
 */
#include "game/progression/UpgradeRequirements.h"

#include <algorithm>

namespace game {

bool SpecialLevelRequirement::Matches(int level) const {
  switch (RequirementType) {
    case game::RequirementType::SpecificLevel:
      return std::find(SpecificLevels.begin(), SpecificLevels.end(), level) != SpecificLevels.end();
    case game::RequirementType::LevelRange:
      return std::any_of(LevelRanges.begin(), LevelRanges.end(),
                         [level](const LevelRange& r) { return r.From <= level && level <= r.To; });
    case game::RequirementType::LevelAfter: return LevelAfter < level;
    // Testing the divisor first keeps zero out of the remainder; with 5, levels 5 and 10 match.
    case game::RequirementType::LevelModulo: return ModuloValue > 0 && level % ModuloValue == 0;
  }
  return false;
}

}  // namespace game
