/*
 * Keeps a sphere in local space, calls ShapeChanged after each setter's write, and computes the
 * world sphere afresh from the transform in WorldShape.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/ColliderMath.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = collider_math::NonNegative(radius);
  ShapeChanged();
}

void SphereCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

Shape SphereCollider::WorldShape() const {
  const glm::mat4& m = transform().LocalToWorldMatrix();
  // With axis scales 1, 2 and 3, a radius of 0.5 becomes 1.5.
  const float scale = std::max({collider_math::AxisScale(m, 0), collider_math::AxisScale(m, 1),
                                collider_math::AxisScale(m, 2)});
  // The w of 1 lets the matrix's translation move the centre.
  return Shape::Sphere(glm::vec3(m * glm::vec4(center_, 1.0f)), radius_ * scale);
}

}  // namespace engine
