#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Shape.h"

// Exact geometric tests between world-space shapes, used by the queries, the trigger pairs and
// the contact resolution. Touching counts as overlapping.
namespace engine::shapes {

namespace detail {

inline glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  const glm::vec3 ab = b - a;
  const float denom = glm::dot(ab, ab);
  if (denom <= 1e-12f) return a;
  const float t = glm::clamp(glm::dot(p - a, ab) / denom, 0.0f, 1.0f);
  return a + ab * t;
}

inline glm::vec3 ToLocal(const Shape& box, const glm::vec3& p) {
  const glm::vec3 d = p - box.center;
  return {glm::dot(d, box.axis[0]), glm::dot(d, box.axis[1]), glm::dot(d, box.axis[2])};
}

}  // namespace detail

// Closest point of the shape to `p`; `p` itself when it lies inside.
glm::vec3 ClosestPoint(const Shape& s, const glm::vec3& p);
// Strictly inside (a point on the surface is outside).
bool ContainsPoint(const Shape& s, const glm::vec3& p);
bool Overlaps(const Shape& a, const Shape& b);

// Inline: the queries' inner loop.
inline bool OverlapsSphere(const Shape& s, const glm::vec3& center, float radius) {
  switch (s.kind) {
    case ShapeKind::kSphere: {
      const glm::vec3 d = center - s.center;
      const float r = s.radius + radius;
      return glm::dot(d, d) <= r * r;
    }
    case ShapeKind::kCapsule: {
      const glm::vec3 d = center - detail::ClosestOnSegment(s.SegmentStart(), s.SegmentEnd(), center);
      const float r = s.radius + radius;
      return glm::dot(d, d) <= r * r;
    }
    case ShapeKind::kBox: {
      const glm::vec3 l = detail::ToLocal(s, center);
      const glm::vec3 d = l - glm::clamp(l, -s.half, s.half);
      return glm::dot(d, d) <= radius * radius;
    }
  }
  return false;
}

// How `a` meets `b`. depth > 0 is the penetration, depth <= 0 the gap (exact for round shapes,
// a lower bound for box against box); normal is the unit direction in which to move `a` out of
// `b`; point lies on the surface of `b` where they meet.
struct ContactInfo {
  float depth = 0.0f;
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec3 point{0.0f};
};
ContactInfo Contact(const Shape& a, const Shape& b);

// First hit of the ray origin + t·direction (direction of unit length), 0 <= t <= maxDistance.
// A ray that starts inside the shape does not hit it.
bool Raycast(const Shape& s, const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
             glm::vec3& normal);

// Quick reject for a ray against a bounding sphere.
bool RayMaySphere(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const glm::vec3& center,
                  float radius);

// Squared distance between segments p1-q1 and p2-q2, with the closest points.
float SegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2,
                     glm::vec3& c1, glm::vec3& c2);

}  // namespace engine::shapes
