#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class EnemyPropertySetter;

// The enemies' dealings with renderers, kept in a file of their own: the engine's render and
// physics layers each define a Bounds type, so no source file can include both renderers and
// colliders.
class EnemyRendering {
 public:
  // Shows or hides every renderer of `root` and below.
  static void SetRenderersEnabled(engine::GameObject& root, bool enabled);
  // Sets the alpha of the "_Color" of every renderer's own material at `root` and below.
  static void SetColorAlpha(engine::GameObject& root, float alpha);
  // A capsule mesh in `color` on `root`, returned as a component (to switch it off later).
  static engine::Component& AddPlaceholderMesh(engine::GameObject& root, const glm::vec4& color);
  static void AddTrail(engine::GameObject& root, float time, float width, const glm::vec4& color);
  // The setter dresses the renderers of these parts (the first is its mesh, the second its base).
  static void AssignSkin(EnemyPropertySetter& setter, const std::vector<engine::GameObject*>& parts);
};

}  // namespace game
