#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "game/economy/ResourceType.h"

namespace engine {
class RectTransform;
class Scene;
}  // namespace engine

namespace game {

// Where flying coins go, held by the HUD manager: the on-screen layer that carries them and the
// counter they fly to.
struct FlyingReward {
  engine::Ref<engine::RectTransform> OnScreenTransform;
  engine::Ref<engine::RectTransform> _coinHolderInGame;

  // One pooled coin, from `position` (a world point turned into a screen point when
  // `canConvertToWorldPos`, else a screen point) to the counter, worth `coinValue`. Nothing when
  // the pool has no coin or there is no layer.
  void AddCoins(engine::Scene& scene, ResourceType type, glm::vec3 position, int coinValue, bool canConvertToWorldPos,
                bool canExplode) const;
};

}  // namespace game
