/*
 * Turns effect settings into components on a root object that the caller supplies. BuildEffect
 * adds the parts, particles, beam and warning component that the settings ask for, and AddTrail
 * adds a trail. The beam and trail materials are made on first use and kept in the settings, so
 * objects built later from the same settings share them.
 */
#include "game/traps/TrapEffectTemplates.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/camera/BeamParticleEffect.h"
#include "game/traps/TrapContent.h"
#include "game/traps/TrapParticles.h"

namespace game {

namespace {

std::shared_ptr<engine::Material> ColourMaterial(const char* name, const glm::vec4& color) {
  auto material = std::make_shared<engine::Material>(name, engine::MaterialShader::Unlit);
  material->SetBaseColor(color);
  // An opaque colour leaves the surface type as the material was constructed.
  if (color.a < 1.0f) material->SetSurface(engine::SurfaceType::Transparent);
  return material;
}

}  // namespace

void TrapEffectTemplates::BuildEffect(const TrapEffectSettings& settings, engine::GameObject& root) {
  ModelPart::BuildAll(settings.parts, root.transform());
  if (settings.particles) TrapParticles::Configure(root.AddComponent<engine::ParticleSystem>(), *settings.particles);
  if (settings.beam) {
    auto& line = root.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = true;
    line.startWidth = line.endWidth = settings.beam->width;
    line.startColor = line.endColor = settings.beam->color;
    // Kept for the next build, so a later change of the settings' colour does not reach a material
    // that already exists.
    if (!settings.beam->material) settings.beam->material = ColourMaterial("TrapBeam", settings.beam->color);
    line.SetSharedMaterial(settings.beam->material);
    // Both ends start at the root, so the beam has no length until its points are moved.
    line.SetPositions({root.transform().Position(), root.transform().Position()});
  }
  if (settings.warningBeam) root.AddComponent<BeamParticleEffect>();
  // A lifetime of zero or less schedules no removal, and the root stays until something else
  // destroys it.
  if (settings.lifetime > 0.0f) root.scene().Destroy(root, settings.lifetime);
}

void TrapEffectTemplates::AddTrail(const TrapTrailSettings& settings, engine::GameObject& root) {
  auto& trail = root.AddComponent<engine::TrailRenderer>();
  trail.time = settings.time;
  trail.startWidth = settings.width;
  trail.endWidth = 0.0f;
  trail.startColor = settings.color;
  // Only the alpha runs to zero; keeping the colour stops the tail from darkening as it fades.
  trail.endColor = glm::vec4(glm::vec3(settings.color), 0.0f);
  if (!settings.material) settings.material = ColourMaterial("TrapTrail", settings.color);
  trail.SetSharedMaterial(settings.material);
}

}  // namespace game
