#pragma once

#include <glm/glm.hpp>

#include "game/core/Singleton.h"

namespace game {

// The screen-wide effects: vignettes, post-processing, time slowing.
//
// Placeholder: only the damage vignette that the character's health plays on every hit, which
// records its last request. The effects subsystem replaces it with the full manager.
class VisualsEffectsManager : public Singleton<VisualsEffectsManager> {
 public:
  struct VignetteRequest {
    float damage = 0.0f;
    glm::vec4 color{0.0f};
    float maxOpacity = 0.0f;
    float fadeInDuration = 0.0f;
    float fadeOutDuration = 0.0f;
  };
  int damageVignetteCount = 0;
  VignetteRequest lastDamageVignette;

  void PlayDamageVignetteEffect(float damage, const glm::vec4& vignetteColor, float maxOpacity, float fadeInDuration,
                                float fadeOutDuration) {
    ++damageVignetteCount;
    lastDamageVignette = {damage, vignetteColor, maxOpacity, fadeInDuration, fadeOutDuration};
  }
};

}  // namespace game
