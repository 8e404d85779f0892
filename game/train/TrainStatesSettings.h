#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "game/train/TrainEffect.h"

namespace engine::content {
class Field;
}

namespace game {

// A camera shake: how long, how strong, how fast.
struct ShakeSettings {
  float duration = 0.4f;
  float amplitude = 5.0f;
  float frequency = 3.0f;
};

// How the train's health behaves and shows itself (the "health" section of
// content/train_scene.json). Every value has the default the game was tuned with; the section and
// each of its fields are optional.
struct TrainStatesSettings {
  // Regeneration: after `…Delay` seconds without an accepted hit, `…Rate` is restored every
  // `regenerationInterval` seconds until full; only with canHealHealthOutside.
  bool canHealHealthOutside = false;
  float healthRegenerationRate = 5.0f;
  float healthRegenerationDelay = 4.0f;
  float shieldRegenerationRate = 8.0f;
  float shieldRegenerationDelay = 3.0f;
  float regenerationInterval = 1.0f;

  // Colours of the bars, the vignette of shield hits and the three states of damage.
  glm::vec4 HealthBarColor{0.2f, 0.85f, 0.3f, 1.0f};
  glm::vec4 ShieldBarColor{0.3f, 0.6f, 1.0f, 1.0f};
  glm::vec4 shieldVignetteColor{0.3f, 0.6f, 1.0f, 1.0f};
  glm::vec4 normalColor{0.0f, 1.0f, 0.0f, 1.0f};
  glm::vec4 damagedColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  glm::vec4 criticalColor{1.0f, 0.0f, 0.0f, 1.0f};

  // Health ratios at or below which the train counts as critical, and as damaged.
  float criticalRatio = 0.3f;
  float damagedRatio = 0.7f;
  // Body glow: the state colour times these.
  float criticalEmissionScale = 2.0f;
  float damagedEmissionScale = 1.5f;
  // Warning light: steady intensities, and the critical pulse between its two ends, each ramp
  // taking `pulseRampDuration` seconds.
  float criticalLightIntensity = 2.0f;
  float damagedLightIntensity = 1.0f;
  float pulseLowIntensity = 0.5f;
  float pulseHighIntensity = 2.0f;
  float pulseRampDuration = 0.5f;

  // Floating numbers, bar punches, vignette.
  float floatingTextSpread = 2.0f;
  float damageTextScale = 1.0f;
  float healTextScale = 0.5f;
  float barPunchStrength = 0.05f;  // × the train object's scale
  float barPunchDuration = 0.15f;
  int barPunchVibrato = 1;
  float barPunchElasticity = 1.0f;
  float vignetteMaxOpacity = 0.34f;
  float vignetteFadeIn = 0.15f;
  float vignetteFadeOut = 0.15f;

  // Effects: a critical hit, a repair (twice as big for a full restore), destruction.
  ShakeSettings criticalHitShake{0.4f, 5.0f, 3.0f};
  ShakeSettings deathShake{0.5f, 5.0f, 3.0f};
  float effectLifetime = 3.0f;
  float restoreEffectScale = 2.0f;
  glm::vec4 shieldHealEffectColor{1.0f, 1.0f, 0.0f, 0.7f};
  int deathExplosionCount = 5;
  float deathExplosionInterval = 0.3f;
  float deathExplosionRadius = 2.0f;
  glm::vec2 deathExplosionScale{1.5f, 2.5f};
  float deathExplosionLifetime = 5.0f;
  // A blast is the critical-hit effect when a random value exceeds this, else the death effect.
  float deathExplosionCriticalThreshold = 0.3f;

  // The effects by role, named in content; the templates are made from them.
  std::optional<TrainEffect> deathFX;
  std::optional<TrainEffect> criticalDamageFX;
  std::optional<TrainEffect> healFX;
  std::optional<TrainEffect> damageEffect;  // played on the locomotive on heavy hits
  std::optional<TrainEffect> shieldEffect;  // played on the locomotive when the shield takes a hit

  // Reads the section; every problem goes to the field's diagnostics with its location and
  // leaves that value's default.
  void Load(const engine::content::Field& field);

  // The templates of the effects (empty templates where an effect is not set). Made on first
  // use and kept, so that they can be pointed at; copies of the settings make their own.
  const engine::ObjectTemplate& DeathTemplate() const { return Templates().death; }
  const engine::ObjectTemplate& CriticalDamageTemplate() const { return Templates().critical; }
  const engine::ObjectTemplate& HealTemplate() const { return Templates().heal; }

 private:
  struct EffectTemplates {
    engine::ObjectTemplate death, critical, heal;
  };
  // Made from the settings it belongs to: a copy of the settings starts without one.
  struct TemplateCache {
    std::optional<EffectTemplates> templates;
    TemplateCache() = default;
    TemplateCache(const TemplateCache&) {}
    TemplateCache& operator=(const TemplateCache&) {
      templates.reset();
      return *this;
    }
  };
  const EffectTemplates& Templates() const;
  mutable TemplateCache cache_;
};

}  // namespace game
