/*
 * Holds the motion state that a physics step consumes for one body and filters what goes into it:
 * non-finite vectors are ignored and bad drags become 0. Forces and accelerations add up until the
 * world's next step, while impulses and velocity changes act on the velocities at once. Position
 * and rotation live in the transform, so moves write straight to it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Only grows, so a body constructed earlier has the lower order.
std::uint64_t nextBodyOrder = 1;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// NaN fails the >= test, so it becomes 0 as well.
float NonNegative(float v) { return v >= 0.0f && std::isfinite(v) ? v : 0.0f; }
}  // namespace

Rigidbody::Rigidbody() : order_(nextBodyOrder++) {}

Rigidbody::~Rigidbody() {
  // Normally switched off (and taken out) before deletion; this covers any other path.
  if (world_) world_->UnregisterBody(*this, false);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
  if (Finite(v)) velocity_ = v;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
  if (Finite(w)) angularVelocity_ = w;
}

bool Rigidbody::SetMass(float mass) {
  // The negated comparison refuses NaN too. A positive mass_ keeps the impulse divisions below
  // defined.
  if (!(mass > 0.0f) || !std::isfinite(mass)) return false;
  mass_ = mass;
  return true;
}

void Rigidbody::SetDrag(float drag) { drag_ = NonNegative(drag); }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = NonNegative(drag); }

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic_ || !Finite(force)) return;
  switch (mode) {
    case ForceMode::kForce:
      force_ += force;
      break;
    case ForceMode::kAcceleration:
      acceleration_ += force;
      break;
    case ForceMode::kImpulse:
      // An impulse of 6 on a mass of 2 adds 3 to the velocity.
      velocity_ += force / mass_;
      break;
    case ForceMode::kVelocityChange:
      velocity_ += force;
      break;
  }
}

// The rotation is read now: a force kept for the next step keeps this world direction even if the
// body turns first.
void Rigidbody::AddRelativeForce(const glm::vec3& force, ForceMode mode) { AddForce(Rotation() * force, mode); }

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (isKinematic_ || !Finite(torque)) return;
  // Unit inertia per unit mass: enough for the spin the game gives its props.
  switch (mode) {
    case ForceMode::kForce:
      torque_ += torque;
      break;
    case ForceMode::kAcceleration:
      angularAcceleration_ += torque;
      break;
    case ForceMode::kImpulse:
      angularVelocity_ += torque / mass_;
      break;
    case ForceMode::kVelocityChange:
      angularVelocity_ += torque;
      break;
  }
}

glm::vec3 Rigidbody::Position() const { return transform().Position(); }
glm::quat Rigidbody::Rotation() const { return transform().Rotation(); }

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (Finite(position)) transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  // A quaternion of nearly zero length describes no orientation, so it is refused.
  if (std::isfinite(rotation.w) && Finite(glm::vec3(rotation.x, rotation.y, rotation.z)) &&
      glm::dot(rotation, rotation) > 1e-12f) {
    transform().SetRotation(rotation);
  }
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(scene()).RegisterBody(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->UnregisterBody(*this, true);
}

}  // namespace engine
