#pragma once

#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/Aabb.h"

namespace engine {

enum class ShapeKind : std::uint8_t { kSphere, kBox, kCapsule };

// A collider's shape in world space, computed from the collider and its transform when the
// world syncs. Everything the queries and the contact tests read is here, so they never walk
// back to the transforms.
//   sphere:  center, radius
//   box:     center, unit axes, half extents along them
//   capsule: center, axis[0] = direction of its core segment, half.x = half the core segment's
//            length (the caps add `radius` beyond each end), radius
struct Shape {
  ShapeKind kind = ShapeKind::kSphere;
  glm::vec3 center{0.0f};
  float radius = 0.0f;
  glm::vec3 axis[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  glm::vec3 half{0.0f};

  static Shape Sphere(const glm::vec3& c, float r) {
    Shape s;
    s.kind = ShapeKind::kSphere;
    s.center = c;
    s.radius = r;
    return s;
  }
  // A box with the given unit axes (columns of a rotation) and half extents.
  static Shape Box(const glm::vec3& c, const glm::vec3& ax, const glm::vec3& ay, const glm::vec3& az,
                   const glm::vec3& halfExtents) {
    Shape s;
    s.kind = ShapeKind::kBox;
    s.center = c;
    s.axis[0] = ax;
    s.axis[1] = ay;
    s.axis[2] = az;
    s.half = halfExtents;
    return s;
  }
  static Shape Box(const glm::vec3& c, const glm::vec3& halfExtents) {
    return Box(c, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, halfExtents);
  }
  // A capsule whose core segment runs from p0 to p1.
  static Shape Capsule(const glm::vec3& p0, const glm::vec3& p1, float r) {
    Shape s;
    s.kind = ShapeKind::kCapsule;
    s.center = (p0 + p1) * 0.5f;
    const glm::vec3 d = p1 - p0;
    const float len = glm::length(d);
    s.axis[0] = len > 1e-12f ? d / len : glm::vec3(0.0f, 1.0f, 0.0f);
    s.half = glm::vec3(len * 0.5f, 0.0f, 0.0f);
    s.radius = r;
    return s;
  }

  glm::vec3 SegmentStart() const { return center - axis[0] * half.x; }
  glm::vec3 SegmentEnd() const { return center + axis[0] * half.x; }

  Aabb WorldBounds() const {
    glm::vec3 e(0.0f);
    switch (kind) {
      case ShapeKind::kSphere:
        e = glm::vec3(radius);
        break;
      case ShapeKind::kBox:
        e = glm::abs(axis[0]) * half.x + glm::abs(axis[1]) * half.y + glm::abs(axis[2]) * half.z;
        break;
      case ShapeKind::kCapsule:
        e = glm::abs(axis[0]) * half.x + glm::vec3(radius);
        break;
    }
    return {center - e, center + e};
  }

  // Radius of a sphere around `center` that holds the whole shape.
  float BoundingRadius() const {
    switch (kind) {
      case ShapeKind::kSphere:
        return radius;
      case ShapeKind::kBox:
        return glm::length(half);
      case ShapeKind::kCapsule:
        return half.x + radius;
    }
    return 0.0f;
  }

  bool IsFinite() const {
    auto finite = [](const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    return finite(center) && std::isfinite(radius) && finite(half) && finite(axis[0]) && finite(axis[1]) &&
           finite(axis[2]);
  }
};

}  // namespace engine
