/*
 * Flies a projectile and resolves its first collision. Awake finds or adds the physics body, adds
 * a trail if none is there and schedules removal; Update then turns the model along its velocity
 * until the hit. OnCollisionEnter sets hasHit_, which ends the turning and shuts out later
 * collisions, freezes the body, deals damage to one enemy or through AreaDamage, and shows one
 * effect. Both damage paths end in DamageOne, where critical hits, push and burn are decided per
 * enemy. The object outlives the hit, hidden, until its trail has faded.
 */
#include "game/traps/TrapProjectile.h"

#include <algorithm>
#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Tags.h"
#include "game/enemies/EnemyAIController.h"
#include "game/traps/TrapVisuals.h"

namespace game {

void TrapProjectile::Awake() {
  body = gameObject().GetComponent<engine::Rigidbody>();
  projectileCollider = gameObject().GetComponent<engine::Collider>();
  // Only a body added here is launched at `speed`; one the template already carries keeps its own
  // velocity and gravity settings.
  if (!body) {
    auto& added = gameObject().AddComponent<engine::Rigidbody>();
    added.SetUseGravity(false);
    added.SetVelocity(transform().Forward() * speed);
    body = &added;
  }
  // TrailTime gives a negative value when there is no trail, so a trail built into the template
  // keeps trailVFX from adding a second one.
  hasTrail = TrapVisuals::TrailTime(gameObject()) >= 0.0f;
  if (trailVFX && *trailVFX && !hasTrail) {
    engine::GameObject& trail = scene().Instantiate(*trailVFX, &transform());
    trail.transform().SetLocalPositionAndRotation(glm::vec3(0.0f), engine::math::kIdentity);
    // Asked again because the trail template may itself hold no trail.
    hasTrail = TrapVisuals::TrailTime(gameObject()) >= 0.0f;
  }
  if (!flySound.empty()) engine::AudioSource::PlayClipAtPoint(flySound, transform().Position(), flyVolume);
  scene().Destroy(gameObject(), lifetime);
}

void TrapProjectile::Update() {
  if (hasHit_) return;
  engine::Rigidbody* b = body.Get();
  if (!b) return;
  const glm::vec3 v = b->Velocity();
  // The test is on squared speed, so below about 0.32 units per second the last rotation stays; a
  // near-zero velocity has no direction to normalise.
  if (glm::dot(v, v) > 0.1f) transform().SetRotation(engine::math::LookRotation(glm::normalize(v)));
}

void TrapProjectile::OnCollisionEnter(const engine::Collision& collision) {
  if (hasHit_) return;
  hasHit_ = true;
  engine::GameObject& other = collision.gameObject();
  const bool isTarget = other.CompareTag(engine::Tags::kEnemy);
  // With the collider off and the body still, what remains of the projectile touches nothing more
  // while its trail fades.
  if (engine::Collider* c = projectileCollider.Get()) c->SetEnabled(false);
  if (engine::Rigidbody* b = body.Get()) {
    b->SetVelocity(glm::vec3(0.0f));
    b->SetIsKinematic(true);
  }

  if (isTarget) {
    if (areaOfEffectRadius > 0.0f) {
      AreaDamage(collision.point);
    } else if (!canHitMultipleTargets) {
      EnemyAIController* enemy = other.GetComponent<EnemyAIController>();
      // The collider that was hit may belong to a child of the enemy, so the parents are searched
      // as well.
      if (!enemy) enemy = other.GetComponentInParent<EnemyAIController>();
      if (enemy) DamageOne(*enemy, damage, knockbackForce);
    }
  }

  // The explosion replaces the ordinary hit effect and sound; it needs both an area radius and a
  // usable template.
  if (areaOfEffectRadius > 0.0f && explosionVFX && *explosionVFX) {
    CreateEffect(explosionVFX, collision.point, explosionEffectLifetime);
    if (!explosionSound.empty()) engine::AudioSource::PlayClipAtPoint(explosionSound, collision.point);
  } else {
    CreateEffect(onHitVFX, collision.point, hitEffectLifetime);
    if (!impactSound.empty()) engine::AudioSource::PlayClipAtPoint(impactSound, collision.point);
  }

  // Hiding the model instead of destroying the object at once lets the trail run out; without a
  // trail only the short fixed delay remains.
  TrapVisuals::HideRenderersExceptTrails(gameObject());
  const float trailTime = TrapVisuals::TrailTime(gameObject());
  scene().Destroy(gameObject(), trailTime >= 0.0f ? trailTime : removeDelayWithoutTrail);
}

// Damage falls off linearly with distance, down to a floor. With radius 4, damage 10 and a floor
// of 0.3, an enemy at distance 1 has factor 0.75 and takes 7.5; at 3.5 the factor is 0.125, so it
// takes 3 but gets only 0.125 of the push. The radius must be above zero, as it is divided by; at
// most 128 colliders are considered.
void TrapProjectile::AreaDamage(const glm::vec3& center) {
  std::array<engine::Collider*, 128> found{};
  const std::size_t count = engine::Physics::OverlapSphereNonAlloc(
      center, areaOfEffectRadius, found, engine::Layers::MaskOf(engine::Layers::kEnemy));
  // The hits are gathered first: an enemy's reaction may query the world itself.
  std::array<engine::Ref<EnemyAIController>, 128> enemies;
  std::array<float, 128> factors{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject& object = found[i]->gameObject();
    if (!object.CompareTag(engine::Tags::kEnemy)) continue;
    EnemyAIController* enemy = object.GetComponent<EnemyAIController>();
    if (!enemy) enemy = object.GetComponentInParent<EnemyAIController>();
    if (!enemy) continue;
    bool seen = false;
    // An enemy with several colliders is hurt once, with the distance of whichever collider was
    // found first.
    for (std::size_t j = 0; j < n; ++j) seen = seen || enemies[j].Get() == enemy;
    if (seen) continue;
    const float distance = engine::math::Distance(center, object.transform().Position());
    factors[n] = 1.0f - distance / areaOfEffectRadius;
    enemies[n++] = enemy;
  }
  for (std::size_t i = 0; i < n; ++i) {
    EnemyAIController* enemy = enemies[i].Get();
    // The reference is checked again because damage to an earlier enemy may have removed this one.
    if (!enemy) continue;
    const float f = factors[i];
    // Beyond the radius (a large body reached by its edge) the push does not turn into a pull.
    DamageOne(*enemy, damage * std::max(f, minimumAreaFactor), knockbackForce * std::clamp(f, 0.0f, 1.0f));
  }
}

// The critical roll is made per enemy, so one explosion can mix critical and normal hits. The push
// points from the projectile to the enemy, and a push of zero, as at the edge of an area, is
// skipped.
void TrapProjectile::DamageOne(EnemyAIController& enemy, float amount, float push) {
  enemy.TakeDamage(amount, scene().random().Value() < criticalChance);
  if (push > 0.0f && knockbackForce > 0.0f) {
    enemy.Push(engine::math::Normalized(enemy.transform().Position() - transform().Position()), push, pushTime);
  }
  if (applyBurnEffect) enemy.ApplyPassiveDamage(burnDuration, burnTickInterval, burnDamagePerSecond);
}

void TrapProjectile::CreateEffect(const engine::ObjectTemplate* tmpl, const glm::vec3& position, float seconds) {
  // A pointer can be set and still lead to an empty template, so both are tested.
  if (!tmpl || !*tmpl) return;
  engine::GameObject& effect = scene().Instantiate(*tmpl, position, engine::math::kIdentity);
  scene().Destroy(effect, seconds);
}

}  // namespace game
