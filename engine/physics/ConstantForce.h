#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

// Adds the same force (and torque) to the Rigidbody on its object in every physics step while
// enabled: `force` in world space plus `relativeForce` in the body's local frame, which turns
// with the body. Adds a Rigidbody to its object when it wakes without one.
class ConstantForce final : public Component {
 public:
  const glm::vec3& Force() const { return force_; }
  void SetForce(const glm::vec3& f) { force_ = f; }
  const glm::vec3& RelativeForce() const { return relativeForce_; }
  void SetRelativeForce(const glm::vec3& f) { relativeForce_ = f; }
  const glm::vec3& Torque() const { return torque_; }
  void SetTorque(const glm::vec3& t) { torque_ = t; }
  const glm::vec3& RelativeTorque() const { return relativeTorque_; }
  void SetRelativeTorque(const glm::vec3& t) { relativeTorque_ = t; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec3 force_{0.0f};
  glm::vec3 relativeForce_{0.0f};
  glm::vec3 torque_{0.0f};
  glm::vec3 relativeTorque_{0.0f};
};

}  // namespace engine
