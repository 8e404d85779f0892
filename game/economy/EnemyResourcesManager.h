#pragma once

#include "engine/core/Component.h"

namespace game {

// The loot panel above an enemy: what it will drop.
//
// Placeholder: only the showing and hiding that the character's weapons call when they target
// an enemy, and the experience the enemy spawner raises for elites and bosses. The loot
// subsystem replaces it with the full panel (rewards, death burst).
class EnemyResourcesManager : public engine::Component {
 public:
  bool isShown = false;
  // Experience given at death; set on the enemy template.
  float XPToGive = 0.0f;

  void ShowUI() { isShown = true; }
  void HideUI() { isShown = false; }
};

}  // namespace game
