#pragma once

#include "engine/core/Component.h"
#include "engine/event/Subscription.h"

namespace engine {
class ObjectTemplate;
}

namespace game {

class EnemyAIController;

// Bursts every enemy that dies into particles of its own colour: while switched on it listens
// to the enemies' deaths and creates `burst` at the body, tinted with the colour the enemy wore.
class DeathBurstEffects : public engine::Component {
 public:
  const engine::ObjectTemplate* burst = nullptr;
  float height = 1.0f;  // above the enemy's feet, about its middle

  int BurstsPlayed() const { return played_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleEnemyDeath(EnemyAIController& enemy);
  engine::Subscription death_;
  int played_ = 0;
};

}  // namespace game
