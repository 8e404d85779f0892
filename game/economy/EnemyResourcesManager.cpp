/*
 * Pays out what a dead enemy carries, experience first and then each listed stock, skipping
 * amounts of zero or less.
 */
#include "game/economy/EnemyResourcesManager.h"

#include "game/economy/ResourcesManager.h"

namespace game {

void EnemyResourcesManager::Death() {
  if (XPToGive > 0.0f) ResourcesManager::AddResources(ResourceType::XP, XPToGive);
  for (const ResourceStock& stock : ResourcesToGive) {
    if (stock.amount > 0.0f) ResourcesManager::AddResources(stock.type, stock.amount);
  }
}

}  // namespace game
