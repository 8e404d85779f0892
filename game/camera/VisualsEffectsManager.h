#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "game/core/Singleton.h"

namespace game {

// The screen-wide effects: vignettes, post-processing, time slowing.
//
// Placeholder: only what the character's health and the room manager call, recording the last
// request. The effects subsystem replaces it with the full manager.
class VisualsEffectsManager : public Singleton<VisualsEffectsManager> {
 public:
  enum class DeathEffectOptions : std::int32_t {
    None = 0,
    Vignette = 1,
    ChromaticAberration = 2,
    LensDistortion = 4,
    TimeSlowing = 8,
    CameraShake = 16,
    All = -1,
  };
  struct VignetteRequest {
    float damage = 0.0f;
    glm::vec4 color{0.0f};
    float maxOpacity = 0.0f;
    float fadeInDuration = 0.0f;
    float fadeOutDuration = 0.0f;
  };
  int damageVignetteCount = 0;
  VignetteRequest lastDamageVignette;
  DeathEffectOptions lastDeathEffects = DeathEffectOptions::None;
  int deathEffectsPlayed = 0;

  void PlayDamageVignetteEffect(float damage, const glm::vec4& vignetteColor, float maxOpacity, float fadeInDuration,
                                float fadeOutDuration) {
    ++damageVignetteCount;
    lastDamageVignette = {damage, vignetteColor, maxOpacity, fadeInDuration, fadeOutDuration};
  }
  // Plays the enemy-death punch with the manager's defaults and the given options.
  void ApplyEnemyDeathEffects(DeathEffectOptions options) {
    lastDeathEffects = options;
    ++deathEffectsPlayed;
  }
};

}  // namespace game
