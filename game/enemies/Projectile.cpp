/*
 * Moves a projectile and resolves what it hits. Start settles the perk effects of a player's shot,
 * Update steers a homing one, and OnTriggerEnter picks a handler by the tag of the object touched.
 * Enemies can be pierced or bounced between, with the list of enemies already hit keeping each
 * from being struck twice, while the character, the train, shields and traps react only to enemy
 * shots and end them. Effects appear at the hit position stored at the start of each contact, so
 * that must be set before a handler runs.
 */
#include "game/enemies/Projectile.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Tags.h"
#include "game/camera/CameraManager.h"
#include "game/core/DataManager.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/perks/PerkType.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStates.h"
#include "game/services/SoundManager.h"
#include "game/train/TrainStates.h"
#include "game/traps/TrapHealth.h"

namespace game {

namespace math = engine::math;
using engine::Tags;

namespace {

// Without perk data this gives 0, which the callers read as the perk not being in use.
int Usage(PerkType type) {
  const PerksData* perks = DataManager::GetPerksData();
  return perks ? perks->GetCurrentUsage(type) : 0;
}

// One buffer shared by all projectiles, which spares an allocation per search. Its contents hold
// only until the next query, and a search sees at most 256 colliders.
std::array<engine::Collider*, 256>& QueryBuffer() {
  static std::array<engine::Collider*, 256> buffer{};
  return buffer;
}

// The train's health: on the object that was hit or above it, else the single instance.
TrainStates* TrainOf(engine::GameObject& object) {
  if (auto* states = object.GetComponentInParent<TrainStates>()) return states;
  return TrainStates::IsInstanceNull() ? nullptr : TrainStates::Instance();
}

}  // namespace

void Projectile::Start() {
  rb = gameObject().GetComponent<engine::Rigidbody>();
  // Perks apply to the player's shots alone; other projectiles keep the values they were
  // configured with. The chance rolls stand after the usage tests, so a random number is drawn
  // only for a perk in use.
  if (isPlayerProjectile) {
    engine::Random& random = scene().random();
    canPassThrough = Usage(PerkType::PiercingBullet) > 0;
    useGravity = !canPassThrough;
    fireBullet = Usage(PerkType::FireBullet) > 0 && random.Value() < fireBulletChance;
    bouncingBullet = Usage(PerkType::BouncingBullet) > 0;
    slowingBullet = Usage(PerkType::SlowDownBullet) > 0 && random.Value() < slowingBulletChance;
    explosiveBullet = Usage(PerkType::ExplosiveBullet) > 0 && random.Value() < explosiveBulletChance;
    isFirstBullet = Usage(PerkType::FirstBullet) > 0;
    // A bouncing shot must also count as passing through, or DestroyIfNeeded would remove it at
    // its first enemy even when bounces remain. Gravity is turned off here again because the
    // piercing perk may be absent.
    if (bouncingBullet) {
      canPassThrough = true;
      maxBounces = random.Range(minBounces, maxBouncesLimit + 1);
      useGravity = false;
    }
    if ((fireBullet || explosiveBullet) && fireTrail && *fireTrail) {
      engine::GameObject& trail =
          scene().Instantiate(*fireTrail, transform().Position(), transform().Rotation(), &transform());
      trail.transform().SetLocalScale(trail.transform().LocalScale() * fireTrailScale);
    }
    if (fireBullet || explosiveBullet) isCritical = true;
  }
  if (rb) rb->SetUseGravity(useGravity);
}

void Projectile::Update() {
  // A bounce suspends homing and its timer, so the steering does not pull the shot off its new
  // course.
  if (!isHoming || homingTimer >= homingDuration || isBouncing) return;
  const float dt = time().deltaTime;
  if (engine::GameObject* target = homingTarget.Get()) {
    const glm::vec3 to = target->transform().Position() + math::kUp * homingAimLift - transform().Position();
    // With the target exactly at this position there is no direction to look along, so the
    // rotation is left alone.
    if (math::Magnitude(to) > 0.0f) {
      const glm::quat look = math::LookRotation(to, math::kUp);
      transform().SetRotation(math::Slerp(transform().Rotation(), look, homingSpeed * dt));
      // Only the direction of flight changes: the current speed is measured and applied along the
      // new forward axis.
      if (rb) rb->SetVelocity(transform().Forward() * math::Magnitude(rb->Velocity()));
    }
  }
  // Time runs on even when the target is gone, so homing ends after homingDuration either way.
  homingTimer += dt;
}

void Projectile::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  // A spent projectile may still touch something after its removal was requested; stopping here
  // keeps it from dealing damage again.
  if (object.CompareTag(Tags::kBullet) || gameObject().IsDestroyRequested()) return;
  _hitPosition = transform().Position();
  const bool enemyShot = !isPlayerProjectile && !isTrapProjectile;

  if (object.CompareTag(Tags::kEnemy)) {
    if (auto* enemy = object.GetComponentInParent<EnemyAIController>()) {
      HitEnemy(object, *enemy);
    } else {
      // An object tagged as enemy but without a controller takes no damage and acts as a plain
      // obstacle, which a piercing shot crosses.
      DestroyIfNeeded();
    }
  } else if (object.CompareTag(Tags::kPlayer)) {
    if (enemyShot) HitCharacter(object);
  } else if (object.CompareTag(Tags::kTrain)) {
    if (enemyShot) HitTrain(object);
  } else if (object.CompareTag(Tags::kShield)) {
    if (enemyShot) {
      CreateEffect(metalParticle, nullptr);
      scene().Destroy(gameObject());
    }
  } else if (object.CompareTag(Tags::kExplosive)) {
    hasCollided = true;
    DestroyIfNeeded();
  } else if (object.CompareTag(Tags::kTrap)) {
    if (enemyShot) HitTrap(object);
  }
}

bool Projectile::AlreadyHit(const engine::GameObject& enemy) const {
  return std::any_of(hitEnemies.begin(), hitEnemies.end(),
                     [&](const engine::Ref<engine::GameObject>& e) { return e.Get() == &enemy; });
}

void Projectile::HitEnemy(engine::GameObject& /*object*/, EnemyAIController& enemy) {
  // The controller's object identifies the enemy, not the collider touched, so an enemy with
  // several colliders is hit only once.
  engine::GameObject& enemyObject = enemy.gameObject();
  if (AlreadyHit(enemyObject)) return;

  CreateEffect(bloodParticle, &enemyObject);
  CreateEffect(impactParticle, &enemyObject);
  if (explosiveBullet) CreateEffect(explosionParticle, &enemyObject);

  if (isFirstBullet && enemy.IsMaxLife()) damage *= 2.0f;
  enemy.TakeDamage(damage, isCritical);
  if (isTrapProjectile) {
    if (auto* loot = enemyObject.GetComponent<EnemyResourcesManager>()) loot->ShowUI();
  }
  if (slowingBullet) enemy.ApplySlowEffect(slowDuration, slowMultiplier);
  if (canPush) {
    const glm::vec3 from = PlayerStates::IsInstanceNull() ? transform().Position()
                                                          : PlayerStates::Instance()->transform().Position();
    glm::vec3 direction = math::Normalized(enemyObject.transform().Position() - from);
    direction.y = 0.0f;
    enemy.Push(direction, pushForce, 0.0f);
  }
  if (applyContinuousDamage || explosiveBullet) {
    // An explosion reuses the passive damage path with its own amount and interval; the duration
    // remains continuousDamageDuration.
    if (explosiveBullet) {
      continuousDamage = explosiveDamage;
      continuousDamageInterval = explosiveInterval;
      if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(eSounds::Explosion);
    }
    enemy.ApplyPassiveDamage(continuousDamageDuration, continuousDamageInterval, continuousDamage);
  }
  // Recorded before the search for the next target, so ClosestEnemy leaves this enemy out.
  hitEnemies.emplace_back(&enemyObject);

  // With maxBounces at 2 and a target in reach each time, the first two enemies send the shot on
  // and the third ends it. If no target is found while bounces remain, the shot survives and flies
  // straight on.
  if (bouncingBullet && bounceCount < maxBounces) {
    if (engine::GameObject* next = ClosestEnemy(&enemyObject)) {
      StartSequence(Bounce(next));
      ++bounceCount;
      return;
    }
  }
  DestroyIfNeeded();
}

void Projectile::HitCharacter(engine::GameObject& object) {
  hasCollided = true;
  CreateEffect(metalParticle, nullptr);
  if (canPush) {
    if (auto* controller = object.GetComponentInParent<PlayerController>()) {
      glm::vec3 direction = math::Normalized(object.transform().Position() - transform().Position());
      direction.y = 0.0f;
      controller->Push(direction, pushForce, characterPushTime);
    }
  }
  PlayerStates* states = object.GetComponentInParent<PlayerStates>();
  // Falls back to the single instance when the object hit has no states on it or above it.
  if (!states && !PlayerStates::IsInstanceNull()) states = PlayerStates::Instance();
  if (states) states->TakeDamage(damage);
  ShakeCamera();
  if (applyContinuousDamage && states)
    states->ApplyPassiveDamage(continuousDamageDuration, continuousDamageInterval, continuousDamage);
  // Removed directly rather than through DestroyIfNeeded, so even a piercing shot stops at the
  // character.
  scene().Destroy(gameObject());
}

void Projectile::HitTrain(engine::GameObject& object) {
  hasCollided = true;
  CreateEffect(metalParticle, nullptr);
  TrainStates* train = TrainOf(object);
  if (train) train->TakeDamage(damage);
  ShakeCamera();
  if (applyContinuousDamage && train)
    train->ApplyPassiveDamage(continuousDamageDuration, continuousDamageInterval, continuousDamage);
  scene().Destroy(gameObject());
}

void Projectile::HitTrap(engine::GameObject& object) {
  hasCollided = true;
  CreateEffect(metalParticle, nullptr);
  if (auto* health = object.GetComponentInParent<TrapHealth>()) health->TakeDamage(damage);
  scene().Destroy(gameObject());
}

void Projectile::DestroyIfNeeded() {
  // The second condition is needed because bouncing sets canPassThrough, which alone would keep
  // the shot alive after its last bounce.
  if (!canPassThrough || (bouncingBullet && bounceCount >= maxBounces)) scene().Destroy(gameObject());
}

void Projectile::ShakeCamera() const {
  if (!CameraManager::IsInstanceNull())
    CameraManager::Instance()->Shake(hitShakeDuration, hitShakeStrength, hitShakeVibrato);
}

// Without a parent the effect simply stays at the hit position. The removal is scheduled at once,
// so both paths clean up after effectLifetime.
void Projectile::CreateEffect(const engine::ObjectTemplate* tmpl, engine::GameObject* parent) {
  if (!tmpl || !*tmpl) return;
  engine::GameObject& fx = scene().Instantiate(*tmpl, _hitPosition, math::kIdentity);
  scene().Destroy(fx, effectLifetime);
  if (!parent) return;
  engine::Transform& t = fx.transform();
  // Attached just long enough to apply the lift in the parent's local space and take over its
  // scale, then released so the effect does not follow the enemy.
  t.SetParent(&parent->transform(), true);
  t.SetLocalPosition(t.LocalPosition() + math::kUp * effectLift);
  t.SetLocalScale(parent->transform().LocalScale());
  t.SetParent(nullptr, true);
}

engine::GameObject* Projectile::ClosestEnemy(const engine::GameObject* justHit) const {
  auto& buffer = QueryBuffer();
  const glm::vec3 position = transform().Position();
  const std::size_t count = engine::PhysicsWorld::Of(scene()).OverlapSphereNonAlloc(
      position, bounceSearchRadius, std::span<engine::Collider*>(buffer.data(), buffer.size()));
  engine::GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject& candidate = buffer[i]->gameObject();
    // Both the collider's object and, below, the controller's object are tested, because
    // hitEnemies stores the latter and the collider may sit on a child.
    if (!candidate.CompareTag(Tags::kEnemy) || &candidate == justHit || AlreadyHit(candidate)) continue;
    if (auto* enemy = candidate.GetComponentInParent<EnemyAIController>()) {
      if (&enemy->gameObject() == justHit || AlreadyHit(enemy->gameObject())) continue;
    }
    // Squared distances order candidates the same way as real ones and save the square root.
    const float d = math::SqrMagnitude(candidate.transform().Position() - position);
    if (d < bestDistance) {
      bestDistance = d;
      best = &candidate;
    }
  }
  // Null when no fresh enemy lies within bounceSearchRadius.
  return best;
}

// Turns the shot toward the target in one step, then holds isBouncing for bounceTurnTime so that
// Update does not steer meanwhile. The target is held as a Ref and tested before use, since it may
// be gone by then.
engine::Sequence Projectile::Bounce(engine::Ref<engine::GameObject> target) {
  isBouncing = true;
  if (target) {
    const glm::vec3 direction = math::Normalized(target->transform().Position() - transform().Position());
    if (rb) rb->SetVelocity(direction * bounceSpeed);
    if (math::Magnitude(direction) > 0.0f) transform().SetRotation(math::LookRotation(direction, math::kUp));
  }
  co_await engine::Wait(bounceTurnTime);
  isBouncing = false;
}

}  // namespace game
