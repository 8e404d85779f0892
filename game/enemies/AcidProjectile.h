#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/enemies/AcidTargetType.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
struct Collision;
struct ObjectTemplate;
}  // namespace engine

namespace game {

// The acid spitter's shot. Its first accepted contact (the ground, or something whose tag its
// target type hurts) damages what it hit, leaves an acid pool on the ground below, shows its
// impact and removes the shot a moment later. Contacts it does not accept are ignored; it
// removes itself after `lifetime` seconds if nothing was accepted.
class AcidProjectile : public engine::Component {
 public:
  using TargetType = AcidTargetType;

  float damage = 10.0f;
  float acidDuration = 5.0f;
  float damagePerSecond = 5.0f;
  TargetType targetType = TargetType::Any;
  const engine::ObjectTemplate* acidPoolTemplate = nullptr;
  const engine::ObjectTemplate* impactVFX = nullptr;
  bool hasCollided = false;
  engine::Ref<engine::Rigidbody> rb;

  // Set on the template.
  float lifetime = 10.0f;
  float removalDelay = 0.1f;     // after the impact
  float impactVFXLifetime = 2.0f;
  float poolRayLength = 5.0f;    // the ground is looked for this far below the contact
  float poolLift = 0.05f;        // the pool lies this far above the ground
  float poolExtraLifetime = 1.0f;  // the pool stays this long after its damage ends

  void OnCollisionEnter(const engine::Collision& collision) override;
  // Trigger volumes (a character whose body is a trigger) count as contacts too, at the point of
  // the volume nearest to the shot.
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Impact(engine::GameObject& other, const glm::vec3& point);
  void CreatePool(const glm::vec3& point);
};

}  // namespace game
