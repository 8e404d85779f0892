#include "game/train/TrainStatesSettings.h"

#include "engine/content/Field.h"
#include "game/enemies/KnownFields.h"

namespace game {

namespace {

using engine::content::Field;

// An optional number of at least `minimum`; a bad value is reported and the current one kept.
void ReadAtLeast(const Field& parent, std::string_view key, float& value, float minimum) {
  if (!parent.Has(key)) return;
  const float read = parent[key].Float(value);
  if (parent[key].IsNumber() && parent[key].AtLeast(minimum)) value = read;
}

void ReadPositive(const Field& parent, std::string_view key, float& value) {
  if (!parent.Has(key)) return;
  const float read = parent[key].Float(value);
  if (parent[key].IsNumber() && parent[key].Positive()) value = read;
}

void ReadShake(const Field& parent, std::string_view key, ShakeSettings& shake) {
  if (!parent.Has(key)) return;
  const Field field = parent[key];
  if (!field.IsObject()) {
    field.Error("expected an object with \"duration\", \"amplitude\" and \"frequency\"");
    return;
  }
  RejectUnknownFields(field, {"duration", "amplitude", "frequency"});
  ReadAtLeast(field, "duration", shake.duration, 0.0f);
  ReadAtLeast(field, "amplitude", shake.amplitude, 0.0f);
  ReadAtLeast(field, "frequency", shake.frequency, 0.0f);
}

void ReadEffect(const Field& effects, std::string_view key, std::optional<TrainEffect>& effect) {
  if (!effects.Has(key)) return;
  effect = TrainEffect::Load(effects[key]);
}

}  // namespace

void TrainStatesSettings::Load(const Field& field) {
  if (!field.IsObject()) {
    field.Error("expected an object with the train's health settings");
    return;
  }
  RejectUnknownFields(
      field, {"canHealHealthOutside", "healthRegenerationRate", "healthRegenerationDelay", "shieldRegenerationRate",
              "shieldRegenerationDelay", "regenerationInterval", "HealthBarColor", "ShieldBarColor",
              "shieldVignetteColor", "normalColor", "damagedColor", "criticalColor", "criticalRatio", "damagedRatio",
              "criticalEmissionScale", "damagedEmissionScale", "criticalLightIntensity", "damagedLightIntensity",
              "pulseLowIntensity", "pulseHighIntensity", "pulseRampDuration", "floatingTextSpread", "damageTextScale",
              "healTextScale", "barPunchStrength", "barPunchDuration", "barPunchVibrato", "barPunchElasticity",
              "vignetteMaxOpacity", "vignetteFadeIn", "vignetteFadeOut", "criticalHitShake", "deathShake",
              "effectLifetime", "restoreEffectScale", "shieldHealEffectColor", "deathExplosionCount",
              "deathExplosionInterval", "deathExplosionRadius", "deathExplosionScale", "deathExplosionLifetime",
              "deathExplosionCriticalThreshold", "effects"});

  canHealHealthOutside = field.Bool("canHealHealthOutside", canHealHealthOutside);
  ReadAtLeast(field, "healthRegenerationRate", healthRegenerationRate, 0.0f);
  ReadAtLeast(field, "healthRegenerationDelay", healthRegenerationDelay, 0.0f);
  ReadAtLeast(field, "shieldRegenerationRate", shieldRegenerationRate, 0.0f);
  ReadAtLeast(field, "shieldRegenerationDelay", shieldRegenerationDelay, 0.0f);
  ReadPositive(field, "regenerationInterval", regenerationInterval);

  HealthBarColor = field.Color("HealthBarColor", HealthBarColor);
  ShieldBarColor = field.Color("ShieldBarColor", ShieldBarColor);
  shieldVignetteColor = field.Color("shieldVignetteColor", shieldVignetteColor);
  normalColor = field.Color("normalColor", normalColor);
  damagedColor = field.Color("damagedColor", damagedColor);
  criticalColor = field.Color("criticalColor", criticalColor);

  float critical = criticalRatio;
  float damaged = damagedRatio;
  ReadAtLeast(field, "criticalRatio", critical, 0.0f);
  ReadAtLeast(field, "damagedRatio", damaged, 0.0f);
  if (critical > damaged || damaged > 1.0f) {
    field[field.Has("criticalRatio") ? "criticalRatio" : "damagedRatio"].Error(
        "the ratios must satisfy 0 <= criticalRatio <= damagedRatio <= 1");
  } else {
    criticalRatio = critical;
    damagedRatio = damaged;
  }
  ReadAtLeast(field, "criticalEmissionScale", criticalEmissionScale, 0.0f);
  ReadAtLeast(field, "damagedEmissionScale", damagedEmissionScale, 0.0f);
  ReadAtLeast(field, "criticalLightIntensity", criticalLightIntensity, 0.0f);
  ReadAtLeast(field, "damagedLightIntensity", damagedLightIntensity, 0.0f);
  ReadAtLeast(field, "pulseLowIntensity", pulseLowIntensity, 0.0f);
  ReadAtLeast(field, "pulseHighIntensity", pulseHighIntensity, 0.0f);
  ReadPositive(field, "pulseRampDuration", pulseRampDuration);

  ReadAtLeast(field, "floatingTextSpread", floatingTextSpread, 0.0f);
  ReadPositive(field, "damageTextScale", damageTextScale);
  ReadPositive(field, "healTextScale", healTextScale);
  ReadAtLeast(field, "barPunchStrength", barPunchStrength, 0.0f);
  ReadPositive(field, "barPunchDuration", barPunchDuration);
  if (field.Has("barPunchVibrato")) {
    const int vibrato = field["barPunchVibrato"].Int(barPunchVibrato);
    if (field["barPunchVibrato"].AtLeast(1)) barPunchVibrato = vibrato;
  }
  float elasticity = barPunchElasticity;
  ReadAtLeast(field, "barPunchElasticity", elasticity, 0.0f);
  if (elasticity > 1.0f) {
    field["barPunchElasticity"].Error("must be between 0 and 1");
  } else {
    barPunchElasticity = elasticity;
  }
  float opacity = vignetteMaxOpacity;
  ReadAtLeast(field, "vignetteMaxOpacity", opacity, 0.0f);
  if (opacity > 1.0f) {
    field["vignetteMaxOpacity"].Error("must be between 0 and 1");
  } else {
    vignetteMaxOpacity = opacity;
  }
  ReadAtLeast(field, "vignetteFadeIn", vignetteFadeIn, 0.0f);
  ReadAtLeast(field, "vignetteFadeOut", vignetteFadeOut, 0.0f);

  ReadShake(field, "criticalHitShake", criticalHitShake);
  ReadShake(field, "deathShake", deathShake);
  ReadPositive(field, "effectLifetime", effectLifetime);
  ReadPositive(field, "restoreEffectScale", restoreEffectScale);
  shieldHealEffectColor = field.Color("shieldHealEffectColor", shieldHealEffectColor);
  if (field.Has("deathExplosionCount")) {
    const int count = field["deathExplosionCount"].Int(deathExplosionCount);
    if (field["deathExplosionCount"].AtLeast(0)) deathExplosionCount = count;
  }
  ReadAtLeast(field, "deathExplosionInterval", deathExplosionInterval, 0.0f);
  ReadAtLeast(field, "deathExplosionRadius", deathExplosionRadius, 0.0f);
  if (field.Has("deathExplosionScale")) {
    const glm::vec2 scale = field["deathExplosionScale"].Vec2(deathExplosionScale);
    if (scale.x <= 0.0f || scale.y < scale.x) {
      field["deathExplosionScale"].Error("expected [min, max] with 0 < min <= max");
    } else {
      deathExplosionScale = scale;
    }
  }
  ReadPositive(field, "deathExplosionLifetime", deathExplosionLifetime);
  float threshold = deathExplosionCriticalThreshold;
  ReadAtLeast(field, "deathExplosionCriticalThreshold", threshold, 0.0f);
  if (threshold > 1.0f) {
    field["deathExplosionCriticalThreshold"].Error("must be between 0 and 1");
  } else {
    deathExplosionCriticalThreshold = threshold;
  }

  if (field.Has("effects")) {
    const Field effects = field["effects"];
    if (!effects.IsObject()) {
      effects.Error("expected an object of effects by role");
    } else {
      RejectUnknownFields(effects, {"deathFX", "criticalDamageFX", "healFX", "damageEffect", "shieldEffect"});
      ReadEffect(effects, "deathFX", deathFX);
      ReadEffect(effects, "criticalDamageFX", criticalDamageFX);
      ReadEffect(effects, "healFX", healFX);
      ReadEffect(effects, "damageEffect", damageEffect);
      ReadEffect(effects, "shieldEffect", shieldEffect);
    }
  }
  cache_.templates.reset();
}

const TrainStatesSettings::EffectTemplates& TrainStatesSettings::Templates() const {
  if (!cache_.templates) {
    EffectTemplates made;
    if (deathFX) made.death = deathFX->MakeTemplate();
    if (criticalDamageFX) made.critical = criticalDamageFX->MakeTemplate();
    if (healFX) made.heal = healFX->MakeTemplate();
    cache_.templates = std::move(made);
  }
  return *cache_.templates;
}

}  // namespace game
