#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

// Small helpers on the drawn parts of traps and props, kept apart from the physics code (the
// renderers' and the colliders' headers do not mix in one file).
class TrapVisuals {
 public:
  // Points the beam of an effect (its line renderer, if it has one) from `from` to `to`.
  static void AimBeam(engine::GameObject& effect, const glm::vec3& from, const glm::vec3& to);
  // Every renderer of the object and below it.
  static void CollectRenderers(engine::GameObject& object, std::vector<engine::Ref<engine::Component>>& out);
  // Hides every renderer of the object and below it but its trails.
  static void HideRenderersExceptTrails(engine::GameObject& object);
  // How long the longest trail of the object (or below it) lives; -1 without one.
  static float TrailTime(engine::GameObject& object);
};

}  // namespace game
