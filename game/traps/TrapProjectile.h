#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
struct Collision;
struct ObjectTemplate;
}  // namespace engine

namespace game {

class EnemyAIController;

// A trap projectile that flies and hits on its own, for templates that do not use the shared
// Projectile: it flies straight along its facing at `speed`, and on its first collision stops,
// hurts the enemy it hit (alone, or everything around the contact with an area radius), shows
// its effect and removes itself once its trail has faded.
class TrapProjectile : public engine::Component {
 public:
  float damage = 10.0f;
  float speed = 15.0f;
  bool canHitMultipleTargets = false;
  float areaOfEffectRadius = 0.0f;
  float knockbackForce = 0.0f;
  bool applyBurnEffect = false;
  float burnDuration = 3.0f;
  float burnDamagePerSecond = 5.0f;

  const engine::ObjectTemplate* onHitVFX = nullptr;
  const engine::ObjectTemplate* trailVFX = nullptr;
  const engine::ObjectTemplate* explosionVFX = nullptr;
  std::string flySound;
  std::string impactSound;
  std::string explosionSound;

  // Tuning, set on the template; the defaults are the game's own.
  float lifetime = 5.0f;               // removed after this long in any case
  float criticalChance = 0.1f;         // of each hit, 0..1
  float burnTickInterval = 0.5f;
  float pushTime = 0.5f;
  float minimumAreaFactor = 0.3f;      // of the damage, at the edge of the area
  float hitEffectLifetime = 2.0f;
  float explosionEffectLifetime = 3.0f;
  float flyVolume = 0.5f;
  float removeDelayWithoutTrail = 0.1f;

  // Found at creation.
  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::Collider> projectileCollider;
  bool hasTrail = false;

  bool HasHit() const { return hasHit_; }

  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void AreaDamage(const glm::vec3& center);
  void DamageOne(EnemyAIController& enemy, float amount, float push);
  void CreateEffect(const engine::ObjectTemplate* tmpl, const glm::vec3& position, float seconds);

  bool hasHit_ = false;
};

}  // namespace game
