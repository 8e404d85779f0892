#pragma once

// Placeholder until the visual effects land: only what the room manager calls. The effects
// subsystem replaces this file with the full manager (vignettes, post effects, time slowing).

#include <cstdint>

#include "game/core/Singleton.h"

namespace game {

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

  // Plays the enemy-death punch with the manager's defaults and the given options.
  void ApplyEnemyDeathEffects(DeathEffectOptions options) {
    lastDeathEffects = options;
    ++deathEffectsPlayed;
  }

  // For inspection until the effects exist.
  DeathEffectOptions lastDeathEffects = DeathEffectOptions::None;
  int deathEffectsPlayed = 0;
};

}  // namespace game
