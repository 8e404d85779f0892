#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

namespace game {

// The one flying shot of the game, fired by the character's weapons, the traps and the shooting
// enemies; each shooter sets its fields after creating it from its own template.
//
// Placeholder: only the fields the character's weapons set so far. The projectiles subsystem
// replaces it with the full component (impact by tag, homing, bounces, perk bullets).
class Projectile : public engine::Component {
 public:
  float damage = 0.0f;
  bool applyContinuousDamage = false;
  float continuousDamage = 0.0f;
  float continuousDamageDuration = 0.0f;
  float continuousDamageInterval = 0.2f;
  const engine::ObjectTemplate* impactParticle = nullptr;
  bool canPush = false;
  float pushForce = 0.0f;
  bool isHoming = false;
  float homingDuration = 2.0f;
  float homingSpeed = 5.0f;
  engine::Ref<engine::GameObject> homingTarget;
  bool isPlayerProjectile = false;
  bool isTrapProjectile = false;
  bool isCritical = false;
};

}  // namespace game
