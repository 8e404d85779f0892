/*
 * Builds, tests, grows and transforms axis-aligned boxes held as centre and half-size. Growing
 * goes through Min and Max and back through FromMinMax, while the tests compare centre distances
 * with extents directly.
 */
#include "engine/render/Bounds.h"

namespace engine {

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
  Bounds b;
  b.center = (min + max) * 0.5f;
  // The absolute value keeps extents non-negative even when min and max are swapped on an axis.
  b.extents = glm::abs(max - min) * 0.5f;
  return b;
}

std::array<glm::vec3, 8> Bounds::Corners() const {
  const glm::vec3 lo = Min();
  const glm::vec3 hi = Max();
  // Bit 0 of the index picks high x, bit 1 high y and bit 2 high z, so index 5 is (hi, lo, hi).
  return {glm::vec3(lo.x, lo.y, lo.z), glm::vec3(hi.x, lo.y, lo.z), glm::vec3(lo.x, hi.y, lo.z),
          glm::vec3(hi.x, hi.y, lo.z), glm::vec3(lo.x, lo.y, hi.z), glm::vec3(hi.x, lo.y, hi.z),
          glm::vec3(lo.x, hi.y, hi.z), glm::vec3(hi.x, hi.y, hi.z)};
}

bool Bounds::Contains(const glm::vec3& point) const {
  const glm::vec3 d = glm::abs(point - center);
  return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// Boxes overlap when their centres are no further apart on each axis than the summed half-sizes;
// touching counts.
bool Bounds::Intersects(const Bounds& other) const {
  const glm::vec3 d = glm::abs(other.center - center);
  const glm::vec3 reach = extents + other.extents;
  return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

// A default box is a point at the origin and would keep the origin inside, so start from the first
// real point.
void Bounds::Encapsulate(const glm::vec3& point) { *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

void Bounds::Expand(float amount) { extents += glm::vec3(amount * 0.5f); }

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  // Centre moves with the matrix; the half-size is the sum of the absolute axis contributions.
  const glm::vec3 c = glm::vec3(matrix * glm::vec4(center, 1.0f));
  const glm::mat3 m(matrix);
  // Each matrix column is where one box axis goes. A 90 degree turn about z makes extents (2, 1,
  // 1) into (1, 2, 1); without the absolute values, opposite signs would cancel.
  const glm::vec3 e = glm::abs(m[0]) * extents.x + glm::abs(m[1]) * extents.y + glm::abs(m[2]) * extents.z;
  Bounds b;
  b.center = c;
  b.extents = e;
  return b;
}

}  // namespace engine
