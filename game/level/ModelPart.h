#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace engine::content {
class Field;
}

namespace game {

// One visible piece of a model made of primitive meshes (a wagon's body, a tree's crown, a
// rail): which mesh, its pose relative to the model's root, and its colour.
//
//   {"name": "Crown", "mesh": "Sphere", "position": [0, 3, 0], "scale": [2.4, 2.4, 2.4], "color": "#2F6B2F"}
//
// Meshes are the engine's built-in primitives; a unit cube, a sphere of diameter 1, a cylinder
// and a capsule of diameter 1 and height 2 along Y, a 10 × 10 plane and a unit quad, and the
// low-poly shapes for models: a cone (as the cylinder, tapering to a tip at the top), a dome (a
// half sphere on its base), a torus (a ring around Y) and a prism (a roof, ridge along X). Every
// object built from one part shares the part's material (a colour with alpha below 1 is
// see-through). Optional: "glow", a colour the part shines with whatever the light (eyes, lamps,
// coils), and "outline": true, a dark line around it (the parts of characters).
struct ModelPart {
  std::string name = "Part";
  std::string mesh = "Cube";
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees
  glm::vec3 scale{1.0f};
  glm::vec4 color{1.0f};
  std::optional<glm::vec4> glow;
  bool outline = false;

  static bool IsMeshName(std::string_view mesh);
  // Reads one part; problems go to the field's diagnostics and leave the defaults.
  static ModelPart Load(const engine::content::Field& field);
  // Reads a list of parts; `required` reports a missing or empty list.
  static std::vector<ModelPart> LoadList(const engine::content::Field& field, bool required);

  // Creates the part as a child of `parent`, posed in the parent's space, with its mesh renderer.
  engine::GameObject& Build(engine::Transform& parent) const;
  static void BuildAll(const std::vector<ModelPart>& parts, engine::Transform& parent);

  // The material of the part's colour, made when first needed.
  const std::shared_ptr<engine::Material>& Material() const;

 private:
  mutable std::shared_ptr<engine::Material> material_;
};

}  // namespace game
