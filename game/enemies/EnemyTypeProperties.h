#pragma once

#include "game/enemies/EnemyColorType.h"

namespace engine {
struct ObjectTemplate;
}

namespace game {

// Per colour type: an optional trail effect attached to every enemy of that colour.
struct EnemyTypeProperties {
  EnemyColorType enemyColorType = EnemyColorType::Type1;
  bool hasTrail = false;
  const engine::ObjectTemplate* LighteningTrailFX = nullptr;
};

}  // namespace game
