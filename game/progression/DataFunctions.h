#pragma once

#include <string>
#include <vector>

#include "game/progression/UpgradeRequirements.h"

namespace game {

class UpgradeProperty;

// The next-level views of a property that the upgrade sheets expose. The views evaluate at
// CurrentLevel + 1 without checking the maximum, and every value they compute uses the
// subtractor 1 and the floor 0.2 (not the property's own).
class DataFunctions {
 public:
  static bool IsPropertyMaxLevel(const UpgradeProperty& property);
  // The next level's value, rounded half to even.
  static float NextPropertyLevel(const UpgradeProperty& property);
  // The next level's value, not rounded first, as text in `format`.
  static std::string NextPropertyLevelRounded(const UpgradeProperty& property, const std::string& format);
  // The next level's value, neither rounded nor formatted (the format is ignored).
  static float NextPropertyLevelRoundedFloat(const UpgradeProperty& property, const std::string& format);
  // The next level's cost, rounded half to even.
  static float NextPropertyCost(const UpgradeProperty& property);
  static std::string NextPropertyCostRounded(const UpgradeProperty& property, const std::string& format);
  // 1 at the maximum or when the next level is no better; else this value ÷ the next one.
  static float GetPercentToNextLevel(const UpgradeProperty& property);
  // The value at min(CurrentLevel + levels, MaxLevel).
  static float CalculateMultipleLevels(const UpgradeProperty& property, int levels);
  static float CalculateTotalCostToLevel(const UpgradeProperty& property, int targetLevel);
  static int CalculateMaxLevelForBudget(const UpgradeProperty& property, float budget);
  // Whether any special level requirement matches CurrentLevel.
  static bool DoesLevelRequireSpecialResources(const UpgradeProperty& property);
  // Every resource entry of every matching requirement, in order, unmerged (scaled amounts
  // scaled at CurrentLevel).
  static std::vector<SpecialLevelsResourcesNeeded> GetResourcesNeededForLevel(const UpgradeProperty& property);
};

}  // namespace game
