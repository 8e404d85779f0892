#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box of `size` around `center`, both in local space: it turns and scales with the
// transform.
class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f)) {
    SetSize(size);
    SetCenter(center);
  }

  const glm::vec3& Size() const { return size_; }
  // Negative or non-finite components are taken as 0.
  void SetSize(const glm::vec3& size);
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);

  Shape WorldShape() const override;

 private:
  glm::vec3 size_{1.0f};
  glm::vec3 center_{0.0f};
};

}  // namespace engine
