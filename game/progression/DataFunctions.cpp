/*
 * Answers questions about one upgrade property: what its next level gives and costs, how far a
 * budget reaches, and which resources the present level asks for. Each answer is computed afresh
 * from the property passed in, through its level, value and cost lookups. Nothing is stored here
 * or written back, so these calls can come in any order.
 */
#include "game/progression/DataFunctions.h"

#include <algorithm>

#include "game/core/CustomMaths.h"
#include "game/core/NumberFormat.h"
#include "game/progression/UpgradeProperty.h"

namespace game {

namespace {
float NextValue(const UpgradeProperty& p) { return p.GetValueAtLevel(p.CurrentLevel() + 1); }
float NextCost(const UpgradeProperty& p) { return p.GetCostAtLevel(p.CurrentLevel() + 1); }
float RoundEven(float v) { return static_cast<float>(CustomMaths::RoundHalfEven(static_cast<double>(v))); }
}  // namespace

bool DataFunctions::IsPropertyMaxLevel(const UpgradeProperty& property) {
  return property.CurrentLevel() >= property.MaxLevel();
}

float DataFunctions::NextPropertyLevel(const UpgradeProperty& property) { return RoundEven(NextValue(property)); }

std::string DataFunctions::NextPropertyLevelRounded(const UpgradeProperty& property, const std::string& format) {
  return FormatNumber(NextValue(property), format);
}

float DataFunctions::NextPropertyLevelRoundedFloat(const UpgradeProperty& property, const std::string& format) {
  (void)format;
  return NextValue(property);
}

float DataFunctions::NextPropertyCost(const UpgradeProperty& property) { return RoundEven(NextCost(property)); }

std::string DataFunctions::NextPropertyCostRounded(const UpgradeProperty& property, const std::string& format) {
  return FormatNumber(NextCost(property), format);
}

float DataFunctions::GetPercentToNextLevel(const UpgradeProperty& property) {
  const int current = property.CurrentLevel();
  if (current >= property.MaxLevel()) return 1.0f;
  const float now = property.GetValueAtLevel(current);
  const float next = property.GetValueAtLevel(current + 1);
  // A flat or falling curve counts as complete, which also keeps 0 / 0 out of the division. With
  // 40 now and 50 next the result is 0.8.
  if (next - now <= 0.0f) return 1.0f;
  return now / next;
}

float DataFunctions::CalculateMultipleLevels(const UpgradeProperty& property, int levels) {
  return property.GetValueAtLevel(std::min(property.CurrentLevel() + levels, property.MaxLevel()));
}

// The level already held is not charged: from level 3 to 5 this adds the costs of 4 and 5. The
// target is not capped at MaxLevel.
float DataFunctions::CalculateTotalCostToLevel(const UpgradeProperty& property, int targetLevel) {
  const int start = property.CurrentLevel();
  if (start >= targetLevel) return 0.0f;
  float total = 0.0f;
  for (int level = start + 1; level <= targetLevel; ++level) total += property.GetCostAtLevel(level);
  return total;
}

// Buys levels one by one from a local budget. With 250 to spend and costs of 100, 120 and 150 it
// gains two levels; a cost equal to what is left is still paid.
int DataFunctions::CalculateMaxLevelForBudget(const UpgradeProperty& property, float budget) {
  int level = property.CurrentLevel();
  const int maxLevel = property.MaxLevel();
  while (level < maxLevel) {
    const float c = property.GetCostAtLevel(level + 1);
    if (budget < c) break;
    budget -= c;
    ++level;
  }
  return level;
}

bool DataFunctions::DoesLevelRequireSpecialResources(const UpgradeProperty& property) {
  const int level = property.CurrentLevel();
  return std::any_of(property.specialLevels.begin(), property.specialLevels.end(),
                     [level](const SpecialLevelRequirement& r) { return r.Matches(level); });
}

std::vector<SpecialLevelsResourcesNeeded> DataFunctions::GetResourcesNeededForLevel(const UpgradeProperty& property) {
  const int level = property.CurrentLevel();
  std::vector<SpecialLevelsResourcesNeeded> out;
  for (const SpecialLevelRequirement& r : property.specialLevels) {
    if (!r.Matches(level)) continue;
    // Each entry is taken by value, so scaling the amount leaves the property's own requirement
    // unchanged for the next call.
    for (SpecialLevelsResourcesNeeded need : r.resourcesNeeded) {
      if (need.scaleWithLevel) need.ressourceAmount = need.GetScaledAmount(level);
      out.push_back(need);
    }
  }
  return out;
}

}  // namespace game
