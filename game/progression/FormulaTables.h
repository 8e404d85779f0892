/*
 * Declares constant double tables with external linkage, so the files that include them share one
 * copy; the length in each type is part of the contract with its definition.
 */
#pragma once

#include <array>

namespace game::formula_tables {

extern const std::array<double, 447> kValuesCatchingSpeed;
extern const std::array<double, 130> kValuesCargo;
extern const std::array<double, 180> kValuesCatchingRadius;
extern const std::array<double, 100> kValuesHP;
extern const std::array<double, 24> kCostCatchingTentacles;
extern const std::array<double, 11> kCostGroupAttack;
extern const std::array<double, 11> kFarmChipTier1Costs;
extern const std::array<double, 11> kFarmChipTier1Income;
extern const std::array<double, 11> kFarmChipTier1Capacity;

}  // namespace game::formula_tables
