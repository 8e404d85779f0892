#pragma once

namespace engine {
class Scene;
}

namespace game {

class EffectsContent;
class TemplateRegistry;
class VisualsEffectsManager;

// Builds the screen effects of the game scene from their content:
//
//   EffectsCanvas           a screen-overlay canvas with the two full-screen vignettes
//                           (DamageVignette, NormalVignette), transparent until they flash
//   PostProcessVolume       the full-screen effects, at intensity 0
//   VisualsEffectsManager   with its defaults and the parts above
//
// The content must outlive the scene built from it.
VisualsEffectsManager& BuildEffects(engine::Scene& scene, const EffectsContent& content);

// Registers the effect templates: "FloatingText" (the rising number of hits: a FloatingText on a
// root of scale 1 holding a small world-space canvas with the text). The content must outlive
// the registry.
void RegisterEffectTemplates(TemplateRegistry& registry, const EffectsContent& content);

}  // namespace game
