#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnCollisionEnter receives: the collider that was touched and where. Valid during the
// callback (keep a Ref to hold on to the collider).
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
  Collider* thisCollider = nullptr;  // the receiver's own collider in this contact
  glm::vec3 point{0.0f};             // contact point, on the surface of the touched collider
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, from the other collider toward this one
  glm::vec3 relativeVelocity{0.0f};  // this side's velocity minus the other's, before the impact

  GameObject& gameObject() const;  // the other collider's object
  Transform& transform() const;
};

}  // namespace engine
