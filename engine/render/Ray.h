#pragma once

#include <glm/glm.hpp>

#include "engine/math/Math.h"

namespace engine {

// A half-line from `origin` along `direction`, which is kept at unit length (zero stays zero).
struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(math::Normalized(d)) {}

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
