#pragma once

#include "engine/core/Component.h"
#include "engine/event/Subscription.h"

namespace game {

// What the player did in the level being played, for the screens that end it: the coins earned
// since the level started, the enemies killed and the wave reached. Lives as long as the scene.
class RunAccount : public engine::Component {
 public:
  // Coins owned when the level started; below 0 until it has.
  float coinsAtStart = -1.0f;
  int kills = 0;

  float CoinsEarned() const;
  // The waves started (at least 1 once the level has waves) and the level's wave count, of the
  // track flow's spawner or of the node flow's current room.
  int WaveReached() const;
  int WaveCount() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription levelStarted_;
  engine::Subscription enemyDeath_;
};

}  // namespace game
