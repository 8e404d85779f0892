#include "game/economy/EnemyResourcesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/economy/ResourcesManager.h"

namespace game {

void EnemyResourcesManager::Death() {
  if (XPToGive > 0.0f) ResourcesManager::AddResources(ResourceType::XP, XPToGive);
  for (const ResourceStock& stock : ResourcesToGive) {
    if (stock.amount > 0.0f) ResourcesManager::AddResources(stock.type, stock.amount);
  }
  if (cargoTrailFX && *cargoTrailFX)
    scene().Instantiate(*cargoTrailFX, transform().Position(), engine::math::kIdentity);
}

}  // namespace game
