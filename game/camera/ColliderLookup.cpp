/*
 * Finds an object's collider here, where the full type allows its conversion to a component
 * pointer.
 */
#include "game/camera/ColliderLookup.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace game {

engine::Component* FirstCollider(const engine::GameObject& object) { return object.GetComponent<engine::Collider>(); }

}  // namespace game
