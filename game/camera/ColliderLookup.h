#pragma once

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

// The object's first collider, as a plain component; none when it has none. Kept apart from the
// code that reads renderer bounds: the collision world's box type and the renderers' box type
// share a name, so one source file cannot see both.
engine::Component* FirstCollider(const engine::GameObject& object);

}  // namespace game
