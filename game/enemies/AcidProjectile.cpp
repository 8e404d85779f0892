/*
 * Turns the first accepted contact of a shot into damage, a pool and an effect. Collision and
 * trigger callbacks both lead to Impact, where hasCollided works as a one-way latch, and
 * CreatePool passes the shot's acid values on to the pool. After the hit the object stays for
 * removalDelay, unseen and with its colliders off.
 */
#include "game/enemies/AcidProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyRendering.h"
#include "game/enemies/AcidPool.h"

namespace game {

namespace math = engine::math;

void AcidProjectile::Awake() { rb = gameObject().GetComponent<engine::Rigidbody>(); }

void AcidProjectile::Start() { scene().Destroy(gameObject(), lifetime); }

void AcidProjectile::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider) return;
  Impact(collision.collider->gameObject(), collision.point);
}

void AcidProjectile::OnTriggerEnter(engine::Collider& other) {
  Impact(other.gameObject(), other.ClosestPoint(transform().Position()));
}

void AcidProjectile::Impact(engine::GameObject& other, const glm::vec3& point) {
  if (hasCollided) return;
  const bool ground = other.Layer() == engine::Layers::kGround;
  // Returns before the latch is set, so a refused contact leaves the shot able to hit something
  // later.
  if (!ground && !AcidTargets(targetType, other)) return;
  hasCollided = true;
  // The ground layer wins over the tag: an object on that layer takes no direct damage.
  if (!ground) DealAcidDamage(other, damage);
  CreatePool(point);
  if (impactVFX && *impactVFX) {
    engine::GameObject& fx = scene().Instantiate(*impactVFX, point, math::kIdentity);
    scene().Destroy(fx, impactVFXLifetime);
  }
  EnemyRendering::SetRenderersEnabled(gameObject(), false);
  std::vector<engine::Collider*> colliders;
  gameObject().GetComponentsInChildren<engine::Collider>(colliders);
  for (engine::Collider* c : colliders) c->SetEnabled(false);
  if (rb) rb->SetVelocity(glm::vec3(0.0f));
  scene().Destroy(gameObject(), removalDelay);
}

void AcidProjectile::CreatePool(const glm::vec3& point) {
  if (!acidPoolTemplate || !*acidPoolTemplate) return;
  // Starting above the contact lets the ray meet a ground surface the point lies on. One unit of
  // its length is spent there, so a length of 5 reaches 4 below the contact.
  const auto hit = engine::PhysicsWorld::Of(scene()).Raycast(
      point + math::kUp, -math::kUp, poolRayLength, engine::Layers::MaskOf(engine::Layers::kGround));
  const glm::vec3 at = hit ? hit->point + math::kUp * poolLift : point;
  engine::GameObject& pool = scene().Instantiate(*acidPoolTemplate, at, math::kIdentity);
  if (auto* p = pool.GetComponent<AcidPool>()) {
    p->duration = acidDuration;
    p->damagePerSecond = damagePerSecond;
    p->targetType = targetType;
  }
  // With the defaults the pool goes after 5 + 1 = 6 seconds.
  scene().Destroy(pool, acidDuration + poolExtraLifetime);
}

}  // namespace game
