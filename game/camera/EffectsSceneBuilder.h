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
//   DeathBurstEffects       with `templates`: every dead enemy bursts into the content's
//                           enemyDeathBurst, in its own colour
//
// The content must outlive the scene built from it.
VisualsEffectsManager& BuildEffects(engine::Scene& scene, const EffectsContent& content,
                                    const TemplateRegistry* templates = nullptr);

// Registers the effect templates: "FloatingText" (the rising number of hits: a FloatingText on a
// root of scale 1 holding a small world-space canvas with the text) and every particle effect of
// the content under its name. The content must outlive the registry, and be loaded first.
void RegisterEffectTemplates(TemplateRegistry& registry, const EffectsContent& content);

}  // namespace game
