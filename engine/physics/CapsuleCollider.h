#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` (local space) along one local axis (`direction` 0 = X, 1 = Y,
// 2 = Z). `height` is the whole length including both caps; a height below twice the radius
// makes a sphere. The height scales with the transform's scale on that axis, the radius with the
// larger of the other two.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, const glm::vec3& center = glm::vec3(0.0f)) {
    SetRadius(radius);
    SetHeight(height);
    SetCenter(center);
  }

  float Radius() const { return radius_; }
  // A negative or non-finite radius or height is taken as 0.
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  int Direction() const { return direction_; }
  // Refuses (returns false) anything but 0, 1 or 2.
  bool SetDirection(int axis);

  Shape WorldShape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  glm::vec3 center_{0.0f};
  int direction_ = 1;
};

}  // namespace engine
