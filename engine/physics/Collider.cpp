/*
 * Ties a collider to its scene's PhysicsWorld: enabling registers it, disabling unregisters it,
 * and edits are passed on only while world_ is set.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeTests.h"

namespace engine {

namespace {
// A plain counter without locking, so colliders must not be constructed on several threads at
// once.
std::uint64_t nextColliderOrder = 1;
}  // namespace

Collider::Collider() : order_(nextColliderOrder++) {}

Collider::~Collider() {
  // Normally switched off (and taken out) before deletion; this covers any other path.
  if (world_) world_->Unregister(*this, false);
}

void Collider::SetTrigger(bool value) {
  // Setting the same value again does not mark the collider as changed.
  if (isTrigger_ == value) return;
  isTrigger_ = value;
  ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const { return world_ ? world_->BodyOf(*this) : nullptr; }

glm::vec3 Collider::ClosestPoint(const glm::vec3& point) const { return shapes::ClosestPoint(WorldShape(), point); }

void Collider::OnEnable() { PhysicsWorld::Of(scene()).Register(*this); }

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this, true);
}

void Collider::ShapeChanged() {
  if (world_) world_->MarkChanged(*this);
}

}  // namespace engine
