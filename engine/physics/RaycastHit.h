#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One ray hit: valid while the collider exists.
struct RaycastHit {
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the hit collider's transform
  Rigidbody* rigidbody = nullptr;  // the hit collider's body, if any
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // surface normal at the point, unit
  float distance = 0.0f;   // from the ray's origin
};

}  // namespace engine
