#pragma once

// Placeholder until the loot drops land: only what the room manager uses of an enemy's loot
// component. The loot subsystem replaces this file with the full component.

#include "engine/core/Component.h"

namespace game {

class EnemyResourcesManager : public engine::Component {
 public:
  float XPToGive = 0.0f;  // experience given at death; set on the enemy template
};

}  // namespace game
