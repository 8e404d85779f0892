/*
 * Builds a world-space oriented box on demand from the local size, centre and transform; the
 * setters store their value and report the change to the base class.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"
#include "engine/physics/ColliderMath.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = collider_math::NonNegative(size);
  ShapeChanged();
}

void BoxCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

Shape BoxCollider::WorldShape() const {
  const glm::mat4& m = transform().LocalToWorldMatrix();
  glm::vec3 axes[3];
  glm::vec3 half;
  for (int i = 0; i < 3; ++i) {
    // A column's length is the world scale on that axis: size 2 at scale 3 gives a half extent of
    // 3.
    const glm::vec3 column(m[i]);
    const float len = glm::length(column);
    if (len > 1e-12f) {
      axes[i] = column / len;
    } else {
      // A zero scale flattens the box; keep a sensible axis.
      glm::vec3 unit(0.0f);
      unit[i] = 1.0f;
      axes[i] = transform().Rotation() * unit;
    }
    half[i] = size_[i] * 0.5f * len;
  }
  return Shape::Box(glm::vec3(m * glm::vec4(center_, 1.0f)), axes[0], axes[1], axes[2], half);
}

}  // namespace engine
