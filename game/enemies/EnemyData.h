#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/enemies/EnemyAnimationSet.h"
#include "game/enemies/EnemyDefinition.h"
#include "game/enemies/EnemyLoot.h"
#include "game/enemies/EnemyProperties.h"

namespace engine {
struct ObjectTemplate;
}

namespace game {

// One catalogue entry: everything an enemy of one variant is dressed with.
struct EnemyData {
  const engine::ObjectTemplate* modelTemplate = nullptr;  // the visible model, created inside the enemy
  std::string name;                                       // the EnemyVariant name it describes; entries are found by it
  std::string localisationKey;                            // text key of the display name
  EnemyProperties enemyProperties;
  EnemyAnimationSet animationSet;
  std::string BaseTexture;                       // for definitions of texture type BaseTexture
  std::vector<EnemyDefinition> enemyDefinition;  // the colours; the first one is the fallback
  std::optional<EnemyLoot> loot;                 // none: the enemy template's loot applies
};

}  // namespace game
