/*
 * Builds a world-space capsule on demand as a core segment plus a radius; the setters report each
 * accepted change to the base class.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/ColliderMath.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = collider_math::NonNegative(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = collider_math::NonNegative(height);
  ShapeChanged();
}

void CapsuleCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

bool CapsuleCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) return false;
  direction_ = axis;
  ShapeChanged();
  return true;
}

Shape CapsuleCollider::WorldShape() const {
  const glm::mat4& m = transform().LocalToWorldMatrix();
  const glm::vec3 c(m * glm::vec4(center_, 1.0f));
  const glm::vec3 axis(m[direction_]);
  const float axisScale = glm::length(axis);
  // The remainder picks the other two axes: direction 2 gives 0 and 1.
  const float radiusScale = std::max(collider_math::AxisScale(m, (direction_ + 1) % 3),
                                     collider_math::AxisScale(m, (direction_ + 2) % 3));
  const float radius = radius_ * radiusScale;
  // The height includes both caps, so the radius comes off each half: at scale 1, height 2 and
  // radius 0.5 leave 0.5, while height 0.8 gives -0.1, clamped to 0 for a sphere.
  const float halfCore = std::max(0.0f, height_ * 0.5f * axisScale - radius);
  glm::vec3 unit(0.0f);
  if (axisScale > 1e-12f) {
    unit = axis / axisScale;
  } else {
    unit[direction_] = 1.0f;
  }
  return Shape::Capsule(c - unit * halfCore, c + unit * halfCore, radius);
}

}  // namespace engine
