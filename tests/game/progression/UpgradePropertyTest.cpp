/*
 * Checks how an upgrade's saved level becomes a value and a cost, and when an upgrade is allowed.
 * A property object carries only its authored settings; its level, maximum, unlock flag and last
 * upgrade time live in the store owned by gametest::Services, under keys built from uniqueID. That
 * is why a test creates Services first, then sets a level and reads it back through the property's
 * own methods or the DataFunctions helpers. The additive and subtracting formulas count steps from
 * level 1, so level 3 lies two steps from the initial value.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/core/Guid.h"
#include "game/progression/DataFunctions.h"
#include "game/progression/UpgradeProperty.h"
#include "tests/game/GameTestSupport.h"

using game::DataFunctions;
using game::FormulaType;
using game::UpgradeProperty;

namespace {

// Value and cost both grow by a fixed step: with the defaults, level 3 is worth 10 + 2 × 2 = 14
// and costs 100 + 50 × 2 = 200. Properties made here share one id, so two of them in the same test
// also share one saved level. A property that needs its own state must be given another id, as
// "rows" is further down.
UpgradeProperty Additive(float initial = 10.0f, float step = 2.0f) {
  UpgradeProperty p;
  p.uniqueID = "11111111-2222-4333-8444-555555555555";
  p.valueFormulaType = FormulaType::ValueAdditioner;
  p.initialValue = initial;
  p.valueAdditioner = step;
  p.costFormulaType = FormulaType::ValueAdditioner;
  p.initialCost = 100.0f;
  p.costAdditioner = 50.0f;
  return p;
}

}  // namespace

TEST(UpgradeProperty, LevelsLiveInTheStoreUnderTheIdKeys) {
  gametest::Services services;
  UpgradeProperty p = Additive();
  p.defaultLevel = 2;
  p.defaultMaxLevel = 7;
  // Nothing is saved yet, so the authored defaults answer. They are a fallback for a missing key,
  // not a value written at the start: the same numbers return after DeleteAll, although -3 and 12
  // had been stored.
  EXPECT_EQ(p.CurrentLevel(), 2);
  EXPECT_EQ(p.MaxLevel(), 7);
  EXPECT_FALSE(p.IsUnlocked());
  EXPECT_EQ(p.LastUpgradeTime(), 0.0f);
  p.SetCurrentLevel(-3);  // no bound
  EXPECT_EQ(services.store.GetInt("UpgradeProperty_11111111-2222-4333-8444-555555555555_CurrentLevel"), -3);
  // The flag is kept as an integer, and a stored 2 still reads as locked. Replacing the check with
  // a test for non-zero would change the result.
  services.store.SetInt("UpgradeProperty_11111111-2222-4333-8444-555555555555_Unlocked", 2);
  EXPECT_FALSE(p.IsUnlocked());
  p.SetIsUnlocked(true);
  EXPECT_TRUE(p.IsUnlocked());
  p.SetMaxLevel(12);
  EXPECT_EQ(services.store.GetInt("UpgradeProperty_11111111-2222-4333-8444-555555555555_MaxLevel"), 12);
  // The reset deletes the keys: back to the defaults.
  services.store.DeleteAll();
  EXPECT_EQ(p.CurrentLevel(), 2);
  EXPECT_EQ(p.MaxLevel(), 7);
}

TEST(UpgradeProperty, CurrentValueUsesItsOwnSubtractorWhileTheViewsUseOneAndTheFloor) {
  gametest::Services services;
  UpgradeProperty p;
  p.uniqueID = "sub";
  p.valueFormulaType = FormulaType::ValueSubtractor;
  p.initialValue = 5.0f;
  p.valueSubtractor = 0.5f;
  p.minValueRequired = 1.0f;
  p.SetCurrentLevel(3);  // D = 2
  // currentValue steps by valueSubtractor: 5 − 0.5 × 2 = 4. GetValueAtLevel and the next-level
  // view step by 1 instead, so both routes start from 5 at level 1 and move apart by 0.5 with each
  // level until a floor applies.
  EXPECT_FLOAT_EQ(p.currentValue(), 4.0f);
  EXPECT_FLOAT_EQ(p.GetValueAtLevel(3), 3.0f);       // 5 − 1 × 2
  // Nine steps of 1 would give 5 − 9 = −4, which is what brings the floor in.
  EXPECT_FLOAT_EQ(p.GetValueAtLevel(10), 0.2f);      // floored at 0.2, not at 1
  EXPECT_FLOAT_EQ(DataFunctions::NextPropertyLevel(p), 2.0f);
  p.SetCurrentLevel(4);
  EXPECT_FLOAT_EQ(p.currentValue(), 3.5f);  // what the next-level view showed was 2
}

TEST(UpgradeProperty, FreshSaveGivesTheInitialValueAndCost) {
  gametest::Services services;
  const UpgradeProperty p = Additive();
  EXPECT_FLOAT_EQ(p.currentValue(), 10.0f);
  EXPECT_FLOAT_EQ(p.upgradeCost(), 100.0f);  // the cost at the current level itself
  EXPECT_FLOAT_EQ(DataFunctions::NextPropertyCost(p), 150.0f);
}

TEST(DataFunctions, NextLevelViews) {
  gametest::Services services;
  UpgradeProperty p = Additive(10.0f, 2.25f);
  p.costAdditioner = 0.5f;
  p.SetCurrentLevel(3);
  // The next level is 4, three steps up: 10 + 2.25 × 3 = 16.75. This form returns the float
  // unrounded even when asked for "F0"; NextPropertyLevel rounds to a whole number, and the text
  // form follows the format it is given.
  EXPECT_FLOAT_EQ(DataFunctions::NextPropertyLevelRoundedFloat(p, "F0"), 16.75f);
  EXPECT_FLOAT_EQ(DataFunctions::NextPropertyLevel(p), 17.0f);
  EXPECT_EQ(DataFunctions::NextPropertyLevelRounded(p, "F0"), "17");
  EXPECT_EQ(DataFunctions::NextPropertyLevelRounded(p, "F2"), "16.75");
  EXPECT_FLOAT_EQ(DataFunctions::NextPropertyCost(p), 102.0f);  // 101.5 rounds to even
  EXPECT_EQ(DataFunctions::NextPropertyCostRounded(p, "F1"), "101.5");
  // At the maximum the next level is still priced.
  p.SetCurrentLevel(10);
  EXPECT_TRUE(DataFunctions::IsPropertyMaxLevel(p));
  EXPECT_FLOAT_EQ(DataFunctions::NextPropertyCost(p), 105.0f);  // level 11: 100 + 0.5 × 10
}

TEST(DataFunctions, PercentMultipleLevelsTotalsAndBudget) {
  gametest::Services services;
  UpgradeProperty p = Additive();
  p.SetCurrentLevel(2);  // value 12, next 14
  // The ratio compares the current value with the next one; it says nothing about time or cost.
  EXPECT_FLOAT_EQ(DataFunctions::GetPercentToNextLevel(p), 12.0f / 14.0f);
  // Three levels up from 2 is level 5, worth 10 + 2 × 4 = 18. Thirty levels up would be 32, so the
  // maximum of 10 applies: 10 + 2 × 9 = 28.
  EXPECT_FLOAT_EQ(DataFunctions::CalculateMultipleLevels(p, 3), 18.0f);
  EXPECT_FLOAT_EQ(DataFunctions::CalculateMultipleLevels(p, 30), 28.0f);  // capped at MaxLevel 10
  // The total adds the cost at each level to be reached, leaving out the current one: level 3
  // costs 200 and level 4 costs 250. A target equal to the current level therefore adds nothing.
  EXPECT_FLOAT_EQ(DataFunctions::CalculateTotalCostToLevel(p, 4), 200.0f + 250.0f);
  EXPECT_FLOAT_EQ(DataFunctions::CalculateTotalCostToLevel(p, 2), 0.0f);
  // The budget is spent level by level: 200 buys level 3 and leaves 249, one short of level 4.
  // With 450 the last level is paid exactly, so equality counts as affordable.
  EXPECT_EQ(DataFunctions::CalculateMaxLevelForBudget(p, 449.0f), 3);
  EXPECT_EQ(DataFunctions::CalculateMaxLevelForBudget(p, 450.0f), 4);
  p.SetCurrentLevel(10);
  EXPECT_FLOAT_EQ(DataFunctions::GetPercentToNextLevel(p), 1.0f);
  UpgradeProperty flat = Additive(10.0f, 0.0f);
  EXPECT_FLOAT_EQ(DataFunctions::GetPercentToNextLevel(flat), 1.0f);
  // The property forms read the row list (the static helpers do not).
  UpgradeProperty rows = Additive();
  // A new id has no saved level, so this one starts at level 1 instead of the 10 stored above.
  // Reaching level 3 then costs the second and third entries of the list, 6 + 7.
  rows.uniqueID = "rows";
  rows.costFormulaType = FormulaType::SetOfValues;
  rows.costsListByMarketLevel = {{{5, 6, 7}}};
  EXPECT_FLOAT_EQ(DataFunctions::CalculateTotalCostToLevel(rows, 3), 13.0f);
}

TEST(UpgradeProperty, UpgradingChecksMaximumAndCooldownInRealTime) {
  gametest::Services services;
  engine::Scene scene;  // the real-time clock
  UpgradeProperty p = Additive();
  p.defaultMaxLevel = 3;
  p.hasCooldown = true;
  p.cooldownTimeInSeconds = 2.0f;
  // No upgrade was saved: the cooldown counts from time 0 of this start.
  EXPECT_FLOAT_EQ(p.CooldownRemaining(), 2.0f);
  EXPECT_FALSE(p.TryUpgrade());
  scene.RunFor(2.0);
  EXPECT_EQ(p.CooldownRemaining(), 0.0f);
  EXPECT_TRUE(p.TryUpgrade());
  EXPECT_EQ(p.CurrentLevel(), 2);
  EXPECT_NEAR(p.LastUpgradeTime(), 2.0f, 1e-4);
  // Thirty frames are half a second here, which leaves 1.5 of the 2 seconds. The 100 frames run
  // later at time scale 0 are about 1.67 s, enough to use up that rest.
  scene.Run(30);
  EXPECT_NEAR(p.CooldownRemaining(), 1.5f, 1e-3);
  EXPECT_FALSE(p.CanUpgrade());
  EXPECT_FALSE(p.TryUpgrade());
  // Real time counts, not game time.
  scene.time().timeScale = 0.0f;
  scene.Run(100);
  EXPECT_EQ(p.CooldownRemaining(), 0.0f);
  EXPECT_TRUE(p.TryUpgrade());
  EXPECT_EQ(p.CurrentLevel(), 3);
  scene.Run(200);
  // CanUpgrade looks at the cooldown, which 200 frames have ended, while CanBeUpgraded looks at
  // the maximum and the dependencies. TryUpgrade needs both, so the level stays at 3.
  EXPECT_TRUE(p.CanUpgrade());
  EXPECT_FALSE(p.CanBeUpgraded());  // at the maximum
  EXPECT_FALSE(p.TryUpgrade());
  EXPECT_EQ(p.CurrentLevel(), 3);
}

TEST(UpgradeProperty, DependenciesReadTheOtherSavedLevelWithDefaultZero) {
  gametest::Services services;
  UpgradeProperty p = Additive();
  p.hasDependencies = true;
  p.requiredUpgrades = {{"other", 0}};
  EXPECT_TRUE(p.CanBeUpgraded());  // never saved reads 0, which is enough for 0
  // All listed requirements must hold. A missing key reads as level 0, so "other" passes for 0
  // while "never-saved" fails for 1 until its key is written.
  p.requiredUpgrades = {{"other", 0}, {"never-saved", 1}};
  EXPECT_FALSE(p.CanBeUpgraded());
  services.store.SetInt("UpgradeProperty_never-saved_CurrentLevel", 1);
  EXPECT_TRUE(p.CanBeUpgraded());
  p.hasDependencies = false;
  p.requiredUpgrades = {{"missing", 5}};
  EXPECT_TRUE(p.CanBeUpgraded());  // not consulted
  EXPECT_TRUE(p.TryUpgrade());
  EXPECT_FLOAT_EQ(p.LastUpgradeTime(), 0.0f);  // no cooldown: no time written
  // LastUpgradeTime also returns 0 for a missing key, so only the key itself shows that nothing
  // was written.
  EXPECT_FALSE(services.store.HasKey("UpgradeProperty_11111111-2222-4333-8444-555555555555_LastUpgradeTime"));
}

TEST(SpecialLevels, MatchingRulesAndResourceLists) {
  gametest::Services services;
  using game::RequirementType;
  using game::ResourceType;
  // The values are positional: type, exact levels, ranges, the level to be after, the divisor,
  // then the resources. A rule is judged by the field its type selects. Ranges include both ends,
  // LevelAfter excludes its own level, and a divisor of 0 matches nothing instead of dividing by
  // zero.
  game::SpecialLevelRequirement specific{RequirementType::SpecificLevel, {3, 7}, {}, 0, 0, {}};
  game::SpecialLevelRequirement range{RequirementType::LevelRange, {}, {{4, 6}}, 0, 0, {}};
  game::SpecialLevelRequirement after{RequirementType::LevelAfter, {}, {}, 5, 0, {}};
  game::SpecialLevelRequirement modulo{RequirementType::LevelModulo, {}, {}, 0, 4, {}};
  game::SpecialLevelRequirement moduloZero{RequirementType::LevelModulo, {}, {}, 0, 0, {}};
  struct Case {
    const game::SpecialLevelRequirement* r;
    int level;
    bool matches;
  };
  for (const Case& c : {Case{&specific, 3, true}, Case{&specific, 4, false}, Case{&range, 4, true},
                        Case{&range, 6, true}, Case{&range, 7, false}, Case{&after, 5, false}, Case{&after, 6, true},
                        Case{&modulo, 8, true}, Case{&modulo, 0, true}, Case{&modulo, 6, false},
                        Case{&moduloZero, 0, false}}) {
    EXPECT_EQ(c.r->Matches(c.level), c.matches) << static_cast<int>(c.r->RequirementType) << " at " << c.level;
  }

  UpgradeProperty p = Additive();
  p.SetCurrentLevel(8);
  game::SpecialLevelRequirement coinsA{RequirementType::LevelAfter, {}, {}, 5, 0,
                                       {{ResourceType::Coins, 10.0f, true, 0.5f}, {ResourceType::Gems, 2.0f, false, 9.0f}}};
  game::SpecialLevelRequirement coinsB{RequirementType::LevelModulo, {}, {}, 0, 4, {{ResourceType::Coins, 3.0f, false, 0}}};
  game::SpecialLevelRequirement notNow{RequirementType::SpecificLevel, {2}, {}, 0, 0, {{ResourceType::XP, 1.0f, false, 0}}};
  p.specialLevels = {coinsA, notNow, coinsB};
  // At level 8 the first rule holds because 8 is above 5, and the last because 8 is divisible by
  // 4; the middle one wants level 2. The result keeps the order of the rules and of the resources
  // within them.
  EXPECT_TRUE(DataFunctions::DoesLevelRequireSpecialResources(p));
  const auto needed = DataFunctions::GetResourcesNeededForLevel(p);
  ASSERT_EQ(needed.size(), 3u);
  EXPECT_EQ(needed[0].ressourceType, ResourceType::Coins);
  // The third value switches scaling on, and the fourth is added once per level above 1: 10 × (1 +
  // 0.5 × 7) = 45. Gems have the switch off, so their factor of 9 is ignored.
  EXPECT_FLOAT_EQ(needed[0].ressourceAmount, 10.0f * (1.0f + 0.5f * 7.0f));
  EXPECT_EQ(needed[1].ressourceType, ResourceType::Gems);
  EXPECT_FLOAT_EQ(needed[1].ressourceAmount, 2.0f);
  EXPECT_EQ(needed[2].ressourceType, ResourceType::Coins);  // not merged with the first
  EXPECT_FLOAT_EQ(needed[2].ressourceAmount, 3.0f);
  p.SetCurrentLevel(2);
  EXPECT_TRUE(DataFunctions::DoesLevelRequireSpecialResources(p));
  p.SetCurrentLevel(1);
  EXPECT_FALSE(DataFunctions::DoesLevelRequireSpecialResources(p));
  EXPECT_TRUE(DataFunctions::GetResourcesNeededForLevel(p).empty());
}

TEST(UpgradeProperty, FormattedValueAndUniqueIds) {
  gametest::Services services;
  UpgradeProperty p = Additive(999.4f, 1000.0f);
  // Below a thousand the decimals of the format are dropped. At level 2 the value 1999.4 is scaled
  // to 1.9994 thousand before "F2" applies, giving 2.00K.
  EXPECT_EQ(p.GetFormattedValue("F2"), "999");
  p.SetCurrentLevel(2);
  EXPECT_EQ(p.GetFormattedValue("F2"), "2.00K");
  p.SetCurrentLevel(2001);
  EXPECT_EQ(p.GetFormattedValue("F1"), "2.0M");

  UpgradeProperty fresh;
  EXPECT_TRUE(fresh.uniqueID.empty());
  fresh.GenerateUniqueId();
  EXPECT_TRUE(game::IsGuid(fresh.uniqueID));
  const std::string id = fresh.uniqueID;
  // A second call must keep the id, because the store keys are built from it and a new one would
  // lose the saved levels. Only after a reset is another id made.
  fresh.GenerateUniqueId();
  EXPECT_EQ(fresh.uniqueID, id);
  fresh.ResetUniqueId();
  EXPECT_TRUE(fresh.uniqueID.empty());
  UpgradeProperty other;
  other.GenerateUniqueId();
  fresh.GenerateUniqueId();
  EXPECT_NE(other.uniqueID, fresh.uniqueID);
}

TEST(UpgradeProperty, TheCostReadsTheTierAsAWholeNumberWhileTheValueReadsItAsAuthored) {
  gametest::Services services;
  // (3 + 1)^0.8 = 3.0314: the multiplier of the tier decides the result.
  struct Case {
    float marketLevel;
    float value;
    float cost;
  };
  for (const Case& c : {Case{2.0f, 6.0f, 6.0f},       // tier 2 on both sides: × 2
                        Case{2.7f, 152.0f, 6.0f},     // the value sees a tier that is not whole: × 50
                        Case{5.9f, 152.0f, 76.0f},    // the cost reads tier 5: × 25
                        Case{-0.5f, 152.0f, 152.0f}}) {  // truncated to 0, not to 1
    SCOPED_TRACE(c.marketLevel);
    UpgradeProperty p;
    p.uniqueID = "market";
    p.valueFormulaType = FormulaType::BlackMarket;
    p.costFormulaType = FormulaType::BlackMarket;
    p.marketLevel = c.marketLevel;
    p.SetCurrentLevel(3);
    // Both results are rounded to whole numbers: 3.0314 × 2 = 6.06 gives 6, × 25 = 75.79 gives 76,
    // and × 50 = 151.57 gives 152.
    EXPECT_FLOAT_EQ(p.currentValue(), c.value);
    EXPECT_FLOAT_EQ(p.upgradeCost(), c.cost);
  }
}
