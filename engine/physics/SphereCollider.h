#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center` (local space). The radius scales with the largest axis of the
// transform's scale.
class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius, const glm::vec3& center = glm::vec3(0.0f)) {
    SetRadius(radius);
    SetCenter(center);
  }

  float Radius() const { return radius_; }
  // A negative or non-finite radius is taken as 0.
  void SetRadius(float radius);
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);

  Shape WorldShape() const override;

 private:
  float radius_ = 0.5f;
  glm::vec3 center_{0.0f};
};

}  // namespace engine
