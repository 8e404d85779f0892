/*
 * Launches flying rewards through the HUD, one AddCoins call per flight.
 */
#include "game/economy/Reward.h"

#include "engine/core/Scene.h"
#include "game/economy/FlyingReward.h"
#include "game/ui/HudManager.h"

namespace game {

void Reward::SendReward(ResourceType i_eResourceType, int i_CoinAmount, int i_Amount, glm::vec3 i_Pos, bool i_Explode,
                        bool i_CanConvertToWorldPos) {
  engine::Scene* scene = engine::Scene::Current();
  // Without a current scene or a HUD the request is silently dropped.
  if (!scene || HudManager::IsInstanceNull()) return;
  const HudManager* hud = HudManager::Instance();
  // Each flight carries the full i_CoinAmount: 3 flights of 5 pass on 15.
  for (int i = 0; i < i_Amount; ++i) {
    hud->_FlyingReward.AddCoins(*scene, i_eResourceType, i_Pos, i_CoinAmount, i_CanConvertToWorldPos, i_Explode);
  }
}

}  // namespace game
