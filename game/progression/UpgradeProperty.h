#pragma once

#include <string>
#include <vector>

#include "game/economy/ResourceType.h"
#include "game/progression/FormulaCalculator.h"
#include "game/progression/FormulaType.h"
#include "game/progression/UpgradeRequirements.h"

namespace game {

// One levelled stat: how its value and the price of its next level follow from its level, and
// the saved level itself. Only the levels (and the time of the last upgrade) are saved, under
// "UpgradeProperty_" + uniqueID + "_CurrentLevel" / "_MaxLevel" / "_Unlocked" /
// "_LastUpgradeTime"; the value is computed from the level on every read.
class UpgradeProperty {
 public:
  // One row of a SetOfValues formula: entry k is the value k steps above the default level.
  struct ValueField {
    std::vector<float> value;
  };
  // Another property that must reach a level first.
  struct DependencyRequirement {
    std::string dependencyID;
    int requiredLevel = 0;
    // The other property's saved level (0 when it was never saved) is at least requiredLevel.
    bool IsSatisfied() const;
  };

  std::string Title;
  std::string LocalizationKey;
  std::string uniqueID;
  std::string icon;  // sprite name
  int defaultLevel = 1;
  int defaultMaxLevel = 10;
  bool doesRequiredLevel = false;
  int LevelRequired = 1;
  float marketLevel = 0.0f;
  bool hasCooldown = false;
  float cooldownTimeInSeconds = 0.0f;

  FormulaType valueFormulaType = FormulaType::ValueAdditioner;
  float initialValue = 0.0f;
  float valueAdditioner = 0.0f;
  float valueSubtractor = 0.0f;
  float minValueRequired = 0.2f;
  float valueMultiplier = 0.0f;
  float logBase = 10.0f;
  float midpoint = 50.0f;
  float steepness = 0.1f;
  float maxValue = 100.0f;
  float X3 = 0.0f, X2 = 0.0f, X1 = 0.0f, A = 0.0f;
  FormulaTypeCustom valueFormulaTypeCustom = FormulaTypeCustom::MoveSpeed;
  std::vector<ValueField> valuesListByMarketLevel;

  FormulaType costFormulaType = FormulaType::ValueAdditioner;
  float initialCost = 0.0f;
  float costMultiplier = 0.0f;
  bool nonLinearCostMultiplier = false;
  std::vector<int> firstLevelsCosts;
  float costAdditioner = 0.0f;
  float costLogBase = 10.0f;
  float costMidpoint = 50.0f;
  float costSteepness = 0.1f;
  float costMaxValue = 1000.0f;
  float cX3 = 0.0f, cX2 = 0.0f, cX1 = 0.0f, cA = 0.0f;
  FormulaTypeCustom costFormulaTypeCustom = FormulaTypeCustom::MoveSpeed;
  std::vector<ValueField> costsListByMarketLevel;

  ResourceType resourceTypeNeeded = ResourceType::Coins;
  std::vector<SpecialLevelRequirement> specialLevels;
  bool hasDependencies = false;
  std::vector<DependencyRequirement> requiredUpgrades;

  // ---- saved state
  std::string KeyPrefix() const { return "UpgradeProperty_" + uniqueID; }
  int CurrentLevel() const;
  void SetCurrentLevel(int value) const;  // stored as given, with no bound
  int MaxLevel() const;
  void SetMaxLevel(int value) const;
  bool IsUnlocked() const;
  void SetIsUnlocked(bool value) const;
  float LastUpgradeTime() const;
  void SetLastUpgradeTime(float value) const;

  // ---- values
  float currentValue() const;  // the value at CurrentLevel with the property's own subtractor and floor
  float upgradeCost() const;   // the cost formula at CurrentLevel itself
  // The value at `level` with the subtractor 1 and the floor 0.2.
  float GetValueAtLevel(int level) const;
  // The cost formula at `level` (with the property's rows).
  float GetCostAtLevel(int level) const;
  // The value of the value formula at `level` with the given subtractor and floor.
  float ValueAt(int level, float subtractor, float floor) const;

  // ---- upgrading
  // Seconds left before the next upgrade (0 when none); counted in real time since start-up.
  float CooldownRemaining() const;
  bool CanUpgrade() const { return CooldownRemaining() == 0.0f; }
  // Below the maximum, out of cooldown, every dependency satisfied (in that order).
  bool CanBeUpgraded() const;
  // Raises the level by one when CanBeUpgraded (recording the time when there is a cooldown).
  // Paying is the caller's affair.
  bool TryUpgrade() const;

  // `currentValue` in the short number form: "F0" below 1000, else `format` with K/M/B/T/Q.
  std::string GetFormattedValue(const std::string& format) const;

  // ---- authoring
  void GenerateUniqueId();
  void ResetUniqueId();

  // The formula fields under the formulas' names.
  ValueFormulaFields ValueFields() const;
  CostFormulaFields CostFields() const;
};

}  // namespace game
