/*
 * Connects the authored fields of a stat to the pure formulas and to the saved preferences.
 * Levels, the unlocked flag and the upgrade time are read from the store on each call and written
 * straight to it, which is why the setters can be const. A value or cost query copies the fields
 * into a formula struct and evaluates it with the stored maximum level. TryUpgrade passes through
 * CanBeUpgraded before it writes.
 */
#include "game/progression/UpgradeProperty.h"

#include <cmath>

#include "engine/storage/KeyValueStore.h"
#include "game/core/AppClock.h"
#include "game/core/Guid.h"
#include "game/core/UITools.h"

namespace game {

namespace {
engine::KeyValueStore& Store() { return engine::Prefs::Store(); }

std::vector<std::vector<float>> Rows(const std::vector<UpgradeProperty::ValueField>& fields) {
  std::vector<std::vector<float>> rows;
  rows.reserve(fields.size());
  for (const auto& f : fields) rows.push_back(f.value);
  return rows;
}
}  // namespace

// Looks the other property up by its saved key alone, without its object, so the text has to match
// KeyPrefix() plus the suffix that CurrentLevel uses.
bool UpgradeProperty::DependencyRequirement::IsSatisfied() const {
  return Store().GetInt("UpgradeProperty_" + dependencyID + "_CurrentLevel", 0) >= requiredLevel;
}

// An unsaved property reads as its authored default, and changing uniqueID moves it to other keys.
// Two objects with the same uniqueID share one level.
int UpgradeProperty::CurrentLevel() const { return Store().GetInt(KeyPrefix() + "_CurrentLevel", defaultLevel); }
void UpgradeProperty::SetCurrentLevel(int value) const { Store().SetInt(KeyPrefix() + "_CurrentLevel", value); }
int UpgradeProperty::MaxLevel() const { return Store().GetInt(KeyPrefix() + "_MaxLevel", defaultMaxLevel); }
void UpgradeProperty::SetMaxLevel(int value) const { Store().SetInt(KeyPrefix() + "_MaxLevel", value); }
bool UpgradeProperty::IsUnlocked() const { return Store().GetInt(KeyPrefix() + "_Unlocked", 0) == 1; }
void UpgradeProperty::SetIsUnlocked(bool value) const { Store().SetInt(KeyPrefix() + "_Unlocked", value ? 1 : 0); }
float UpgradeProperty::LastUpgradeTime() const { return Store().GetFloat(KeyPrefix() + "_LastUpgradeTime", 0.0f); }
void UpgradeProperty::SetLastUpgradeTime(float value) const {
  Store().SetFloat(KeyPrefix() + "_LastUpgradeTime", value);
}

ValueFormulaFields UpgradeProperty::ValueFields() const {
  ValueFormulaFields f;
  f.formulaType = valueFormulaType;
  f.formulaTypeCustom = valueFormulaTypeCustom;
  f.initialValue = initialValue;
  f.valueMultiplier = valueMultiplier;
  f.valueAdditioner = valueAdditioner;
  f.X3 = X3;
  f.X2 = X2;
  f.X1 = X1;
  f.A = A;
  f.defaultLevel = defaultLevel;
  // The fraction stays here: a marketLevel of 2.5 gives tier 2.5, while CostFields gives 2.
  f.tier = marketLevel;
  f.logBase = logBase;
  f.midpoint = midpoint;
  f.steepness = steepness;
  f.maxValue = maxValue;
  f.valuesListByMarketLevel = Rows(valuesListByMarketLevel);
  return f;
}

CostFormulaFields UpgradeProperty::CostFields() const {
  CostFormulaFields f;
  f.formulaType = costFormulaType;
  f.formulaTypeCustom = costFormulaTypeCustom;
  f.nonLinearCostMultiplier = nonLinearCostMultiplier;
  f.firstLevelsValues = firstLevelsCosts;
  f.initialValue = initialCost;
  f.valueMultiplier = costMultiplier;
  f.valueAdditioner = costAdditioner;
  f.X3 = cX3;
  f.X2 = cX2;
  f.X1 = cX1;
  f.A = cA;
  f.defaultLevel = defaultLevel;
  f.tier = static_cast<int>(marketLevel);  // truncated toward zero
  f.logBase = costLogBase;
  f.midpoint = costMidpoint;
  f.steepness = costSteepness;
  f.maxValue = costMaxValue;
  f.costsListByMarketLevel = Rows(costsListByMarketLevel);
  return f;
}

float UpgradeProperty::ValueAt(int level, float subtractor, float floor) const {
  return FormulaCalculator::CalculateValue(ValueFields(), level, MaxLevel(), subtractor, floor);
}

float UpgradeProperty::currentValue() const { return ValueAt(CurrentLevel(), valueSubtractor, minValueRequired); }

float UpgradeProperty::upgradeCost() const { return GetCostAtLevel(CurrentLevel()); }

float UpgradeProperty::GetValueAtLevel(int level) const { return ValueAt(level, 1.0f, 0.2f); }

float UpgradeProperty::GetCostAtLevel(int level) const {
  return FormulaCalculator::CalculateCost(CostFields(), level, MaxLevel());
}

// With the last upgrade at 100, a cooldown of 30 and a clock of 110 this gives 20; at 140 the
// difference is -10 and becomes 0. The exact 0 matters, since CanBeUpgraded compares with it.
float UpgradeProperty::CooldownRemaining() const {
  const float remaining = LastUpgradeTime() + cooldownTimeInSeconds - static_cast<float>(AppClock::RealtimeSinceStartup());
  return remaining > 0.0f ? remaining : 0.0f;
}

bool UpgradeProperty::CanBeUpgraded() const {
  if (CurrentLevel() >= MaxLevel()) return false;
  if (hasCooldown && CooldownRemaining() != 0.0f) return false;
  if (hasDependencies) {
    for (const DependencyRequirement& d : requiredUpgrades) {
      if (!d.IsSatisfied()) return false;
    }
  }
  return true;
}

bool UpgradeProperty::TryUpgrade() const {
  if (!CanBeUpgraded()) return false;
  SetCurrentLevel(CurrentLevel() + 1);
  // The time is taken only after a successful check, so a refused attempt does not restart the
  // cooldown.
  if (hasCooldown) SetLastUpgradeTime(static_cast<float>(AppClock::RealtimeSinceStartup()));
  return true;
}

std::string UpgradeProperty::GetFormattedValue(const std::string& format) const {
  return UITools::ConvertValue(currentValue(), format, "F0");
}

// An existing id is kept, because replacing it would cut the property off from its saved level.
void UpgradeProperty::GenerateUniqueId() {
  if (uniqueID.empty()) uniqueID = NewGuid();
}

// Clearing lets the next GenerateUniqueId create a new id; entries saved under the old one are not
// removed here.
void UpgradeProperty::ResetUniqueId() {
  if (!uniqueID.empty()) uniqueID.clear();
}

}  // namespace game
