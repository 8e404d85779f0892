/*
 * Pins the numbers FormulaCalculator gives for values, costs and planning helpers, and the shape
 * of the constant tables behind the custom kinds. The field-based tests take a baseline set of
 * fields, change what a case needs and compare the result at one level with a hand-computed
 * figure. Custom kinds are mostly called directly through two thin wrappers, while the tables
 * themselves are checked for length, ends and smooth growth. The tests share no mutable state, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/progression/FormulaCalculator.h"
#include "game/progression/FormulaTables.h"

using game::CostFormulaFields;
using game::FormulaCalculator;
using game::FormulaType;
using game::FormulaTypeCustom;
using game::ValueFormulaFields;

namespace {

// Baseline for value cases: level L gives 10 + 2 × (L − 1) with the additioner and 10 × 1.5^(L −
// 1) with the multiplier, so 16 at level 4 and 22.5 at level 3. Fields not set here keep the
// struct's defaults, and some cases rely on them, such as the logarithm base of 10.
ValueFormulaFields Value(FormulaType type) {
  ValueFormulaFields f;
  f.formulaType = type;
  f.initialValue = 10.0f;
  f.valueAdditioner = 2.0f;
  f.valueMultiplier = 1.5f;
  f.defaultLevel = 1;
  return f;
}

// Baseline for cost cases: 100 + 20 × (L − 1) or 100 × 2^(L − 1), so level 3 costs 140 with the
// additioner and level 4 costs 800 with the multiplier.
CostFormulaFields Cost(FormulaType type) {
  CostFormulaFields f;
  f.formulaType = type;
  f.initialValue = 100.0f;
  f.valueAdditioner = 20.0f;
  f.valueMultiplier = 2.0f;
  f.defaultLevel = 1;
  return f;
}

// The default maximum of 1000 lies above the longest table (447 entries), so a case sees single
// entries and the growth past the end unless it passes a lower maximum.
float CustomValue(FormulaTypeCustom kind, int level, int maxLevel = 1000, float initial = 10.0f, float additioner = 0.0f,
                  float tier = 1.0f) {
  return FormulaCalculator::CalculateValueCustom(kind, level, maxLevel, initial, 0.0f, additioner, tier);
}

// The tier is an int here, while the value wrapper takes a float. The multiplier stays at 1 except
// for ResourceGathering, whose cost is a power of it.
float CustomCost(FormulaTypeCustom kind, int level, int maxLevel = 1000, float initial = 100.0f, float multiplier = 1.0f,
                 int tier = 1) {
  return FormulaCalculator::CalculateCostCustom(kind, level, maxLevel, initial, multiplier, tier);
}

}  // namespace

// A default level of 3 shows that the formulas count steps from the default level, not from 0 or
// 1: zero steps leave 10 untouched, whatever the step size.
TEST(ValueFormulas, AtTheDefaultLevelTheStepFormulasGiveTheInitialValue) {
  for (FormulaType t : {FormulaType::ValueAdditioner, FormulaType::ValueMultiplier, FormulaType::ValueSubtractor}) {
    ValueFormulaFields f = Value(t);
    f.defaultLevel = 3;
    EXPECT_FLOAT_EQ(FormulaCalculator::CalculateValue(f, 3, 10, 0.5f, 0.2f), 10.0f) << static_cast<int>(t);
  }
}

TEST(ValueFormulas, ByLevel) {
  // Rows are filled by position, so the order of the members matters. The last two are passed on
  // every call but change only the ValueSubtractor results, and most rows leave them at their
  // defaults.
  struct Case {
    const char* name;
    ValueFormulaFields f;
    int level;
    float expected;
    float subtractor = 1.0f;
    float floor = 0.2f;
  };
  // Each call edits its own copy of the baseline, so a change made for one row cannot leak into
  // the next.
  auto with = [](FormulaType t, auto change) {
    ValueFormulaFields f = Value(t);
    change(f);
    return f;
  };
  const auto none = [](ValueFormulaFields&) {};
  // The level enters the polynomial as it is, not as a distance from the default level, and the
  // initial value of 10 is not added.
  const ValueFormulaFields poly = with(FormulaType::Polynomial, [](auto& f) {
    f.X3 = 0.0f;
    f.X2 = 0.1f;
    f.X1 = 1.0f;
    f.A = 0.0f;
  });
  // The rows differ in length and content, so a wrong row or a wrong entry shows up in the result.
  const ValueFormulaFields rows = with(FormulaType::SetOfValues, [](auto& f) {
    f.valuesListByMarketLevel = {{1, 2, 3}, {10, 20}, {100}};
  });
  // Tiers count from 1 and pick a row after dropping the fraction, so 2.7 reads row 1. Tiers below
  // 1 are held at the first row and tiers past the end at the last.
  auto rowsAtTier = [&](float tier) {
    ValueFormulaFields f = rows;
    f.tier = tier;
    return f;
  };
  // Starting at 1 with a step of 0.1, level 3 gives 1 − 0.2 = 0.8 and level 9 gives 1 − 0.8 = 0.2,
  // exactly the floor. Level 0 is one step the other way, so it gives 1.1.
  const ValueFormulaFields sub = with(FormulaType::ValueSubtractor, [](auto& f) { f.initialValue = 1.0f; });
  // Below the default level the additioner and multiplier stay at the initial value, while the
  // subtractor keeps going. Black market tiers are matched exactly, so 1.5 ends in the same 50 as
  // tiers 0 and 6. The logarithm gives 10 + 5 × log₁₀ 100 = 20 and falls back to the initial value
  // at level 0. The power law gives 10 × 16^0.5 = 40.
  const std::vector<Case> cases{
      {"additioner above default", Value(FormulaType::ValueAdditioner), 4, 16.0f},
      {"additioner below default", Value(FormulaType::ValueAdditioner), 0, 10.0f},
      {"multiplier above default", Value(FormulaType::ValueMultiplier), 3, 22.5f},
      {"multiplier below default", Value(FormulaType::ValueMultiplier), 0, 10.0f},
      {"negative level counts as 0", Value(FormulaType::ValueAdditioner), -5, 10.0f},
      {"polynomial rounds up", poly, 2, 3.0f},  // 0.4 + 2 = 2.4 -> 3
      {"polynomial 10.2 becomes 11", with(FormulaType::Polynomial, [](auto& f) { f.A = 10.2f; }), 7, 11.0f},
      {"polynomial whole stays", with(FormulaType::Polynomial, [](auto& f) { f.A = 10.0f; }), 3, 10.0f},
      {"exponential", with(FormulaType::Exponential, [](auto& f) {
         // The result is A times a power alone; the initial value of 10 plays no part.
         f.A = 3.0f;
         f.X1 = 2.0f;
       }),
       4, 48.0f},
      {"black market level 0 tier 1", with(FormulaType::BlackMarket, [](auto& f) { f.tier = 1; }), 0, 1.0f},
      {"black market level 3 tier 2", with(FormulaType::BlackMarket, [](auto& f) { f.tier = 2; }), 3, 6.0f},
      {"black market tier 3", with(FormulaType::BlackMarket, [](auto& f) { f.tier = 3; }), 0, 5.0f},
      {"black market tier 4", with(FormulaType::BlackMarket, [](auto& f) { f.tier = 4; }), 0, 15.0f},
      {"black market tier 5", with(FormulaType::BlackMarket, [](auto& f) { f.tier = 5; }), 0, 25.0f},
      {"black market tier 6", with(FormulaType::BlackMarket, [](auto& f) { f.tier = 6; }), 0, 50.0f},
      {"black market tier 0", with(FormulaType::BlackMarket, none), 0, 50.0f},
      {"black market tier 1.5", with(FormulaType::BlackMarket, [](auto& f) { f.tier = 1.5f; }), 0, 50.0f},
      {"logarithmic level 0", with(FormulaType::Logarithmic, [](auto& f) { f.A = 5.0f; }), 0, 10.0f},
      {"logarithmic level 1", with(FormulaType::Logarithmic, [](auto& f) { f.A = 5.0f; }), 1, 10.0f},
      {"logarithmic level 100 base 10", with(FormulaType::Logarithmic, [](auto& f) { f.A = 5.0f; }), 100, 20.0f},
      {"logarithmic base 2", with(FormulaType::Logarithmic, [](auto& f) {
         // 10 + 1 × log₂ 8 = 13.
         f.A = 1.0f;
         f.logBase = 2.0f;
       }),
       8, 13.0f},
      {"sigmoid at midpoint", with(FormulaType::Sigmoid, [](auto& f) { f.midpoint = 5.0f; }), 5, 50.0f},
      {"sigmoid far above", with(FormulaType::Sigmoid, [](auto& f) { f.steepness = 10.0f; }), 100, 100.0f},
      {"step function", with(FormulaType::StepFunction, [](auto& f) {
         // X1 is the gain per step and X2 the step width in levels, so two steps give 10 + 2 × 3 =
         // 16.
         f.X1 = 3.0f;
         f.X2 = 4.0f;
       }),
       9, 16.0f},  // floor(8 / 4) = 2 steps
      {"step function before the first step", with(FormulaType::StepFunction, [](auto& f) {
         // Level 4 is three levels above the default, one short of the width of 4, so no step
         // counts yet.
         f.X1 = 3.0f;
         f.X2 = 4.0f;
       }),
       4, 10.0f},
      {"step function width 0 has no steps", with(FormulaType::StepFunction, [](auto& f) { f.X1 = 3.0f; }), 9, 10.0f},
      {"power law", with(FormulaType::PowerLaw, [](auto& f) { f.X1 = 0.5f; }), 16, 40.0f},
      {"set of values tier 1 entry 1", rowsAtTier(1), 2, 2.0f},
      {"set of values tier 0 reads row 0", rowsAtTier(0), 1, 1.0f},
      {"set of values negative tier reads row 0", rowsAtTier(-3), 1, 1.0f},
      {"set of values tier 2.7 reads row 1", rowsAtTier(2.7f), 2, 20.0f},
      {"set of values beyond the rows reads the last", rowsAtTier(9), 1, 100.0f},
      {"set of values beyond the row repeats its last", rowsAtTier(1), 9, 3.0f},
      {"set of values below default is 0", rowsAtTier(1), 0, 0.0f},
      {"set of values without rows is 0", Value(FormulaType::SetOfValues), 3, 0.0f},
      {"set of values with an empty row is 0", with(FormulaType::SetOfValues, [](auto& f) {
         // Here a row exists but holds nothing, so there is no last entry to repeat and the answer
         // must be 0.
         f.valuesListByMarketLevel = {{}};
         f.tier = 1;
       }),
       1, 0.0f},
      {"subtractor above default", sub, 3, 0.8f, 0.1f, 0.2f},
      {"subtractor below default gives more", sub, 0, 1.1f, 0.1f, 0.2f},
      {"subtractor floors at eight steps", sub, 9, 0.2f, 0.1f, 0.2f},
      {"subtractor stays at the floor", sub, 30, 0.2f, 0.1f, 0.2f},
      {"subtractor defaults", sub, 2, 0.2f},  // 1 - 1 = 0 -> floor 0.2
      {"unknown formula", with(static_cast<FormulaType>(42), none), 3, 0.0f},
  };
  for (const Case& c : cases) {
    // The maximum level is 10 for each row, though some rows ask for levels 16, 30 or 100: these
    // formulas do not clamp to it.
    EXPECT_NEAR(FormulaCalculator::CalculateValue(c.f, c.level, 10, c.subtractor, c.floor), c.expected, 1e-4)
        << c.name;
  }
}

TEST(ValueFormulas, TheMaximumLevelPlaysNoPartOutsideTheCustomFormulas) {
  const ValueFormulaFields f = Value(FormulaType::ValueAdditioner);
  // 10 + 2 × 49 = 108, whether level 50 lies past the maximum or well below it.
  EXPECT_FLOAT_EQ(FormulaCalculator::CalculateValue(f, 50, 10), 108.0f);
  EXPECT_FLOAT_EQ(FormulaCalculator::CalculateValue(f, 50, 1000), 108.0f);
}

TEST(CustomValueFormulas, PiecewiseKindsAtTheirBoundaries) {
  using K = FormulaTypeCustom;
  struct Case {
    K kind;
    int level;
    float expected;
    float initial = 10.0f;
    float additioner = 0.0f;
    float tier = 1.0f;
  };
  // Levels come in pairs on both sides of a change of slope. MoveSpeed gains 1 per level up to 15,
  // jumps by 6.5 to 16, gains 0.5 per level up to 60 and 0.2 on the next. Energy gains 10, then 5,
  // then 2 per level, with a jump of 15 at 21. Changing a comparison from "up to" to "below" moves
  // one of these figures.
  for (const Case& c : std::vector<Case>{
           {K::MoveSpeed, 1, 10.0f},   {K::MoveSpeed, 15, 24.0f},  {K::MoveSpeed, 16, 30.5f},
           {K::MoveSpeed, 60, 52.5f},  {K::MoveSpeed, 61, 52.7f},  {K::Energy, 1, 10.0f},
           {K::Energy, 20, 200.0f},    {K::Energy, 21, 215.0f},    {K::Energy, 50, 360.0f},
           {K::Energy, 51, 362.0f},    {K::Durability, 1, 10.0f},  {K::Durability, 4, 20.0f},
           {K::Durability, 2, 15.0f},  {K::Durability, 0, 10.0f},  // log₂ 0 has no value: the initial value
           {K::Durability, 3, 18.0f},  // 10 × (1 + 0.5 × 1.585) = 17.92 -> 18
           {K::CriticalChance, 10, 15.0f}, {K::CriticalChance, 200, 50.0f},
           {K::ResourceGathering, 1, 10.0f, 10.0f, 2.0f},   {K::ResourceGathering, 25, 58.0f, 10.0f, 2.0f},
           {K::ResourceGathering, 26, 90.0f, 10.0f, 2.0f},  // (10 + 50) × 1.5
       }) {
    EXPECT_NEAR(CustomValue(c.kind, c.level, 1000, c.initial, c.additioner, c.tier), c.expected, 1e-3)
        << static_cast<int>(c.kind) << " at " << c.level;
  }
  // The factors compound: 1.5, then × 1.3, then × 1.2.
  const float b50 = 10.0f + 2.0f * 49.0f, b51 = 10.0f + 2.0f * 50.0f, b76 = 10.0f + 2.0f * 75.0f;
  // Level 50 still has only the first factor: 108 × 1.5 = 162. The second joins at 51, giving 110
  // × 1.95 = 214.5, and the third is in force at 76, giving 160 × 2.34 = 374.4.
  EXPECT_NEAR(CustomValue(K::ResourceGathering, 50, 1000, 10, 2), b50 * 1.5f, 1e-3);
  EXPECT_NEAR(CustomValue(K::ResourceGathering, 51, 1000, 10, 2), b51 * 1.5f * 1.3f, 1e-3);
  EXPECT_NEAR(CustomValue(K::ResourceGathering, 76, 1000, 10, 2), b76 * 1.5f * 1.3f * 1.2f, 1e-2);
}

TEST(CustomValueFormulas, FarmKindsByTier) {
  using K = FormulaTypeCustom;
  struct Case {
    K kind;
    float tier;
    int level;
    float expected;
  };
  // Tier 1 income at level 0 is 0, not the initial value of 10 passed in. Between levels 10 and 12
  // it grows by 50 per level, from 250 to 350. Tier 9 for income and tier 0 for capacity still
  // give a result, and it is larger than that of tier 4 at the same level.
  for (const Case& c : std::vector<Case>{
           {K::Farm_Chip_1_Income, 1, 0, 0},        {K::Farm_Chip_1_Income, 1, 10, 250},
           {K::Farm_Chip_1_Income, 1, 12, 350},     {K::Farm_Chip_1_Income, 2, 3, 800},
           {K::Farm_Chip_1_Income, 3, 3, 3800},     {K::Farm_Chip_1_Income, 4, 3, 6900},
           {K::Farm_Chip_1_Income, 9, 3, 11200},    {K::Farm_Chip_1_Capacity, 1, 4, 400},
           {K::Farm_Chip_1_Capacity, 1, 11, 3500},  {K::Farm_Chip_1_Capacity, 2, 1, 9000},
           {K::Farm_Chip_1_Capacity, 3, 1, 96000},  {K::Farm_Chip_1_Capacity, 4, 1, 768000},
           {K::Farm_Chip_1_Capacity, 0, 1, 6144000},
       }) {
    EXPECT_FLOAT_EQ(CustomValue(c.kind, c.level, 1000, 10, 0, c.tier), c.expected)
        << static_cast<int>(c.kind) << " tier " << c.tier << " level " << c.level;
  }
}

TEST(CustomValueFormulas, LongTablesHaveTheirLengthsEndsAndRiseSmoothly) {
  namespace ft = game::formula_tables;
  // Compares the leading entries and the last one exactly, then walks the rest for growth, so a
  // mistyped digit in the middle is likely to stand out without listing the whole table here. The
  // list of first entries must not be empty, because the step comparison looks two entries back.
  auto check = [](const auto& table, std::vector<double> first, double last) {
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_DOUBLE_EQ(table[i], first[i]) << "entry " << i + 1;
    EXPECT_DOUBLE_EQ(table.back(), last);
    for (std::size_t i = 1; i < table.size(); ++i) {
      // Strictly greater: two equal neighbours fail as well, since a level must bring some gain.
      EXPECT_GT(table[i], table[i - 1]) << "entry " << i + 1;
      // Steps among the listed entries are skipped, as those are already compared exactly.
      if (i >= first.size() + 1) {
        // No step jumps to more than three times the previous one or below a fifth of it.
        const double step = table[i] - table[i - 1], before = table[i - 1] - table[i - 2];
        // The extra 1.0 leaves room for tables with tiny steps: after a step of 0.2 the limit is
        // 1.6 rather than 0.6.
        EXPECT_LT(step, 3.0 * before + 1.0) << "entry " << i + 1;
        EXPECT_GT(step, before / 5.0) << "entry " << i + 1;
      }
    }
  };
  // The length decides behaviour, not just storage: level n reads entry n − 1, and the first level
  // past the end switches to growth by percentage.
  EXPECT_EQ(ft::kValuesCatchingSpeed.size(), 447u);
  EXPECT_EQ(ft::kValuesCargo.size(), 130u);
  EXPECT_EQ(ft::kValuesCatchingRadius.size(), 180u);
  EXPECT_EQ(ft::kValuesHP.size(), 100u);
  check(ft::kValuesCatchingSpeed, {5, 7, 9, 11}, 1011296.875);
  // Index 65 is level 66: 5 + 65 × 2 = 135, the end of the stretch with even steps of 2.
  EXPECT_DOUBLE_EQ(ft::kValuesCatchingSpeed[65], 135.0);
  for (std::size_t i = 1; i < 66; ++i) EXPECT_DOUBLE_EQ(ft::kValuesCatchingSpeed[i] - ft::kValuesCatchingSpeed[i - 1], 2.0);
  EXPECT_GT(ft::kValuesCatchingSpeed[66] - ft::kValuesCatchingSpeed[65], 2.0);  // then growing faster
  check(ft::kValuesCargo, {4, 6, 9, 12, 15, 18, 22, 26, 31, 35}, 4350);
  check(ft::kValuesCatchingRadius, {15.5, 16, 16.5, 17, 17.5, 18, 18.5, 19, 19.2, 19.5}, 42.5);
  check(ft::kValuesHP, {22, 25, 28, 31, 34, 38, 41, 45, 49, 53}, 4230);
}

TEST(CustomValueFormulas, ReadingAValueTable) {
  using K = FormulaTypeCustom;
  namespace ft = game::formula_tables;
  // Below level 1: the initial value; inside: the entry; at or above the maximum: the last entry
  // truncated; beyond the table but below the maximum: 5 % of the last entry more per level.
  EXPECT_FLOAT_EQ(CustomValue(K::CatchingRadius, 0, 500, 7.0f), 7.0f);
  // Level 1 reads the first entry; reading by index without subtracting 1 would give 16.
  EXPECT_FLOAT_EQ(CustomValue(K::CatchingRadius, 1, 500), 15.5f);
  EXPECT_FLOAT_EQ(CustomValue(K::CatchingRadius, 9, 500), 19.2f);
  EXPECT_FLOAT_EQ(CustomValue(K::CatchingRadius, 180, 500), 42.5f);
  // The same level 180 gave 42.5 under a maximum of 500. The check against the maximum therefore
  // comes before the lookup, and only that path drops the fraction.
  EXPECT_FLOAT_EQ(CustomValue(K::CatchingRadius, 180, 180), 42.0f);
  EXPECT_FLOAT_EQ(CustomValue(K::CatchingRadius, 300, 180), 42.0f);
  EXPECT_FLOAT_EQ(CustomValue(K::CatchingRadius, 181, 500), static_cast<float>(42.5 * 1.05));
  // Ten levels past the end add 10 × 5 % = 50 %. The growth is linear; compounding would give
  // about 63 %.
  EXPECT_FLOAT_EQ(CustomValue(K::CatchingRadius, 190, 500), static_cast<float>(42.5 * 1.5));
  EXPECT_FLOAT_EQ(CustomValue(K::HP, 10, 100), 53.0f);
  EXPECT_FLOAT_EQ(CustomValue(K::Cargo, 130, 10), 4350.0f);
  EXPECT_FLOAT_EQ(CustomValue(K::CathingSpeed, 447, 447), static_cast<float>(std::trunc(ft::kValuesCatchingSpeed.back())));
  // The kinds without a value table read a table of one 0.
  EXPECT_FLOAT_EQ(CustomValue(K::GroupAttack, 0, 10, 4.0f), 4.0f);
  // Level 1 reads the single 0, and past it 5 % of 0 is still 0, so an unknown kind ends at 0 too.
  EXPECT_FLOAT_EQ(CustomValue(K::CacthingTentacle, 1, 10), 0.0f);
  EXPECT_FLOAT_EQ(CustomValue(static_cast<K>(77), 5, 10), 0.0f);
  // Through CalculateValue the level is clamped to 0 first.
  ValueFormulaFields f = Value(FormulaType::Custom);
  f.formulaTypeCustom = K::MoveSpeed;
  // Level 0 gives 10 + (0 − 1) = 9, while an unclamped −4 would give 5.
  EXPECT_FLOAT_EQ(FormulaCalculator::CalculateValue(f, -4, 10), 9.0f);
}

TEST(CostFormulas, ByLevel) {
  struct Case {
    const char* name;
    CostFormulaFields f;
    int level;
    float expected;
  };
  auto with = [](FormulaType t, auto change) {
    CostFormulaFields f = Cost(t);
    change(f);
    return f;
  };
  const auto none = [](CostFormulaFields&) {};
  // Entry n − 1 is the cost of level n for levels 1 to 3. After that the last entry is multiplied
  // by 2 per further level, so level 6 costs 40 × 2³ = 320. Below the default level the cost is 0,
  // not the initial cost.
  const CostFormulaFields nonLinear = with(FormulaType::ValueMultiplier, [](auto& f) {
    f.nonLinearCostMultiplier = true;
    f.firstLevelsValues = {5, 15, 40};
  });
  // The listed first levels count only when the non-linear flag is set; otherwise level 2 costs
  // 100 × 2 = 200. Costs keep the 10.2 of a polynomial, which the value side rounds up to 11.
  const std::vector<Case> cases{
      {"additioner", Cost(FormulaType::ValueAdditioner), 3, 140.0f},
      {"additioner below default", Cost(FormulaType::ValueAdditioner), 0, 100.0f},
      {"multiplier", Cost(FormulaType::ValueMultiplier), 4, 800.0f},
      {"multiplier with first levels but not non-linear", with(FormulaType::ValueMultiplier,
                                                               [](auto& f) { f.firstLevelsValues = {1}; }),
       2, 200.0f},
      {"non-linear below default", nonLinear, 0, 0.0f},
      {"non-linear first entry", nonLinear, 1, 5.0f},
      {"non-linear last listed", nonLinear, 3, 40.0f},
      {"non-linear beyond", nonLinear, 4, 80.0f},  // 40 × 2^1
      {"non-linear further", nonLinear, 6, 320.0f},
      {"polynomial not rounded", with(FormulaType::Polynomial, [](auto& f) { f.A = 10.2f; }), 5, 10.2f},
      {"exponential", with(FormulaType::Exponential, [](auto& f) {
         // The expected 16 is 2 × 2³: the level is raised to X1 and scaled by A. With X1 as the
         // base it would be 2 × 3² = 18.
         f.A = 2.0f;
         f.X1 = 3.0f;
       }),
       2, 16.0f},
      {"black market", with(FormulaType::BlackMarket, [](auto& f) { f.tier = 2; }), 3, 6.0f},
      {"black market other tier", with(FormulaType::BlackMarket, [](auto& f) { f.tier = 8; }), 0, 50.0f},
      {"logarithmic", with(FormulaType::Logarithmic, [](auto& f) { f.A = 10.0f; }), 1000, 130.0f},
      {"logarithmic level 1", with(FormulaType::Logarithmic, [](auto& f) { f.A = 10.0f; }), 1, 100.0f},
      {"sigmoid", with(FormulaType::Sigmoid, [](auto& f) { f.midpoint = 3.0f; }), 3, 500.0f},
      {"step", with(FormulaType::StepFunction, [](auto& f) {
         // Level 5 is four levels above the default, which makes two steps of width 2: 100 + 2 ×
         // 50 = 200.
         f.X1 = 50.0f;
         f.X2 = 2.0f;
       }),
       5, 200.0f},
      {"power law", with(FormulaType::PowerLaw, [](auto& f) { f.X1 = 2.0f; }), 3, 900.0f},
      {"set of values by integer tier", with(FormulaType::SetOfValues, [](auto& f) {
         f.costsListByMarketLevel = {{1, 2}, {10, 20}};
         f.tier = 2;
       }),
       2, 20.0f},
      {"set of values tier 0", with(FormulaType::SetOfValues, [](auto& f) {
         f.costsListByMarketLevel = {{1, 2}, {10, 20}};
       }),
       1, 1.0f},
      {"subtractor has no cost", Cost(FormulaType::ValueSubtractor), 3, 0.0f},
      {"unknown formula", with(static_cast<FormulaType>(-1), none), 3, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(FormulaCalculator::CalculateCost(c.f, c.level, 10), c.expected, 1e-3) << c.name;
  }
}

TEST(CustomCostFormulas, TablesAndFormulas) {
  using K = FormulaTypeCustom;
  namespace ft = game::formula_tables;
  // Cost tables: below 1 the initial cost, inside the entry, at the maximum the last entry,
  // beyond the table 10 % more per level.
  EXPECT_FLOAT_EQ(CustomCost(K::CacthingTentacle, 0, 100, 7.0f), 7.0f);
  EXPECT_FLOAT_EQ(CustomCost(K::CacthingTentacle, 1), 200.0f);
  EXPECT_FLOAT_EQ(CustomCost(K::CacthingTentacle, 24), 8610000000000.0f);
  // Cost tables compound past their end, unlike value tables, which add a fixed share per level.
  EXPECT_FLOAT_EQ(CustomCost(K::CacthingTentacle, 26), static_cast<float>(8610000000000.0 * 1.1 * 1.1));
  // At the maximum the last entry is charged even though level 3 has an entry of its own.
  EXPECT_FLOAT_EQ(CustomCost(K::CacthingTentacle, 3, 3), 8610000000000.0f);
  EXPECT_FLOAT_EQ(CustomCost(K::GroupAttack, 8), 4200000000.0f);
  EXPECT_EQ(ft::kCostGroupAttack.size(), 11u);
  EXPECT_EQ(ft::kCostCatchingTentacles.size(), 24u);
  // 100 × 1.2² = 144; the Durability cost below is 100 × 1.3² = 169.
  EXPECT_FLOAT_EQ(CustomCost(K::Energy, 3), 144.0f);
  EXPECT_FLOAT_EQ(CustomCost(K::Durability, 3), 169.0f);
  // The exponents 1.5 and 5 are a tenth of the chances 15 and 50 expected in the value cases, so
  // the cost stops rising once the chance is capped.
  EXPECT_FLOAT_EQ(CustomCost(K::CriticalChance, 10, 1000, 10.0f), 10.0f * std::pow(1.5f, 1.5f));
  EXPECT_FLOAT_EQ(CustomCost(K::CriticalChance, 500, 1000, 10.0f), 10.0f * std::pow(1.5f, 5.0f));
  // Resource gathering doubles at every multiple of 25, 0 included.
  struct Gather {
    int level;
    float expected;
  };
  // The doubling applies to that one level and does not carry on, so level 26 costs less than
  // level 25. Costs of this kind must not be assumed to rise with the level.
  for (const Gather& g : {Gather{0, 200.0f}, Gather{1, 110.0f}, Gather{24, 100.0f * std::pow(1.1f, 24.0f)},
                          Gather{25, 200.0f * std::pow(1.1f, 25.0f)}, Gather{26, 100.0f * std::pow(1.1f, 26.0f)},
                          Gather{50, 200.0f * std::pow(1.1f, 50.0f)}, Gather{75, 200.0f * std::pow(1.1f, 75.0f)}}) {
    // The tolerance scales with the result, because level 75 costs about 254,000 and a fixed small
    // margin would be finer than float can hold.
    EXPECT_NEAR(CustomCost(K::ResourceGathering, g.level, 1000, 100.0f, 1.1f), g.expected, g.expected * 1e-5)
        << g.level;
  }
  // Farm kinds: the tier-one table, then 20 % more per level; other tiers linear.
  EXPECT_FLOAT_EQ(CustomCost(K::Farm_Chip_1_Income, 0), 20.0f);
  EXPECT_FLOAT_EQ(CustomCost(K::Farm_Chip_1_Capacity, 10), 1000.0f);
  EXPECT_FLOAT_EQ(CustomCost(K::Farm_Chip_1_Income, 12), static_cast<float>(1000.0 * 1.2 * 1.2));
  // At level 4 both figures fit 1400 × (tier − 1): 2800 for tier 3 and −1400 for tier 0. The tier
  // is not clamped, so a cost can be negative.
  EXPECT_FLOAT_EQ(CustomCost(K::Farm_Chip_1_Income, 4, 1000, 0, 1, 3), 2800.0f);
  EXPECT_FLOAT_EQ(CustomCost(K::Farm_Chip_1_Capacity, 4, 1000, 0, 1, 0), -1400.0f);
  // The kinds without a cost table read a table of one 0.
  EXPECT_FLOAT_EQ(CustomCost(K::MoveSpeed, 0, 10, 9.0f), 9.0f);
  EXPECT_FLOAT_EQ(CustomCost(K::HP, 5), 0.0f);
  EXPECT_FLOAT_EQ(CustomCost(static_cast<K>(99), 5), 0.0f);
}

TEST(PlanningHelpers, TotalsBudgetsReturnsAndCurves) {
  const CostFormulaFields cost = Cost(FormulaType::ValueAdditioner);  // 100 + 20 × (L − 1)
  // The starting level is already paid for, so only levels 2, 3 and 4 are summed. An empty or
  // reversed range costs 0.
  EXPECT_FLOAT_EQ(FormulaCalculator::CalculateTotalCostToLevel(cost, 10, 1, 4), 120.0f + 140.0f + 160.0f);
  EXPECT_FLOAT_EQ(FormulaCalculator::CalculateTotalCostToLevel(cost, 10, 4, 4), 0.0f);
  EXPECT_FLOAT_EQ(FormulaCalculator::CalculateTotalCostToLevel(cost, 10, 5, 2), 0.0f);
  // Levels 2 and 3 cost 120 + 140 = 260 together: 259 stops at level 2, while a budget that
  // matches exactly still buys level 3.
  EXPECT_EQ(FormulaCalculator::CalculateMaxLevelForBudget(cost, 1, 10, 259.0f), 2);
  EXPECT_EQ(FormulaCalculator::CalculateMaxLevelForBudget(cost, 1, 10, 260.0f), 3);
  EXPECT_EQ(FormulaCalculator::CalculateMaxLevelForBudget(cost, 1, 3, 1e9f), 3);
  EXPECT_EQ(FormulaCalculator::CalculateMaxLevelForBudget(cost, 1, 10, 0.0f), 1);
  // The static helpers pass no row list: a SetOfValues cost is 0 there.
  CostFormulaFields rows = Cost(FormulaType::SetOfValues);
  rows.costsListByMarketLevel = {{5, 5, 5, 5}};
  EXPECT_FLOAT_EQ(FormulaCalculator::CalculateTotalCostToLevel(rows, 10, 1, 3), 0.0f);

  const ValueFormulaFields value = Value(FormulaType::ValueAdditioner);  // 10 + 2 × (L − 1)
  // Gain over price for the next level: the value rises from 10 to 12 and level 2 costs 120.
  EXPECT_FLOAT_EQ(FormulaCalculator::CalculateROI(value, cost, 1, 10), 2.0f / 120.0f);
  // A subtractor has no cost, so the ratio would divide by 0; the largest float is returned
  // instead.
  EXPECT_EQ(FormulaCalculator::CalculateROI(value, Cost(FormulaType::ValueSubtractor), 1, 10),
            std::numeric_limits<float>::max());

  // Five points leave four gaps of 10 / 4 = 2.5, starting at x 1 and ending at 11, one past the
  // maximum level.
  const auto points = FormulaCalculator::GenerateValueCurvePoints(value, 10, 5);
  // Must stop the test on failure, since the lines below index into the points.
  ASSERT_EQ(points.size(), 5u);
  EXPECT_FLOAT_EQ(points[0].x, 1.0f);
  EXPECT_FLOAT_EQ(points[1].x, 3.5f);
  EXPECT_FLOAT_EQ(points[1].y, 16.0f);  // x 3.5 is read at level 4 (halves go to even)
  EXPECT_FLOAT_EQ(points[4].x, 11.0f);
  EXPECT_FLOAT_EQ(points[4].y, 30.0f);
  // A single point has no gap to the next one, so the spacing must not be worked out by dividing
  // by count − 1 = 0.
  EXPECT_EQ(FormulaCalculator::GenerateCostCurvePoints(cost, 10, 1).size(), 1u);
  EXPECT_TRUE(FormulaCalculator::GenerateCostCurvePoints(cost, 10, 0).empty());
}
