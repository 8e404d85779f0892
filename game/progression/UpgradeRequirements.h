#pragma once

#include <string>
#include <vector>

#include "game/economy/ResourceType.h"
#include "game/progression/FormulaType.h"

namespace game {

// Both ends belong to the range.
struct LevelRange {
  int From = 0;
  int To = 0;
};

// Extra resources that a special level asks for.
struct SpecialLevelsResourcesNeeded {
  ResourceType ressourceType = ResourceType::Coins;
  float ressourceAmount = 0.0f;
  bool scaleWithLevel = false;
  float scaleFactor = 0.0f;

  // ressourceAmount × (1 + scaleFactor × (level − 1)) when scaled with the level.
  float GetScaledAmount(int level) const {
    return scaleWithLevel ? ressourceAmount * (1.0f + scaleFactor * static_cast<float>(level - 1)) : ressourceAmount;
  }
};

// Levels that need extra resources; only the field of the chosen type is consulted.
struct SpecialLevelRequirement {
  game::RequirementType RequirementType = game::RequirementType::SpecificLevel;
  std::vector<int> SpecificLevels;
  std::vector<LevelRange> LevelRanges;
  int LevelAfter = 0;
  int ModuloValue = 0;
  std::vector<SpecialLevelsResourcesNeeded> resourcesNeeded;

  bool Matches(int level) const;
};

// A plain price tag (a weapon's unlock price).
struct RequiredResource {
  ResourceType Type = ResourceType::Coins;
  int Amount = 0;
};

}  // namespace game
