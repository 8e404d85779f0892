/*
 * Finds, fades, creates and hands over the renderers of enemy objects. The functions keep no
 * state: they work on the object passed in, and AssignSkin stores the renderers it finds in the
 * setter, which dresses them later.
 */
#include "game/enemies/EnemyRendering.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/enemies/EnemyPropertySetter.h"

namespace game {

void EnemyRendering::SetRenderersEnabled(engine::GameObject& root, bool enabled) {
  std::vector<engine::Renderer*> renderers;
  root.GetComponentsInChildren<engine::Renderer>(renderers, true);
  for (engine::Renderer* r : renderers) r->SetEnabled(enabled);
}

// Rewrites the alpha alone, so each material keeps its red, green and blue. Renderers without a
// material or without "_Color" are passed over.
void EnemyRendering::SetColorAlpha(engine::GameObject& root, float alpha) {
  std::vector<engine::Renderer*> renderers;
  root.GetComponentsInChildren<engine::Renderer>(renderers);
  for (engine::Renderer* renderer : renderers) {
    engine::Material* material = renderer->material();
    if (!material || !material->HasProperty("_Color")) continue;
    glm::vec4 c = material->GetColor("_Color");
    c.a = alpha;
    material->SetColor("_Color", c);
  }
}

engine::Component& EnemyRendering::AddPlaceholderMesh(engine::GameObject& root, const glm::vec4& color) {
  auto& mesh = root.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Capsule);
  auto material = std::make_shared<engine::Material>("EnemyPlaceholder");
  material->SetBaseColor(color);
  mesh.SetSharedMaterial(std::move(material));
  return mesh;
}

void EnemyRendering::AddTrail(engine::GameObject& root, float time, float width, const glm::vec4& color) {
  auto& trail = root.AddComponent<engine::TrailRenderer>();
  trail.time = time;
  trail.startWidth = width;
  trail.endWidth = 0.0f;
  trail.startColor = color;
  // Keeping the colour and dropping its alpha to 0 makes the tail fade out instead of turning
  // black.
  trail.endColor = glm::vec4(glm::vec3(color), 0.0f);
  auto material = std::make_shared<engine::Material>("Trail", engine::MaterialShader::Unlit);
  material->SetBaseColor(color);
  material->SetSurface(engine::SurfaceType::Transparent);
  trail.SetSharedMaterial(std::move(material));
}

void EnemyRendering::AssignSkin(EnemyPropertySetter& setter, const std::vector<engine::GameObject*>& parts) {
  setter.skinRenderers.clear();
  for (engine::GameObject* part : parts) {
    // Null parts and parts without a renderer leave no gap: {A, null, C} makes A the mesh and C
    // the base.
    if (auto* r = part ? part->GetComponent<engine::Renderer>() : nullptr) setter.skinRenderers.emplace_back(r);
  }
  // With no renderer found, the setter's mesh and base stay as they were.
  if (!setter.skinRenderers.empty()) setter.mesh = setter.skinRenderers[0];
  if (setter.skinRenderers.size() > 1) setter.meshBase = setter.skinRenderers[1];
}

}  // namespace game
