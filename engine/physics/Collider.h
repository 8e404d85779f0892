#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/Shape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the sphere, box and capsule colliders. A collider takes part in the scene's
// PhysicsWorld while it is enabled on an active object: it is found by queries, forms trigger
// pairs and touches bodies. Switching it off (disabling it, deactivating its object or destroying
// it) takes it out at once and raises OnTriggerExit for every trigger pair it was inside.
//
// A trigger collider reports OnTriggerEnter/OnTriggerExit with every collider it overlaps; a
// solid one stops rigid bodies and reports OnCollisionEnter when a body touches it. The layer is
// its object's layer.
//
// The shape follows the transform (position, rotation and scale) as the world syncs: at every
// physics step, after Update and after LateUpdate, and on PhysicsWorld::SyncTransforms. Editing
// the shape or the trigger flag is seen by the next query.
class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool value);

  // The enabled rigid body on this object or the nearest ancestor that has one, found when the
  // collider or that body is switched on; null for a static collider or one not in the world.
  Rigidbody* AttachedRigidbody() const;

  // The world-space shape and bounds from the current transform.
  virtual Shape WorldShape() const = 0;
  Aabb WorldBounds() const { return WorldShape().WorldBounds(); }
  // The point of the collider nearest to `point` (the point itself when inside).
  glm::vec3 ClosestPoint(const glm::vec3& point) const;

  bool IsInWorld() const { return world_ != nullptr; }
  // Creation order of colliders: the order of query results and events.
  std::uint64_t CreationOrder() const { return order_; }

 protected:
  Collider();
  void OnEnable() final;
  void OnDisable() final;
  // Subclasses call this when a shape parameter changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint64_t order_;
  bool isTrigger_ = false;
};

}  // namespace engine
