/*
 * Reads model parts from content fields and builds them as scene objects. Load validates one part
 * and falls back to defaults where a value is unusable, LoadList gathers parts in content order,
 * and Build creates a posed child object with a mesh renderer. Material is created on first use
 * and cached in the part, so building the same part repeatedly reuses one material.
 */
#include "game/level/ModelPart.h"

#include <array>

#include "engine/content/Field.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace game {

namespace {
// Used only to list the accepted names in the error message; IsMeshName asks the engine, so a new
// primitive has to be added here to be mentioned.
constexpr std::array<engine::PrimitiveMesh, 10> kMeshes{
    engine::PrimitiveMesh::Cube,  engine::PrimitiveMesh::Sphere, engine::PrimitiveMesh::Capsule,
    engine::PrimitiveMesh::Cylinder, engine::PrimitiveMesh::Plane, engine::PrimitiveMesh::Quad,
    engine::PrimitiveMesh::Cone,  engine::PrimitiveMesh::Dome,   engine::PrimitiveMesh::Torus,
    engine::PrimitiveMesh::Prism};

std::string MeshList() {
  std::string out;
  for (engine::PrimitiveMesh m : kMeshes) {
    if (!out.empty()) out += ", ";
    out += engine::PrimitiveMeshName(m);
  }
  return out;
}
}  // namespace

bool ModelPart::IsMeshName(std::string_view mesh) { return engine::PrimitiveMeshFromName(mesh).has_value(); }

const std::shared_ptr<engine::Material>& ModelPart::Material() const {
  // The part's name, colour, glow and outline are read only here; changing them after the first
  // call does not alter the cached material. Copies made after that call share it too.
  if (!material_) {
    material_ = std::make_shared<engine::Material>(name);
    material_->SetBaseColor(color);
    if (color.a < 1.0f) material_->SetSurface(engine::SurfaceType::Transparent);
    if (glow) {
      material_->SetEmissionColor(*glow);
      material_->SetEmissionEnabled(true);
    }
    if (outline) material_->EnableKeyword(engine::RenderSettings::kOutlineKeyword);
  }
  return material_;
}

ModelPart ModelPart::Load(const engine::content::Field& field) {
  ModelPart part;
  if (!field.IsObject()) {
    field.Error("expected a part object");
    return part;
  }
  part.name = field.String("name", part.name);
  if (field.Has("mesh")) {
    const std::string mesh = field["mesh"].String(part.mesh);
    if (IsMeshName(mesh)) {
      part.mesh = mesh;
    } else if (field["mesh"].IsString()) {
      // Reported only for a real string, so a value of another type does not also get the unknown
      // mesh message. The part keeps its default mesh.
      field["mesh"].Error("unknown mesh \"" + mesh + "\" (expected one of " + MeshList() + ")");
    }
  }
  part.position = field.Vec3("position", part.position);
  part.rotation = field.Vec3("rotation", part.rotation);
  part.scale = field.Vec3("scale", part.scale);
  if (field.Has("scale") && (part.scale.x <= 0.0f || part.scale.y <= 0.0f || part.scale.z <= 0.0f)) {
    field["scale"].Error("every component must be greater than 0");
    // One bad component resets the whole scale: [2, 0, 2] becomes [1, 1, 1], not [2, 1, 2].
    part.scale = glm::vec3(1.0f);
  }
  part.color = field.Color("color", part.color);
  if (field.Has("glow")) part.glow = field["glow"].Color();
  part.outline = field.Bool("outline", part.outline);
  return part;
}

std::vector<ModelPart> ModelPart::LoadList(const engine::content::Field& field, bool required) {
  std::vector<ModelPart> parts;
  for (const engine::content::Field& item : field.Items(required)) parts.push_back(Load(item));
  // The array test keeps a missing or mistyped list from also being reported as empty.
  if (required && field.IsArray() && parts.empty()) field.Error("needs at least one part");
  return parts;
}

engine::GameObject& ModelPart::Build(engine::Transform& parent) const {
  engine::GameObject& object = parent.gameObject().scene().CreateObject(name, &parent);
  engine::Transform& t = object.transform();
  t.SetLocalPositionAndRotation(position, engine::math::Euler(rotation));
  t.SetLocalScale(scale);
  // A part filled in by code may carry a name that Load never checked; an unknown one is drawn as
  // a cube.
  auto& renderer = object.AddComponent<engine::MeshRenderer>(
      engine::PrimitiveMeshFromName(mesh).value_or(engine::PrimitiveMesh::Cube));
  renderer.SetSharedMaterial(Material());
  return object;
}

void ModelPart::BuildAll(const std::vector<ModelPart>& parts, engine::Transform& parent) {
  for (const ModelPart& part : parts) part.Build(parent);
}

}  // namespace game
