#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class EnemyAIController;

// On an enemy's model: relays the attack animation's hit moment (the clip event
// "OnAttackAnimationHit") to the enemy that carries the model.
class EnemyAnimationEvents : public engine::Component {
 public:
  static constexpr const char* kAttackHitMessage = "OnAttackAnimationHit";

  engine::Ref<EnemyAIController> controller;  // found on the model or above it when it is created

  void OnAttackAnimationHit();

 protected:
  void Awake() override;
};

}  // namespace game
