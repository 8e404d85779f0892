#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
struct ObjectTemplate;
}  // namespace engine

namespace game {

class EnemyAIController;

// The one flying shot of the game: the character's weapons, the traps and the shooting enemies
// all create it from their own templates and set its fields before its first update. Its
// trigger volume decides what happens on impact, by who fired it and by the tag of what it
// touches:
//   "Enemy"      every projectile: damage (once per enemy), effects, perks' extras, bounce
//   "Player"     enemy projectiles: damage, push, camera shake, damage over time
//   "Train"      enemy projectiles: damage, camera shake, damage over time
//   "Trap"       enemy projectiles: damage
//   "Shield"     enemy projectiles: stopped
//   "Explosive"  every projectile: stopped unless it passes through
//   "Bullet", "Untagged" and any other tag: nothing
// A projectile that hits nothing ends with the lifetime its template gives it.
class Projectile : public engine::Component {
 public:
  float damage = 0.0f;
  bool applyContinuousDamage = false;
  float continuousDamage = 0.0f;
  float continuousDamageDuration = 0.0f;
  float continuousDamageInterval = 0.2f;

  // Effect templates, set on the template (the weapons may replace impactParticle).
  const engine::ObjectTemplate* impactParticle = nullptr;
  const engine::ObjectTemplate* bloodParticle = nullptr;
  const engine::ObjectTemplate* metalParticle = nullptr;
  const engine::ObjectTemplate* fireTrail = nullptr;
  const engine::ObjectTemplate* explosionParticle = nullptr;

  bool canPush = false;
  float pushForce = 0.0f;

  bool isHoming = false;
  float homingDuration = 2.0f;
  float homingSpeed = 5.0f;
  engine::Ref<engine::GameObject> homingTarget;
  float homingTimer = 0.0f;

  float bounceSpeed = 80.0f;
  float bounceSearchRadius = 20.0f;

  bool isPlayerProjectile = false;  // fired by the character's weapons
  bool isTrapProjectile = false;    // fired by a trap; neither: fired by an enemy

  bool canPassThrough = false;
  bool isCritical = false;
  bool useGravity = false;

  glm::vec3 _hitPosition{0.0f};
  bool hasCollided = false;

  // Perks, decided at the start (player projectiles only).
  bool fireBullet = false;
  bool bouncingBullet = false;
  bool lastBullet = false;  // never set nor read
  bool slowingBullet = false;
  bool explosiveBullet = false;
  bool isFirstBullet = false;

  int bounceCount = 0;
  int maxBounces = 0;
  std::vector<engine::Ref<engine::GameObject>> hitEnemies;
  bool isBouncing = false;
  engine::Ref<engine::Rigidbody> rb;

  // Values of the extras, set on the template.
  float effectLifetime = 2.0f;
  float effectLift = 0.5f;              // an effect on an enemy is raised this much
  float homingAimLift = 1.0f;           // homing aims this far above the target's feet
  float fireTrailScale = 3.0f;
  float slowDuration = 5.0f;            // a slowing bullet's slow
  float slowMultiplier = 0.8f;
  float explosiveDamage = 2.0f;         // an explosive bullet's damage over time
  float explosiveInterval = 5.0f;
  float bounceTurnTime = 0.1f;
  float fireBulletChance = 0.3f;
  float slowingBulletChance = 0.2f;
  float explosiveBulletChance = 0.2f;
  int minBounces = 2;                   // a bouncing bullet bounces minBounces..maxBouncesLimit times
  int maxBouncesLimit = 3;
  float hitShakeDuration = 0.2f;        // camera shake when the character or the train is hit
  float hitShakeStrength = 0.5f;
  float hitShakeVibrato = 2.0f;
  float characterPushTime = 0.3f;

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void HitEnemy(engine::GameObject& object, EnemyAIController& enemy);
  void HitCharacter(engine::GameObject& object);
  void HitTrain(engine::GameObject& object);
  void HitTrap(engine::GameObject& object);
  void DestroyIfNeeded();
  void CreateEffect(const engine::ObjectTemplate* tmpl, engine::GameObject* parent);
  engine::GameObject* ClosestEnemy(const engine::GameObject* justHit) const;
  engine::Sequence Bounce(engine::Ref<engine::GameObject> target);
  bool AlreadyHit(const engine::GameObject& enemy) const;
  void ShakeCamera() const;
};

}  // namespace game
