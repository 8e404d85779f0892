/*
 * Turns one authored object into an UpgradeProperty and reports what it cannot accept at the field
 * concerned. LoadUpgradeProperty first checks the member names, then copies the fields in groups
 * (identity and levels, value formula, cost formula, special levels, dependencies), and last
 * checks rules that span several fields. Those last checks need the filled property, because they
 * look at fallback values as well as authored ones. The scalar and enum readers share one
 * convention: the target's present content is the fallback for an absent key.
 */
#include "game/progression/UpgradeContent.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/content/Field.h"
#include "game/core/Guid.h"
#include "game/progression/UpgradeProperty.h"

namespace game {

namespace {

using engine::content::Field;

// A field read in LoadUpgradeProperty has to be listed here too, or authoring it is reported as
// unknown. "_comment" is accepted and then ignored. Keys inside nested objects are not compared
// with this list.
constexpr std::string_view kKnownFields[] = {
    "Title", "LocalizationKey", "uniqueID", "icon", "defaultLevel", "defaultMaxLevel", "doesRequiredLevel",
    "LevelRequired", "marketLevel", "hasCooldown", "cooldownTimeInSeconds", "valueFormulaType", "initialValue",
    "valueAdditioner", "valueSubtractor", "minValueRequired", "valueMultiplier", "logBase", "midpoint", "steepness",
    "maxValue", "X3", "X2", "X1", "A", "valueFormulaTypeCustom", "valuesListByMarketLevel", "costFormulaType",
    "initialCost", "costMultiplier", "nonLinearCostMultiplier", "firstLevelsCosts", "costAdditioner", "costLogBase",
    "costMidpoint", "costSteepness", "costMaxValue", "cX3", "cX2", "cX1", "cA", "costFormulaTypeCustom",
    "costsListByMarketLevel", "resourceTypeNeeded", "specialLevels", "hasDependencies", "requiredUpgrades",
    "_comment"};

// Unlike the scalar readers, this yields an empty list for an absent key, so a previous list is
// not kept.
std::vector<int> OptionalInts(const Field& f, std::string_view key) {
  return f.Has(key) ? f[key].Ints() : std::vector<int>{};
}

// Passing out as its own fallback is what preserves the default: with defaultMaxLevel at 10 and no
// such key, ReadInt writes 10 back.
void ReadFloat(const Field& f, std::string_view key, float& out) { out = f.Float(key, out); }
void ReadInt(const Field& f, std::string_view key, int& out) { out = f.Int(key, out); }
void ReadBool(const Field& f, std::string_view key, bool& out) { out = f.Bool(key, out); }

template <class E>
void ReadEnum(const Field& f, std::string_view key, E& out) {
  if (f.Has(key)) out = f[key].Enum(EnumTraits<E>::names, out);
}

// Keeps one entry per authored row, even an empty one, so later rows keep their index. {"value":
// [3, 5]} and [3, 5] give the same row; an object without "value" gives an empty one.
std::vector<UpgradeProperty::ValueField> ReadRows(const Field& f) {
  std::vector<UpgradeProperty::ValueField> rows;
  for (const Field& row : f.Items()) {
    UpgradeProperty::ValueField v;
    // A row is either {"value": [...]} or the list itself.
    v.value = row.IsObject() ? (row.Has("value") ? row["value"].Floats() : std::vector<float>{}) : row.Floats();
    rows.push_back(std::move(v));
  }
  return rows;
}

// Runs for the value side and the cost side with their own key names. The error goes to the
// offending field if it was authored and otherwise to the formula type, for instance when X2 is
// left out of a StepFunction and stays 0.
void CheckFormula(const Field& f, FormulaType type, const char* typeKey, const char* stepKey, const char* baseKey,
                  float step, float base) {
  if (type == FormulaType::StepFunction && step == 0.0f) {
    (f.Has(stepKey) ? f[stepKey] : f[typeKey]).Error(std::string("a StepFunction needs a step width (") + stepKey +
                                                     ") other than 0");
  }
  // Base 1 is refused because its logarithm is 0, which a change of base would divide by. A new
  // property's base of 10 passes without being authored.
  if (type == FormulaType::Logarithmic && (base <= 0.0f || base == 1.0f)) {
    (f.Has(baseKey) ? f[baseKey] : f[typeKey]).Error(std::string("a Logarithmic formula needs a base (") + baseKey +
                                                     ") above 0 and other than 1");
  }
}

}  // namespace

void LoadUpgradeProperty(const Field& f, UpgradeProperty& p) {
  if (!f.IsObject()) {
    f.Error(f.Exists() ? "expected an object" : "missing upgrade property");
    return;
  }
  for (const auto& [key, child] : f.Members()) {
    if (std::find(std::begin(kKnownFields), std::end(kKnownFields), key) == std::end(kKnownFields))
      child.Error("unknown field \"" + key + "\"");
  }
  p.Title = f.String("Title", p.Title);
  p.LocalizationKey = f.String("LocalizationKey", p.LocalizationKey);
  p.uniqueID = f["uniqueID"].String();
  // A value that is not a string skips this test, so it does not get a second message about its
  // form.
  if (f["uniqueID"].IsString() && !IsGuid(p.uniqueID))
    f["uniqueID"].Error("expected a GUID such as \"0f8fad5b-d9cb-469f-a165-70867728950e\" (is \"" + p.uniqueID + "\")");
  p.icon = f.String("icon", p.icon);
  ReadInt(f, "defaultLevel", p.defaultLevel);
  ReadInt(f, "defaultMaxLevel", p.defaultMaxLevel);
  ReadBool(f, "doesRequiredLevel", p.doesRequiredLevel);
  ReadInt(f, "LevelRequired", p.LevelRequired);
  ReadFloat(f, "marketLevel", p.marketLevel);
  ReadBool(f, "hasCooldown", p.hasCooldown);
  ReadFloat(f, "cooldownTimeInSeconds", p.cooldownTimeInSeconds);

  ReadEnum(f, "valueFormulaType", p.valueFormulaType);
  ReadFloat(f, "initialValue", p.initialValue);
  ReadFloat(f, "valueAdditioner", p.valueAdditioner);
  ReadFloat(f, "valueSubtractor", p.valueSubtractor);
  ReadFloat(f, "minValueRequired", p.minValueRequired);
  ReadFloat(f, "valueMultiplier", p.valueMultiplier);
  ReadFloat(f, "logBase", p.logBase);
  ReadFloat(f, "midpoint", p.midpoint);
  ReadFloat(f, "steepness", p.steepness);
  ReadFloat(f, "maxValue", p.maxValue);
  ReadFloat(f, "X3", p.X3);
  ReadFloat(f, "X2", p.X2);
  ReadFloat(f, "X1", p.X1);
  ReadFloat(f, "A", p.A);
  ReadEnum(f, "valueFormulaTypeCustom", p.valueFormulaTypeCustom);
  p.valuesListByMarketLevel = ReadRows(f["valuesListByMarketLevel"]);

  ReadEnum(f, "costFormulaType", p.costFormulaType);
  ReadFloat(f, "initialCost", p.initialCost);
  ReadFloat(f, "costMultiplier", p.costMultiplier);
  ReadBool(f, "nonLinearCostMultiplier", p.nonLinearCostMultiplier);
  p.firstLevelsCosts = OptionalInts(f, "firstLevelsCosts");
  ReadFloat(f, "costAdditioner", p.costAdditioner);
  ReadFloat(f, "costLogBase", p.costLogBase);
  ReadFloat(f, "costMidpoint", p.costMidpoint);
  ReadFloat(f, "costSteepness", p.costSteepness);
  ReadFloat(f, "costMaxValue", p.costMaxValue);
  ReadFloat(f, "cX3", p.cX3);
  ReadFloat(f, "cX2", p.cX2);
  ReadFloat(f, "cX1", p.cX1);
  ReadFloat(f, "cA", p.cA);
  ReadEnum(f, "costFormulaTypeCustom", p.costFormulaTypeCustom);
  p.costsListByMarketLevel = ReadRows(f["costsListByMarketLevel"]);

  ReadEnum(f, "resourceTypeNeeded", p.resourceTypeNeeded);

  // Emptied first so that loading into a property already in use replaces the old entries instead
  // of adding to them.
  p.specialLevels.clear();
  for (const Field& s : f["specialLevels"].Items()) {
    // A fresh requirement for each entry, so an absent key takes the type's default and not the
    // previous entry's value.
    SpecialLevelRequirement r;
    ReadEnum(s, "RequirementType", r.RequirementType);
    r.SpecificLevels = OptionalInts(s, "SpecificLevels");
    for (const Field& range : s["LevelRanges"].Items()) {
      LevelRange lr;
      lr.From = range["From"].Int();
      lr.To = range["To"].Int();
      // Both ends may be equal: 5 to 5 passes, 6 to 5 is reported.
      range.Require(lr.From <= lr.To, "From must not be above To");
      r.LevelRanges.push_back(lr);
    }
    ReadInt(s, "LevelAfter", r.LevelAfter);
    ReadInt(s, "ModuloValue", r.ModuloValue);
    for (const Field& n : s["resourcesNeeded"].Items()) {
      SpecialLevelsResourcesNeeded need;
      ReadEnum(n, "ressourceType", need.ressourceType);
      ReadFloat(n, "ressourceAmount", need.ressourceAmount);
      ReadBool(n, "scaleWithLevel", need.scaleWithLevel);
      ReadFloat(n, "scaleFactor", need.scaleFactor);
      r.resourcesNeeded.push_back(need);
    }
    p.specialLevels.push_back(std::move(r));
  }

  ReadBool(f, "hasDependencies", p.hasDependencies);
  p.requiredUpgrades.clear();
  for (const Field& d : f["requiredUpgrades"].Items()) {
    UpgradeProperty::DependencyRequirement dep;
    dep.dependencyID = d["dependencyID"].String();
    ReadInt(d, "requiredLevel", dep.requiredLevel);
    p.requiredUpgrades.push_back(std::move(dep));
  }

  // Equal levels pass; with both at 1 an unsaved property starts at its maximum and CanBeUpgraded
  // refuses it.
  if (f.Has("defaultMaxLevel"))
    f["defaultMaxLevel"].Require(p.defaultMaxLevel >= p.defaultLevel, "must not be below defaultLevel");
  if (f.Has("cooldownTimeInSeconds")) f["cooldownTimeInSeconds"].AtLeast(0.0);
  CheckFormula(f, p.valueFormulaType, "valueFormulaType", "X2", "logBase", p.X2, p.logBase);
  CheckFormula(f, p.costFormulaType, "costFormulaType", "cX2", "costLogBase", p.cX2, p.costLogBase);
}

}  // namespace game
