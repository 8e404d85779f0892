#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class ConstantForce;
class PhysicsWorld;

enum class ForceMode {
  kForce,           // mass-scaled, spread over the next physics step
  kAcceleration,    // like kForce, ignoring mass
  kImpulse,         // mass-scaled, applied at once
  kVelocityChange,  // applied at once, ignoring mass
};

// A body that the PhysicsWorld moves in its physics steps: velocity, optional gravity, forces,
// and simple contact resolution that stops it at solid colliders (including the ground). The
// colliders on its object and below it (down to another body) move with it and belong to it.
// A kinematic body is not moved by the world (only by its transform or MovePosition), but
// dynamic bodies stop against it.
//
// Each step, for a dynamic body: velocity += (gravity + forces / mass) · dt, then damped by the
// drag; position += velocity · dt; then it is pushed out of the solid colliders it penetrates,
// losing the velocity into them. The first touch of each solid collider raises OnCollisionEnter
// on both sides.
class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  const glm::vec3& Velocity() const { return velocity_; }
  void SetVelocity(const glm::vec3& v);
  // Radians per second about each world axis.
  const glm::vec3& AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(const glm::vec3& w);

  float Mass() const { return mass_; }
  // Values that are not positive and finite are refused (returns false).
  bool SetMass(float mass);
  float Drag() const { return drag_; }
  void SetDrag(float drag);  // negative or non-finite: 0
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool value) { useGravity_ = value; }
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value) { isKinematic_ = value; }
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool value) { freezeRotation_ = value; }

  // No effect on a kinematic body, nor for non-finite values.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::kForce);
  // A force given in the body's local frame.
  void AddRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::kForce);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::kForce);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  // Moves the body's object at once (the way to move a kinematic body).
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  // Dynamic: enabled in the world and not kinematic.
  bool IsSimulated() const { return world_ != nullptr && !isKinematic_; }
  std::uint64_t CreationOrder() const { return order_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class ConstantForce;

  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  glm::vec3 force_{0.0f};         // accumulated for the next step, mass-scaled
  glm::vec3 acceleration_{0.0f};  // accumulated for the next step
  glm::vec3 torque_{0.0f};
  glm::vec3 angularAcceleration_{0.0f};
  glm::vec3 pendingMove_{0.0f};   // contact pushes of the current step
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;
  std::uint64_t order_;
  PhysicsWorld* world_ = nullptr;
  Ref<ConstantForce> constantForce_;
  std::vector<std::uint32_t> colliderSlots_;  // the world's proxies of its colliders
};

}  // namespace engine
