#pragma once

#include <vector>

#include "game/economy/ResourceType.h"

namespace game {

// What one enemy of a variant gives when it dies. A catalogue entry that carries its loot
// replaces the loot of the generic enemy template (experience and resource amounts), so that a
// brute pays more than a runner; the room manager and the spawner still double the experience of
// an elite and multiply a boss's by 4.
struct EnemyLoot {
  struct Stock {
    ResourceType type = ResourceType::Coins;
    float amount = 0.0f;
  };

  float XPToGive = 0.0f;
  std::vector<Stock> ResourcesToGive;
};

}  // namespace game
