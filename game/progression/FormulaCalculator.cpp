/*
 * Turns a level into the value or the cost of an upgrade, using the formula that the content
 * selects. The two long functions raise a negative level to 0 and switch on the formula type;
 * Custom leads to a second switch of hand-made curves and tables. The overloads taking a struct
 * unpack its fields into those functions. Totals, budget search, return on cost and curve points
 * all go through these overloads on a copy without its market rows, so SetOfValues counts as 0
 * there. No state is kept between calls.
 */
#include "game/progression/FormulaCalculator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/CustomMaths.h"
#include "game/progression/FormulaTables.h"

namespace game {

namespace {

namespace ft = formula_tables;

float Powf(float base, float exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

float RoundEven(float v) { return static_cast<float>(CustomMaths::RoundHalfEven(static_cast<double>(v))); }

// A value table (entries counted from 1): below level 1 the initial value; from the maximum level
// on the last entry truncated; inside the table the entry; beyond it 5 % of the last entry more
// per level.
template <std::size_t N>
float ReadValueTable(const std::array<double, N>& table, int L, int maxlvl, float initialValue) {
  const int n = static_cast<int>(N);
  if (L < 1) return initialValue;
  // This test comes before the lookup, so reaching maxlvl jumps to the last entry even in a longer
  // table: with maxlvl 10 and 20 entries, level 10 reads entry 20. An entry of 12.7 comes out as
  // 12.
  if (L >= maxlvl) return static_cast<float>(std::trunc(table[N - 1]));
  if (L <= n) return static_cast<float>(table[static_cast<std::size_t>(L - 1)]);
  // The growth is linear, not compounding: with a last entry of 200, three levels past the table
  // give 200 * 1.15 = 230.
  return static_cast<float>(table[N - 1] * (1.0 + 0.05 * (L - n)));
}

// A cost table: below level 1 the initial cost; from the maximum level on the last entry; inside
// the table the entry; beyond it 10 % more per level, compounding.
template <std::size_t N>
float ReadCostTable(const std::array<double, N>& table, int L, int maxlvl, float initialCost) {
  const int n = static_cast<int>(N);
  if (L < 1) return initialCost;
  if (L >= maxlvl) return static_cast<float>(table[N - 1]);
  if (L <= n) return static_cast<float>(table[static_cast<std::size_t>(L - 1)]);
  // With a last entry of 1000, two levels past the table cost 1000 * 1.1 * 1.1 = 1210.
  return static_cast<float>(table[N - 1] * std::pow(1.1, L - n));
}

// Stands in for custom types that have no curve of their own: read through either table reader it
// gives the initial figure below level 1 and 0 from level 1 on.
const std::array<double, 1> kSingleZero{0.0};

// A tier-one farm table, indexed from 0 by the level itself, continued linearly by `step`.
float ReadFarmTable(const std::array<double, 11>& table, int L, float step) {
  if (L < 0) L = 0;
  if (L <= 10) return static_cast<float>(table[static_cast<std::size_t>(L)]);
  // Entry 10 is the anchor for the extension: with a step of 50, level 12 gives that entry plus
  // 100.
  return static_cast<float>(table[10]) + step * static_cast<float>(L - 10);
}

// Entry min(D, n − 1) of row ⌊tier⌋ − 1 (clamped to the rows), 0 when there is nothing to read.
float ReadRows(const std::vector<std::vector<float>>& rows, double tierFloor, int D) {
  if (rows.empty() || D < 0) return 0.0f;
  const double last = static_cast<double>(rows.size() - 1);
  // Clamping happens in double, before the cast, because a negative number can't be converted to
  // an unsigned index. With three rows, tier 0 reads the first row and tier 9 the third.
  const auto r = static_cast<std::size_t>(std::clamp(tierFloor - 1.0, 0.0, last));
  const std::vector<float>& row = rows[r];
  if (row.empty()) return 0.0f;
  // Past the end of the row its last entry repeats. D is known to be at least 0 here, so the index
  // can't be negative.
  return row[static_cast<std::size_t>(std::min(D, static_cast<int>(row.size()) - 1))];
}

float StepTerm(float X1, int L, float X2) {
  // A step width of 0 is a content error (validation rejects it); it yields no steps.
  if (X2 == 0.0f) return 0.0f;
  // With X1 = 10 and X2 = 5, levels 1 to 5 add 0, level 6 adds 10 and level 11 adds 20. Level 0
  // floors to -1 and so takes one step away.
  return X1 * std::floor(static_cast<float>(L - 1) / X2);
}

float Logarithm(float initialValue, float A, int L, float logBase) {
  // Level 1 would add 0 anyway, and the logarithm of 0 is minus infinity, so both return early.
  // With A = 10 and base 2, level 8 adds 30.
  if (L < 2) return initialValue;
  const double log = std::log(static_cast<double>(L)) / std::log(static_cast<double>(logBase));
  return initialValue + A * static_cast<float>(log);
}

float Sigmoid(float maxValue, float steepness, int L, float midpoint) {
  // At the midpoint the exponent is 0 and e is 1, so the result is half of maxValue. A positive
  // steepness makes the curve rise with the level.
  const float e = static_cast<float>(std::exp(static_cast<double>(-steepness * (static_cast<float>(L) - midpoint))));
  return maxValue / (1.0f + e);
}

}  // namespace

// The comparisons are exact, so only the whole tiers 1 to 5 have their own factor; 2.5, 0 and 6
// all get 50.
float FormulaCalculator::BlackMarketMultiplier(float tier) {
  if (tier == 1.0f) return 1.0f;
  if (tier == 2.0f) return 2.0f;
  if (tier == 3.0f) return 5.0f;
  if (tier == 4.0f) return 15.0f;
  if (tier == 5.0f) return 25.0f;
  return 50.0f;
}

float FormulaCalculator::CalculateValue(FormulaType formulaType, FormulaTypeCustom formulaTypeCustom, int currentlvl,
                                        int maxlvl, float initialValue, float valueMultiplier, float valueAdditioner,
                                        float X3, float X2, float X1, float A, int defaultLevel, float tier,
                                        float logBase, float midpoint, float steepness, float maxValue,
                                        const std::vector<std::vector<float>>& valuesListByMarketLevel,
                                        float valueSubtractor, float minValueRequired) {
  const int L = std::max(currentlvl, 0);
  // Formulas using D count levels from defaultLevel, while those using L ignore it. D is negative
  // below defaultLevel, so each formula that uses it has to settle that case itself.
  const int D = L - defaultLevel;
  const float Lf = static_cast<float>(L);
  const float Df = static_cast<float>(D);
  switch (formulaType) {
    case FormulaType::ValueAdditioner: return D > 0 ? initialValue + valueAdditioner * Df : initialValue;
    // Without the max, a level below defaultLevel would get a negative exponent and divide the
    // initial value instead of keeping it.
    case FormulaType::ValueMultiplier: return initialValue * Powf(valueMultiplier, static_cast<float>(std::max(D, 0)));
    // Values are rounded up here, while the same polynomial in CalculateCost stays unrounded.
    case FormulaType::Polynomial: return std::ceil(X3 * Powf(Lf, 3.0f) + X2 * Powf(Lf, 2.0f) + X1 * Lf + A);
    case FormulaType::Exponential: return A * Powf(Lf, X1);
    case FormulaType::Custom:
      return CalculateValueCustom(formulaTypeCustom, L, maxlvl, initialValue, valueMultiplier, valueAdditioner, tier);
    // The + 1 keeps level 0 from giving 0: at tier 3 it yields 1 * 5 = 5.
    case FormulaType::BlackMarket: return RoundEven(Powf(Lf + 1.0f, 0.8f) * BlackMarketMultiplier(tier));
    case FormulaType::Logarithmic: return Logarithm(initialValue, A, L, logBase);
    case FormulaType::Sigmoid: return Sigmoid(maxValue, steepness, L, midpoint);
    case FormulaType::StepFunction: return initialValue + StepTerm(X1, L, X2);
    case FormulaType::PowerLaw: return initialValue * Powf(Lf, X1);
    // A fractional tier belongs to the row below it: 2.7 reads the second row.
    case FormulaType::SetOfValues: return ReadRows(valuesListByMarketLevel, std::floor(static_cast<double>(tier)), D);
    // From 5 with a subtractor of 1 and a minimum of 0.2, D = 3 gives 2 and D = 5 gives 0.2. A
    // negative D raises the result above initialValue.
    case FormulaType::ValueSubtractor: return std::max(initialValue - valueSubtractor * Df, minValueRequired);
  }
  return 0.0f;
}

float FormulaCalculator::CalculateValue(const ValueFormulaFields& f, int currentlvl, int maxlvl, float valueSubtractor,
                                        float minValueRequired) {
  // Arguments are matched by position and many neighbours are floats, so two swapped ones would
  // still compile. Keep this list in step with the parameters above.
  return CalculateValue(f.formulaType, f.formulaTypeCustom, currentlvl, maxlvl, f.initialValue, f.valueMultiplier,
                        f.valueAdditioner, f.X3, f.X2, f.X1, f.A, f.defaultLevel, f.tier, f.logBase, f.midpoint,
                        f.steepness, f.maxValue, f.valuesListByMarketLevel, valueSubtractor, minValueRequired);
}

float FormulaCalculator::CalculateValueCustom(FormulaTypeCustom formulaTypeCustom, int currentlvl, int maxlvl,
                                              float initialValue, float valueMultiplier, float valueAdditioner,
                                              float tier) {
  (void)valueMultiplier;
  const int L = currentlvl;
  const float Lf = static_cast<float>(L);
  switch (formulaTypeCustom) {
    case FormulaTypeCustom::MoveSpeed:
      // Gains shrink from 1 to 0.5 to 0.2 per level. Only this first band uses initialValue; the
      // later ones start from fixed numbers, and with an initialValue of 16 level 15 gives exactly
      // the 30 that the second band builds on.
      if (L <= 15) return initialValue + static_cast<float>(L - 1);
      if (L <= 60) return 30.0f + 0.5f * static_cast<float>(L - 15);
      return 52.5f + 0.2f * static_cast<float>(L - 60);
    case FormulaTypeCustom::CathingSpeed: return ReadValueTable(ft::kValuesCatchingSpeed, L, maxlvl, initialValue);
    case FormulaTypeCustom::Cargo: return ReadValueTable(ft::kValuesCargo, L, maxlvl, initialValue);
    case FormulaTypeCustom::CatchingRadius: return ReadValueTable(ft::kValuesCatchingRadius, L, maxlvl, initialValue);
    case FormulaTypeCustom::HP: return ReadValueTable(ft::kValuesHP, L, maxlvl, initialValue);
    case FormulaTypeCustom::Energy:
      // All three bands add to initialValue: level 20 adds 190, level 21 adds 205, level 50 adds
      // 350 and level 51 adds 352.
      if (L <= 20) return initialValue + 10.0f * static_cast<float>(L - 1);
      if (L <= 50) return initialValue + 100.0f + 5.0f * Lf;
      return initialValue + 250.0f + 2.0f * Lf;
    case FormulaTypeCustom::Durability: {
      // log₂ of a level below 1 has no meaning (0 would give minus infinity): such levels keep
      // the initial value, as the value tables do.
      if (L < 1) return initialValue;
      const float log2 = static_cast<float>(std::log2(static_cast<double>(L)));
      // Each doubling of the level adds half of the initial value: from 100, level 2 gives 150 and
      // level 8 gives 250.
      return RoundEven(initialValue * (1.0f + 0.5f * log2));
    }
    // The cap holds whatever the level: starting from 5, it is reached at level 90.
    case FormulaTypeCustom::CriticalChance: return std::min(initialValue + 0.5f * Lf, 50.0f);
    case FormulaTypeCustom::ResourceGathering: {
      float b = initialValue + valueAdditioner * static_cast<float>(L - 1);
      // The bonuses stack, so from level 76 the factor is 1.5 * 1.3 * 1.2 = 2.34. With an initial
      // 10 and 2 per level, level 26 gives 60 * 1.5 = 90.
      if (L >= 26) b *= 1.5f;
      if (L >= 51) b *= 1.3f;
      if (L >= 76) b *= 1.2f;
      return b;
    }
    case FormulaTypeCustom::Farm_Chip_1_Income:
      // Only tier 1 reads a table; the others are straight lines, so tier 2 at level 10 gives
      // 1500. A tier that matches none of the tests, a fractional one included, uses the last
      // line.
      if (tier == 1.0f) return ReadFarmTable(ft::kFarmChipTier1Income, L, 50.0f);
      if (tier == 2.0f) return 100.0f * Lf + 500.0f;
      if (tier == 3.0f) return 200.0f * Lf + 3200.0f;
      if (tier == 4.0f) return 300.0f * Lf + 6000.0f;
      return 400.0f * Lf + 10000.0f;
    case FormulaTypeCustom::Farm_Chip_1_Capacity:
      if (tier == 1.0f) return ReadFarmTable(ft::kFarmChipTier1Capacity, L, 500.0f);
      if (tier == 2.0f) return 3000.0f * Lf + 6000.0f;
      if (tier == 3.0f) return 32000.0f * Lf + 64000.0f;
      if (tier == 4.0f) return 256000.0f * Lf + 512000.0f;
      return 2048000.0f * Lf + 4096000.0f;
    // These two have a cost table but no value curve, so they end at the one-entry table below the
    // switch.
    case FormulaTypeCustom::CacthingTentacle:
    case FormulaTypeCustom::GroupAttack: break;
  }
  return ReadValueTable(kSingleZero, L, maxlvl, initialValue);
}

// The level passed in is the one being bought, not the one held: the total and budget functions
// below ask for level + 1 onwards.
float FormulaCalculator::CalculateCost(FormulaType formulaType, FormulaTypeCustom formulaTypeCustom, int currentlvl,
                                       int maxlvl, bool nonLinearCostMultiplier,
                                       const std::vector<int>& firstLevelsValues, float initialValue,
                                       float valueMultiplier, float valueAdditioner, float X3, float X2, float X1,
                                       float A, int defaultLevel, int tier, float logBase, float midpoint,
                                       float steepness, float maxValue,
                                       const std::vector<std::vector<float>>& costsListByMarketLevel) {
  const int L = std::max(currentlvl, 0);
  const int D = L - defaultLevel;
  const float Lf = static_cast<float>(L);
  const float Df = static_cast<float>(D);
  switch (formulaType) {
    case FormulaType::ValueAdditioner: return D > 0 ? initialValue + valueAdditioner * Df : initialValue;
    case FormulaType::ValueMultiplier: {
      const int n = static_cast<int>(firstLevelsValues.size());
      if (nonLinearCostMultiplier && n > 0) {
        // Levels below defaultLevel are free in this mode, and the check also keeps a negative
        // index away from the list.
        if (D < 0) return 0.0f;
        if (D < n) return static_cast<float>(firstLevelsValues[static_cast<std::size_t>(D)]);
        // Growth goes on from the last listed price: with 10, 20, 50 and a multiplier of 2, D = 2
        // costs 50, D = 3 costs 100 and D = 4 costs 200.
        return static_cast<float>(firstLevelsValues.back()) * Powf(valueMultiplier, static_cast<float>(D - n + 1));
      }
      return initialValue * Powf(valueMultiplier, static_cast<float>(std::max(D, 0)));
    }
    case FormulaType::Polynomial: return X3 * Powf(Lf, 3.0f) + X2 * Powf(Lf, 2.0f) + X1 * Lf + A;
    case FormulaType::Exponential: return A * Powf(Lf, X1);
    case FormulaType::Custom:
      return CalculateCostCustom(formulaTypeCustom, L, maxlvl, initialValue, valueMultiplier, tier);
    case FormulaType::BlackMarket:
      return RoundEven(Powf(Lf + 1.0f, 0.8f) * BlackMarketMultiplier(static_cast<float>(tier)));
    case FormulaType::Logarithmic: return Logarithm(initialValue, A, L, logBase);
    case FormulaType::Sigmoid: return Sigmoid(maxValue, steepness, L, midpoint);
    case FormulaType::StepFunction: return initialValue + StepTerm(X1, L, X2);
    case FormulaType::PowerLaw: return initialValue * Powf(Lf, X1);
    case FormulaType::SetOfValues: return ReadRows(costsListByMarketLevel, static_cast<double>(tier), D);
    // This type has no cost formula and ends at the 0 below.
    case FormulaType::ValueSubtractor: break;
  }
  return 0.0f;
}

float FormulaCalculator::CalculateCost(const CostFormulaFields& f, int currentlvl, int maxlvl) {
  return CalculateCost(f.formulaType, f.formulaTypeCustom, currentlvl, maxlvl, f.nonLinearCostMultiplier,
                       f.firstLevelsValues, f.initialValue, f.valueMultiplier, f.valueAdditioner, f.X3, f.X2, f.X1,
                       f.A, f.defaultLevel, f.tier, f.logBase, f.midpoint, f.steepness, f.maxValue,
                       f.costsListByMarketLevel);
}

float FormulaCalculator::CalculateCostCustom(FormulaTypeCustom formulaTypeCustom, int currentlvl, int maxlvl,
                                             float initialCost, float costMultiplier, int tier) {
  const int L = currentlvl;
  const float Lf = static_cast<float>(L);
  switch (formulaTypeCustom) {
    case FormulaTypeCustom::CacthingTentacle: return ReadCostTable(ft::kCostCatchingTentacles, L, maxlvl, initialCost);
    case FormulaTypeCustom::GroupAttack: return ReadCostTable(ft::kCostGroupAttack, L, maxlvl, initialCost);
    // The - 1 makes level 1 cost exactly initialCost; level 3 costs 1.44 times as much.
    case FormulaTypeCustom::Energy: return initialCost * Powf(1.2f, Lf - 1.0f);
    case FormulaTypeCustom::Durability: return initialCost * Powf(1.3f, Lf - 1.0f);
    case FormulaTypeCustom::CriticalChance:
      // The min stops the exponent at 5, so the price levels off at about 7.6 times initialCost.
      return initialCost * Powf(1.5f, std::min(0.5f * Lf + initialCost, 50.0f) / 10.0f);
    case FormulaTypeCustom::ResourceGathering: {
      const float cost = initialCost * Powf(costMultiplier, Lf);
      // Levels 25, 50 and 75 cost double, each just before the gathering value gains its next
      // bonus at 26, 51 and 76. Later multiples of 25 are doubled too, and so is level 0.
      return L % 25 == 0 ? cost * 2.0f : cost;
    }
    case FormulaTypeCustom::Farm_Chip_1_Income:
    case FormulaTypeCustom::Farm_Chip_1_Capacity: {
      if (tier == 1) {
        // Income and capacity share this table, which is indexed by the level itself. Past level
        // 10 the price compounds by 20 %, so level 12 costs 1.44 times entry 10.
        const auto& table = ft::kFarmChipTier1Costs;
        const int l = std::max(L, 0);
        if (l <= 10) return static_cast<float>(table[static_cast<std::size_t>(l)]);
        return static_cast<float>(table[10] * std::pow(1.2, l - 10));
      }
      // The tier scales the whole line: at level 10 the base is 2000, so tier 2 costs 2000 and
      // tier 4 costs 6000.
      return (100.0f * Lf + 1000.0f) * static_cast<float>(tier - 1);
    }
    // No cost curve exists for these types, so they cost 0 from level 1 on and initialCost below
    // it.
    case FormulaTypeCustom::MoveSpeed:
    case FormulaTypeCustom::CathingSpeed:
    case FormulaTypeCustom::Cargo:
    case FormulaTypeCustom::CatchingRadius:
    case FormulaTypeCustom::HP: break;
  }
  return ReadCostTable(kSingleZero, L, maxlvl, initialCost);
}

float FormulaCalculator::CalculateTotalCostToLevel(const CostFormulaFields& cost, int maxlvl, int startLevel,
                                                   int targetLevel) {
  if (startLevel >= targetLevel) return 0.0f;
  CostFormulaFields withoutRows = cost;
  withoutRows.costsListByMarketLevel.clear();
  float total = 0.0f;
  // The start level is already owned and the target is included: going from 3 to 5 adds levels 4
  // and 5. The sum runs past maxlvl if the target does.
  for (int level = startLevel + 1; level <= targetLevel; ++level) total += CalculateCost(withoutRows, level, maxlvl);
  return total;
}

int FormulaCalculator::CalculateMaxLevelForBudget(const CostFormulaFields& cost, int currentLevel, int maxLevel,
                                                  float budget) {
  CostFormulaFields withoutRows = cost;
  withoutRows.costsListByMarketLevel.clear();
  int level = currentLevel;
  // A level that costs 0 is taken as long as the budget isn't negative, so a cost that is 0
  // throughout leads straight to maxLevel. A currentLevel already at or above maxLevel comes back
  // unchanged.
  while (level < maxLevel) {
    const float c = CalculateCost(withoutRows, level + 1, maxLevel);
    if (budget < c) break;
    budget -= c;
    ++level;
  }
  return level;
}

float FormulaCalculator::CalculateROI(const ValueFormulaFields& value, const CostFormulaFields& cost, int currentLevel,
                                      int maxLevel) {
  ValueFormulaFields v = value;
  v.valuesListByMarketLevel.clear();
  CostFormulaFields c = cost;
  c.costsListByMarketLevel.clear();
  const float nextCost = CalculateCost(c, currentLevel + 1, maxLevel);
  // An upgrade that costs nothing ranks above every other one, and returning here also avoids
  // dividing by 0.
  if (nextCost <= 0.0f) return std::numeric_limits<float>::max();
  // The result is value gained per unit of cost: going from 10 to 12 for a cost of 4 gives 0.5.
  const float gain = CalculateValue(v, currentLevel + 1, maxLevel) - CalculateValue(v, currentLevel, maxLevel);
  return gain / nextCost;
}

namespace {
template <class Eval>
std::vector<glm::vec2> CurvePoints(int maxLevel, int numPoints, Eval eval) {
  std::vector<glm::vec2> points;
  // Leaving early matters for a negative count, which would turn into a huge size in reserve.
  if (numPoints <= 0) return points;
  points.reserve(static_cast<std::size_t>(numPoints));
  // One point has no spacing to divide by: it sits at the first level.
  const float spacing = numPoints > 1 ? static_cast<float>(maxLevel) / static_cast<float>(numPoints - 1) : 0.0f;
  for (int i = 0; i < numPoints; ++i) {
    // With maxLevel 10 and 5 points, x runs 1, 3.5, 6, 8.5, 11, so the last point sits at maxLevel
    // + 1. The point keeps the exact x, but the formula sees a whole level: 3.5 rounds to 4 and
    // 8.5 to 8.
    const float x = spacing * static_cast<float>(i) + 1.0f;
    const int level = static_cast<int>(CustomMaths::RoundHalfEven(static_cast<double>(x)));
    points.emplace_back(x, eval(level));
  }
  return points;
}
}  // namespace

std::vector<glm::vec2> FormulaCalculator::GenerateValueCurvePoints(const ValueFormulaFields& value, int maxLevel,
                                                                   int numPoints) {
  ValueFormulaFields v = value;
  v.valuesListByMarketLevel.clear();
  // The lambda holds v by reference, which works because CurvePoints calls it only before
  // returning.
  return CurvePoints(maxLevel, numPoints, [&](int level) { return CalculateValue(v, level, maxLevel); });
}

std::vector<glm::vec2> FormulaCalculator::GenerateCostCurvePoints(const CostFormulaFields& cost, int maxLevel,
                                                                  int numPoints) {
  CostFormulaFields c = cost;
  // Emptying the copy leaves the caller's rows intact; a SetOfValues cost is drawn as a flat line
  // at 0.
  c.costsListByMarketLevel.clear();
  return CurvePoints(maxLevel, numPoints, [&](int level) { return CalculateCost(c, level, maxLevel); });
}

}  // namespace game
