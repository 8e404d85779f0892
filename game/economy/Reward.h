#pragma once

#include <glm/glm.hpp>

#include "game/economy/ResourceType.h"

namespace game {

// Sends coins flying to their counter through the HUD manager's flying-reward record: `i_Amount`
// coins, each worth `i_CoinAmount`, each credited on arrival, from `i_Pos` (a world point when
// `i_CanConvertToWorldPos`, else a screen point), bursting out first when `i_Explode`. Chests
// and treasure deals use it; a dead enemy's coins fly worth nothing, since the enemy credited
// them already.
class Reward {
 public:
  static void SendReward(ResourceType i_eResourceType, int i_CoinAmount, int i_Amount, glm::vec3 i_Pos, bool i_Explode,
                         bool i_CanConvertToWorldPos);
};

}  // namespace game
