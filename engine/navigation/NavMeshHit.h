#pragma once

#include <glm/glm.hpp>

namespace engine {

class NavMeshSurface;

// The answer of a nearest-point query.
struct NavMeshHit {
  bool hit = false;
  glm::vec3 position{0.0f};  // world position of the nearest point on the mesh
  float distance = 0.0f;     // from the query point
  int mask = 0;              // area bit of the polygon found
  NavMeshSurface* surface = nullptr;  // the surface it lies on (valid for this frame)

  explicit operator bool() const { return hit; }
};

}  // namespace engine
