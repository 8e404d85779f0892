/*
 * Gives the formula choices of a levelled stat, and the kinds of special-level requirement, fixed
 * numbers and fixed spellings. Each enumeration is paired with an EnumTraits specialization whose
 * name list the content loader hands to the field reader, so that text in the data becomes an
 * enumerator. The enumerators count up from 0 without gaps, which lets a name's index equal its
 * enumerator's number.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/core/EnumNames.h"

namespace game {

// How a levelled stat's value (or price) follows from its level.
enum class FormulaType : std::int32_t {
  ValueAdditioner = 0,
  ValueMultiplier = 1,
  Polynomial = 2,
  Exponential = 3,
  Custom = 4,
  BlackMarket = 5,
  Logarithmic = 6,
  Sigmoid = 7,
  StepFunction = 8,
  PowerLaw = 9,
  SetOfValues = 10,
  ValueSubtractor = 11,
};

// The order must follow the enumerators: index 8 holds "StepFunction" because StepFunction is 8.
// Too few names still compile and leave empty entries at the end.
template <>
struct EnumTraits<FormulaType> {
  static constexpr std::array<std::string_view, 12> names{
      "ValueAdditioner", "ValueMultiplier", "Polynomial",   "Exponential", "Custom",      "BlackMarket",
      "Logarithmic",     "Sigmoid",         "StepFunction", "PowerLaw",    "SetOfValues", "ValueSubtractor"};
};

// The custom formulas (names as the data spells them).
enum class FormulaTypeCustom : std::int32_t {
  MoveSpeed = 0,
  CathingSpeed = 1,
  Cargo = 2,
  CatchingRadius = 3,
  HP = 4,
  CacthingTentacle = 5,
  GroupAttack = 6,
  Energy = 7,
  Durability = 8,
  CriticalChance = 9,
  ResourceGathering = 10,
  Farm_Chip_1_Income = 11,
  Farm_Chip_1_Capacity = 12,
};

template <>
struct EnumTraits<FormulaTypeCustom> {
  static constexpr std::array<std::string_view, 13> names{
      "MoveSpeed",      "CathingSpeed",   "Cargo",          "CatchingRadius",    "HP",
      "CacthingTentacle", "GroupAttack",  "Energy",         "Durability",        "CriticalChance",
      "ResourceGathering", "Farm_Chip_1_Income", "Farm_Chip_1_Capacity"};
};

// Which levels a special-level requirement matches.
enum class RequirementType : std::int32_t { SpecificLevel = 0, LevelRange = 1, LevelAfter = 2, LevelModulo = 3 };

template <>
struct EnumTraits<RequirementType> {
  static constexpr std::array<std::string_view, 4> names{"SpecificLevel", "LevelRange", "LevelAfter", "LevelModulo"};
};

}  // namespace game
