#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/level/ModelPart.h"

namespace game {

// The reward chest of the treasure deal (content/perks.json, "rewardChest"): where it stands,
// the moments of its animation, what it pays and its model (the lid turns about its hinge).
struct RewardChestSettings {
  float distanceAhead = 5.0f;  // along the track from the train's front marker
  float appearDelay = 1.0f;    // real seconds before the chest drops in
  float dropTime = 0.4f;       // its fall from dropHeight, ending in a camera impulse
  float dropHeight = 4.0f;
  float openTime = 0.5f;      // from the tap to the lid bursting open (the coins are paid)
  float completeTime = 1.6f;  // from the tap to the chest being done
  int coinCount = 10;
  float coinValue = 2.0f;
  float lidAngle = -110.0f;  // degrees about the hinge's x axis when open
  float shakeDuration = 0.25f;
  float shakeAmplitude = 1.5f;
  float shakeFrequency = 2.0f;
  glm::vec3 lidHinge{0.0f, 1.0f, -0.5f};
  std::vector<ModelPart> parts;
  std::vector<ModelPart> lidParts;  // in the hinge's space
};

// The perk chest standing in a room (content/perks.json, "perkChest").
struct PerkChestSettings {
  float animationDuration = 1.0f;  // seconds for the lid to open or close
  float lidAngle = -90.0f;         // degrees added on the lid's x axis when open
  std::string openSound;           // clip played on the chest's own audio source
  glm::vec3 triggerSize{2.0f, 2.0f, 2.0f};
  glm::vec3 lidHinge{0.0f, 1.0f, -0.5f};
  std::vector<ModelPart> parts;
  std::vector<ModelPart> lidParts;
};

}  // namespace game
