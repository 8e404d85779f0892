/*
 * Builds planes in normal-and-distance form and finds where a ray meets one.
 */
#include "engine/render/Plane.h"

#include <cmath>

#include "engine/math/Math.h"

namespace engine {

// The normal is declared before the distance, so it is already at unit length when the distance is
// computed from it.
Plane::Plane(const glm::vec3& inNormal, const glm::vec3& inPoint)
    : normal(math::Normalized(inNormal)), distance(-glm::dot(normal, inPoint)) {}

Plane::Plane(const glm::vec3& inNormal, float d) : normal(math::Normalized(inNormal)), distance(d) {}

Plane::Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
    : normal(math::Normalized(glm::cross(b - a, c - a))), distance(-glm::dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = glm::dot(ray.direction, normal);
  const float toPlane = -glm::dot(ray.origin, normal) - distance;
  if (std::abs(along) < 1e-7f) {
    enter = 0.0f;
    return false;
  }
  // From height 5 straight down onto y = 0, this is -5 / -1 = 5.
  enter = toPlane / along;
  return enter > 0.0f;
}

}  // namespace engine
