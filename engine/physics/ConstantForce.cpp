/*
 * While enabled, hooks itself into the one constantForce_ pointer of its object's Rigidbody.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ConstantForce::Awake() {
  if (!gameObject().GetComponent<Rigidbody>()) gameObject().AddComponent<Rigidbody>();
}

void ConstantForce::OnEnable() {
  if (Rigidbody* body = gameObject().GetComponent<Rigidbody>()) body->constantForce_ = this;
}

void ConstantForce::OnDisable() {
  Rigidbody* body = gameObject().GetComponent<Rigidbody>();
  // If another ConstantForce has since taken the pointer, it stays attached.
  if (body && body->constantForce_ == this) body->constantForce_ = nullptr;
}

}  // namespace engine
