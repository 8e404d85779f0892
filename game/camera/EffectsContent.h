#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/camera/ParticleEffect.h"
#include "game/camera/PostProcessVolume.h"
#include "game/camera/VisualsEffectsManager.h"

namespace engine::content {
class ContentDiagnostics;
class Field;
}  // namespace engine::content

namespace game {

// The screen effects of the game scene as content/effects.json describes them: the effects
// manager's defaults (the enemy-death punch), the two vignettes, the full-screen effects of the
// post-processing volume and the look and motion of the floating numbers; and the particle
// effects other content names (muzzle flashes, impact sparks, blasts, the trail of loot), with
// the one every dead enemy bursts into.
class EffectsContent {
 public:
  struct ManagerDefaults {
    VisualsEffectsManager::DeathEffectOptions m_DefaultDeathEffects = VisualsEffectsManager::DeathEffectOptions::All;
    float defaultTimeScale = 0.3f;
    float defaultTimeSlowDuration = 0.15f;
    float defaultTimeReturnDuration = 0.3f;
    glm::vec4 defaultVignetteColor{1.0f};
    float defaultVignetteMaxOpacity = 0.1f;
    float defaultVignetteFadeInDuration = 0.1f;
    float defaultVignetteFadeOutDuration = 0.1f;
    float defaultChromaticIntensity = 1.0f;
    float defaultChromaticFadeInDuration = 0.1f;
    float defaultChromaticFadeOutDuration = 0.2f;
    float defaultLensDistortionIntensity = 0.4f;
    float defaultLensDistortionFadeInDuration = 0.1f;
    float defaultLensDistortionFadeOutDuration = 0.2f;
    float defaultShakeIntensity = 0.2f;
    float defaultShakeDuration = 0.2f;
    int defaultShakeVibrato = 5;

    void ApplyTo(VisualsEffectsManager& manager) const;
  };

  struct Vignettes {
    int sortingOrder = 25;  // above the screens, below the transition fade
    std::string sprite = "Vignette";
  };

  struct FloatingTextLook {
    float fadeDuration = 1.0f;
    float riseHeight = 7.0f;
    float riseDuration = 2.0f;
    float punchDuration = 0.5f;
    float lifetime = 2.0f;
    bool faceCamera = true;
    int fontSize = 72;
    bool bold = true;
    glm::vec2 size{480.0f, 140.0f};  // canvas units
    float unitsPerMeter = 100.0f;    // canvas units per world unit
    // A dark rim around the digits, so that a number reads over grass and sky alike.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
    float outlineWidth = 0.0f;  // canvas units; 0: none
  };

  ManagerDefaults manager;
  Vignettes vignettes;
  std::vector<PostEffectKind> postEffects{PostEffectKind::ChromaticAberration, PostEffectKind::LensDistortion};
  FloatingTextLook floatingText;
  std::vector<ParticleEffect> particleEffects;  // registered as templates by their names
  std::string enemyDeathBurst;                  // tinted with the dead enemy's colour; empty: none

  const ParticleEffect* FindEffect(std::string_view name) const;

  // Reads the document's root; every problem goes to the field's diagnostics and leaves the
  // default in place.
  void LoadParticleEffects(const engine::content::Field& root);
  void Load(const engine::content::Field& root);
  // Reads effects.json of `contentDir`; returns whether it was sound.
  bool Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics);
};

}  // namespace game
