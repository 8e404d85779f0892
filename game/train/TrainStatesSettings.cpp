/*
 * Fills the train's health settings from a content section and makes effect templates from them on
 * demand. Load checks the section's shape and key names, then reads group by group with each
 * member's present value as the fallback, so a missing key changes nothing. Limits that span two
 * values or have an upper end are tested on local copies before the member is written. Load ends
 * by dropping the cached templates, and the next call of Templates builds them anew.
 */
#include "game/train/TrainStatesSettings.h"

#include "engine/content/Field.h"
#include "game/enemies/KnownFields.h"

namespace game {

namespace {

using engine::content::Field;

// Overrides the shake in place, so a partial object keeps the rest: with only amplitude given as
// 8, deathShake becomes 0.5, 8, 3.
void ReadShake(const Field& parent, std::string_view key, ShakeSettings& shake) {
  if (!parent.Has(key)) return;
  const Field field = parent[key];
  if (!field.IsObject()) {
    field.Error("expected an object with \"duration\", \"amplitude\" and \"frequency\"");
    return;
  }
  RejectUnknownFields(field, {"duration", "amplitude", "frequency"});
  field.ReadAtLeast("duration", shake.duration, 0.0f);
  field.ReadAtLeast("amplitude", shake.amplitude, 0.0f);
  field.ReadAtLeast("frequency", shake.frequency, 0.0f);
}

// Without the key the effect stays as it was; with it, the result of TrainEffect::Load replaces
// the whole effect, with no merging of single fields.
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
  // This list has to match the keys read below: a new setting needs its name here as well as its
  // own read.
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
  field.ReadAtLeast("healthRegenerationRate", healthRegenerationRate, 0.0f);
  field.ReadAtLeast("healthRegenerationDelay", healthRegenerationDelay, 0.0f);
  field.ReadAtLeast("shieldRegenerationRate", shieldRegenerationRate, 0.0f);
  field.ReadAtLeast("shieldRegenerationDelay", shieldRegenerationDelay, 0.0f);
  field.ReadPositive("regenerationInterval", regenerationInterval);

  HealthBarColor = field.Color("HealthBarColor", HealthBarColor);
  ShieldBarColor = field.Color("ShieldBarColor", ShieldBarColor);
  shieldVignetteColor = field.Color("shieldVignetteColor", shieldVignetteColor);
  normalColor = field.Color("normalColor", normalColor);
  damagedColor = field.Color("damagedColor", damagedColor);
  criticalColor = field.Color("criticalColor", criticalColor);

  // The ratios are judged as a pair, since a new value for one can clash with the kept value of
  // the other. With only criticalRatio given as 0.8, damaged is still the default 0.7, the test
  // fails, and the members stay at 0.3 and 0.7.
  float critical = criticalRatio;
  float damaged = damagedRatio;
  field.ReadAtLeast("criticalRatio", critical, 0.0f);
  field.ReadAtLeast("damagedRatio", damaged, 0.0f);
  if (critical > damaged || damaged > 1.0f) {
    field[field.Has("criticalRatio") ? "criticalRatio" : "damagedRatio"].Error(
        "the ratios must satisfy 0 <= criticalRatio <= damagedRatio <= 1");
  } else {
    criticalRatio = critical;
    damagedRatio = damaged;
  }
  field.ReadAtLeast("criticalEmissionScale", criticalEmissionScale, 0.0f);
  field.ReadAtLeast("damagedEmissionScale", damagedEmissionScale, 0.0f);
  field.ReadAtLeast("criticalLightIntensity", criticalLightIntensity, 0.0f);
  field.ReadAtLeast("damagedLightIntensity", damagedLightIntensity, 0.0f);
  field.ReadAtLeast("pulseLowIntensity", pulseLowIntensity, 0.0f);
  field.ReadAtLeast("pulseHighIntensity", pulseHighIntensity, 0.0f);
  field.ReadPositive("pulseRampDuration", pulseRampDuration);

  field.ReadAtLeast("floatingTextSpread", floatingTextSpread, 0.0f);
  field.ReadPositive("damageTextScale", damageTextScale);
  field.ReadPositive("healTextScale", healTextScale);
  field.ReadAtLeast("barPunchStrength", barPunchStrength, 0.0f);
  field.ReadPositive("barPunchDuration", barPunchDuration);
  if (field.Has("barPunchVibrato")) {
    const int vibrato = field["barPunchVibrato"].Int(barPunchVibrato);
    if (field["barPunchVibrato"].AtLeast(1)) barPunchVibrato = vibrato;
  }
  // ReadAtLeast tests only the lower end. The local keeps a value such as 1.5 out of the member
  // until the upper end is tested too; the opacity and the threshold below work the same way.
  float elasticity = barPunchElasticity;
  field.ReadAtLeast("barPunchElasticity", elasticity, 0.0f);
  if (elasticity > 1.0f) {
    field["barPunchElasticity"].Error("must be between 0 and 1");
  } else {
    barPunchElasticity = elasticity;
  }
  float opacity = vignetteMaxOpacity;
  field.ReadAtLeast("vignetteMaxOpacity", opacity, 0.0f);
  if (opacity > 1.0f) {
    field["vignetteMaxOpacity"].Error("must be between 0 and 1");
  } else {
    vignetteMaxOpacity = opacity;
  }
  field.ReadAtLeast("vignetteFadeIn", vignetteFadeIn, 0.0f);
  field.ReadAtLeast("vignetteFadeOut", vignetteFadeOut, 0.0f);

  ReadShake(field, "criticalHitShake", criticalHitShake);
  ReadShake(field, "deathShake", deathShake);
  field.ReadPositive("effectLifetime", effectLifetime);
  field.ReadPositive("restoreEffectScale", restoreEffectScale);
  shieldHealEffectColor = field.Color("shieldHealEffectColor", shieldHealEffectColor);
  if (field.Has("deathExplosionCount")) {
    const int count = field["deathExplosionCount"].Int(deathExplosionCount);
    if (field["deathExplosionCount"].AtLeast(0)) deathExplosionCount = count;
  }
  field.ReadAtLeast("deathExplosionInterval", deathExplosionInterval, 0.0f);
  field.ReadAtLeast("deathExplosionRadius", deathExplosionRadius, 0.0f);
  if (field.Has("deathExplosionScale")) {
    const glm::vec2 scale = field["deathExplosionScale"].Vec2(deathExplosionScale);
    // With x above 0 and y not below x, y is positive too. [2, 2] passes as a fixed size; [2, 1]
    // is refused and the old pair stays.
    if (scale.x <= 0.0f || scale.y < scale.x) {
      field["deathExplosionScale"].Error("expected [min, max] with 0 < min <= max");
    } else {
      deathExplosionScale = scale;
    }
  }
  field.ReadPositive("deathExplosionLifetime", deathExplosionLifetime);
  float threshold = deathExplosionCriticalThreshold;
  field.ReadAtLeast("deathExplosionCriticalThreshold", threshold, 0.0f);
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
  // The cached templates were made from the effects as they stood before this call. The reset
  // destroys them, so a pointer taken from DeathTemplate, CriticalDamageTemplate or HealTemplate
  // before Load must not be used after it.
  cache_.templates.reset();
}

// Builds the three templates together on first use; the cache is mutable so that const settings
// can do this. The reference stays valid until a Load resets the cache, these settings are
// assigned to, or they are destroyed.
const TrainStatesSettings::EffectTemplates& TrainStatesSettings::Templates() const {
  if (!cache_.templates) {
    // An effect that is not set leaves its template default-constructed. The cache is filled even
    // when none is set, so later calls return at once.
    EffectTemplates made;
    if (deathFX) made.death = deathFX->MakeTemplate();
    if (criticalDamageFX) made.critical = criticalDamageFX->MakeTemplate();
    if (healFX) made.heal = healFX->MakeTemplate();
    cache_.templates = std::move(made);
  }
  return *cache_.templates;
}

}  // namespace game
