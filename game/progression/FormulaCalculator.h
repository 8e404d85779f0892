#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "game/progression/FormulaType.h"

namespace game {

// The value side of a levelled stat, as the formulas read it.
struct ValueFormulaFields {
  FormulaType formulaType = FormulaType::ValueAdditioner;
  FormulaTypeCustom formulaTypeCustom = FormulaTypeCustom::MoveSpeed;
  float initialValue = 0.0f;
  float valueMultiplier = 0.0f;
  float valueAdditioner = 0.0f;
  float X3 = 0.0f, X2 = 0.0f, X1 = 0.0f, A = 0.0f;
  int defaultLevel = 1;
  float tier = 0.0f;
  float logBase = 10.0f;
  float midpoint = 50.0f;
  float steepness = 0.1f;
  float maxValue = 100.0f;
  std::vector<std::vector<float>> valuesListByMarketLevel;
};

// The cost side: the cost fields of a stat under the formula's names.
struct CostFormulaFields {
  FormulaType formulaType = FormulaType::ValueAdditioner;
  FormulaTypeCustom formulaTypeCustom = FormulaTypeCustom::MoveSpeed;
  bool nonLinearCostMultiplier = false;
  std::vector<int> firstLevelsValues;
  float initialValue = 0.0f;
  float valueMultiplier = 0.0f;
  float valueAdditioner = 0.0f;
  float X3 = 0.0f, X2 = 0.0f, X1 = 0.0f, A = 0.0f;
  int defaultLevel = 1;
  int tier = 0;
  float logBase = 10.0f;
  float midpoint = 50.0f;
  float steepness = 0.1f;
  float maxValue = 1000.0f;
  std::vector<std::vector<float>> costsListByMarketLevel;
};

// The value and cost formulas of levelled stats. Every call is pure: arguments by value, no state.
// Levels below 0 count as 0 (L); D is the number of steps above the default level (negative
// below it). Arithmetic is single precision unless a formula says otherwise.
class FormulaCalculator {
 public:
  static float CalculateValue(FormulaType formulaType, FormulaTypeCustom formulaTypeCustom, int currentlvl, int maxlvl,
                              float initialValue, float valueMultiplier, float valueAdditioner, float X3, float X2,
                              float X1, float A, int defaultLevel, float tier, float logBase, float midpoint,
                              float steepness, float maxValue,
                              const std::vector<std::vector<float>>& valuesListByMarketLevel,
                              float valueSubtractor = 1.0f, float minValueRequired = 0.2f);
  static float CalculateValue(const ValueFormulaFields& f, int currentlvl, int maxlvl, float valueSubtractor = 1.0f,
                              float minValueRequired = 0.2f);

  static float CalculateValueCustom(FormulaTypeCustom formulaTypeCustom, int currentlvl, int maxlvl,
                                    float initialValue, float valueMultiplier, float valueAdditioner, float tier);

  static float CalculateCost(FormulaType formulaType, FormulaTypeCustom formulaTypeCustom, int currentlvl, int maxlvl,
                             bool nonLinearCostMultiplier, const std::vector<int>& firstLevelsValues,
                             float initialValue, float valueMultiplier, float valueAdditioner, float X3, float X2,
                             float X1, float A, int defaultLevel, int tier, float logBase, float midpoint,
                             float steepness, float maxValue,
                             const std::vector<std::vector<float>>& costsListByMarketLevel);
  static float CalculateCost(const CostFormulaFields& f, int currentlvl, int maxlvl);

  static float CalculateCostCustom(FormulaTypeCustom formulaTypeCustom, int currentlvl, int maxlvl, float initialCost,
                                   float costMultiplier, int tier);

  // Planning helpers. They evaluate costs without the row list (a SetOfValues cost is 0 here) and
  // values with the subtractor 1 and the floor 0.2 and without the row list.
  // Sum of the costs at startLevel + 1 … targetLevel; 0 when startLevel ≥ targetLevel.
  static float CalculateTotalCostToLevel(const CostFormulaFields& cost, int maxlvl, int startLevel, int targetLevel);
  // The level reached by paying level after level from currentLevel while the budget lasts.
  static int CalculateMaxLevelForBudget(const CostFormulaFields& cost, int currentLevel, int maxLevel, float budget);
  // Value gained by the next level per unit of its cost; the largest float when that cost is ≤ 0.
  static float CalculateROI(const ValueFormulaFields& value, const CostFormulaFields& cost, int currentLevel,
                            int maxLevel);
  // numPoints points: x = maxLevel / (numPoints − 1) × i + 1, y = the value (cost) at level x
  // rounded half to even. One point gives x = 1; none for numPoints ≤ 0.
  static std::vector<glm::vec2> GenerateValueCurvePoints(const ValueFormulaFields& value, int maxLevel, int numPoints);
  static std::vector<glm::vec2> GenerateCostCurvePoints(const CostFormulaFields& cost, int maxLevel, int numPoints);

  // The multiplier of the BlackMarket formula for a tier: 1, 2, 5, 15, 25 for tiers 1 to 5, else 50.
  static float BlackMarketMultiplier(float tier);
};

}  // namespace game
