#pragma once

#include <glm/glm.hpp>

#include "engine/render/Ray.h"

namespace engine {

// The points p with dot(normal, p) + distance = 0; the normal is kept at unit length.
struct Plane {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;

  Plane() = default;
  Plane(const glm::vec3& inNormal, const glm::vec3& inPoint);
  Plane(const glm::vec3& inNormal, float d);
  Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);  // through three points

  // Signed distance: positive on the side the normal points to.
  float GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }
  bool GetSide(const glm::vec3& point) const { return GetDistanceToPoint(point) > 0.0f; }
  glm::vec3 ClosestPointOnPlane(const glm::vec3& point) const { return point - normal * GetDistanceToPoint(point); }
  void Flip() {
    normal = -normal;
    distance = -distance;
  }

  // Distance along the ray to the plane. True only when the ray meets it in front of its
  // origin; a parallel ray gives false with enter = 0, one that meets it behind gives false
  // with the (negative) distance.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
