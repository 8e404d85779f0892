#pragma once

#include <array>

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box given by its centre and half-size (extents), as renderers report their
// world-space bounds.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  Bounds() = default;
  Bounds(const glm::vec3& centre, const glm::vec3& size) : center(centre), extents(glm::abs(size) * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);

  glm::vec3 Size() const { return extents * 2.0f; }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  // Corners, min first, max last.
  std::array<glm::vec3, 8> Corners() const;

  bool Contains(const glm::vec3& point) const;  // boundary included
  bool Intersects(const Bounds& other) const;
  // Grows to include a point, or another box.
  void Encapsulate(const glm::vec3& point);
  void Encapsulate(const Bounds& other);
  void Expand(float amount);  // each side moves out by amount / 2

  // The box around this one after transforming it by `matrix`.
  Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace engine
