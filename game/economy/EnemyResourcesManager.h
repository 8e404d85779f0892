#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/economy/ResourceType.h"

namespace engine {
class ObjectTemplate;
}

namespace game {

// What one enemy gives when it dies.
//
// Placeholder: the loot values and the calls the enemy makes. The loot subsystem completes it
// (the panel above the enemy, the death label, the burst of items, the trail to the player, the
// reaction to stat changes).
class EnemyResourcesManager : public engine::Component {
 public:
  struct ResourceStock {
    ResourceType type = ResourceType::Coins;
    float amount = 0.0f;
  };

  std::vector<ResourceStock> ResourcesToGive;
  float XPToGive = 0.0f;
  // Created where the enemy dies; its effect controller flies it to the character.
  const engine::ObjectTemplate* cargoTrailFX = nullptr;
  bool isUIVisible = true;

  void ShowUI() { isUIVisible = true; }
  void HideUI() { isUIVisible = false; }
  void UpdateResourcesUI() {}
  // Credits the experience and every resource of the loot, and sends the trail to the character.
  void Death();
};

}  // namespace game
