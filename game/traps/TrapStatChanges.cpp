/*
 * Reads a JSON object of trap values into a set of optional changes and writes such a set onto a
 * trap. Load checks each value as it reads it, and a rejected one ends up like one left out, so
 * ApplyTo needs no checks of its own. ApplyTo works in a fixed order because damage and range
 * depend on values set just before them.
 */
#include "game/traps/TrapStatChanges.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/content/Field.h"
#include "game/traps/TrapController.h"

namespace game {

namespace {

// Each key Load reads must be listed here, or it is reported as unknown although its value is
// still used. The array size must match too: unfilled places would be empty names, and an empty
// key would then pass as known.
constexpr std::array<std::string_view, 21> kKeys{
    "damage",          "damageMultiplier",      "fireRate",         "range",        "rangeFromArea",
    "projectileSpeed", "areaOfEffectRadius",    "knockbackForce",   "burnDuration", "burnDamagePerSecond",
    "slowDuration",    "slowPercentage",        "stunDuration",     "electricChainRange",
    "maxChainTargets", "canHitMultipleTargets", "useFieldOfView",   "applyBurnEffect",
    "applySlowEffect", "applyStunEffect",       "requiresAiming"};

// A number that must be at least `minimum` (above it when `strictly`).
std::optional<float> ReadNumber(const engine::content::Field& parent, std::string_view key, double minimum,
                                bool strictly) {
  // A missing key and a rejected value both come back empty, so the trap keeps its own value
  // either way. With `strictly` the test is for above zero and `minimum` is not consulted.
  if (!parent.Has(key)) return std::nullopt;
  const engine::content::Field f = parent[key];
  const float value = f.Float();
  if (!f.IsNumber()) return std::nullopt;
  if (strictly ? !f.Positive() : !f.AtLeast(minimum)) return std::nullopt;
  return value;
}

// Only a real JSON boolean counts; 1 or "true" in quotes gives an empty result. An explicit false
// is a value of its own and switches the flag off on the trap.
std::optional<bool> ReadFlag(const engine::content::Field& parent, std::string_view key) {
  if (!parent.Has(key)) return std::nullopt;
  const engine::content::Field f = parent[key];
  const bool value = f.Bool();
  if (!f.Json() || !f.Json()->is_boolean()) return std::nullopt;
  return value;
}

}  // namespace

void TrapStatChanges::ApplyTo(TrapController& trap) const {
  if (canHitMultipleTargets) trap.canHitMultipleTargets = *canHitMultipleTargets;
  if (useFieldOfView) trap.useFieldOfView = *useFieldOfView;
  if (applyBurnEffect) trap.applyBurnEffect = *applyBurnEffect;
  if (applySlowEffect) trap.applySlowEffect = *applySlowEffect;
  if (applyStunEffect) trap.applyStunEffect = *applyStunEffect;
  if (requiresAiming) trap.requiresAiming = *requiresAiming;

  if (areaOfEffectRadius) trap.areaOfEffectRadius = *areaOfEffectRadius;
  if (knockbackForce) trap.knockbackForce = *knockbackForce;
  if (burnDuration) trap.burnDuration = *burnDuration;
  if (burnDamagePerSecond) trap.burnDamagePerSecond = *burnDamagePerSecond;
  if (slowDuration) trap.slowDuration = *slowDuration;
  if (slowPercentage) trap.slowPercentage = *slowPercentage;
  if (stunDuration) trap.stunDuration = *stunDuration;
  if (electricChainRange) trap.electricChainRange = *electricChainRange;
  if (maxChainTargets) trap.maxChainTargets = *maxChainTargets;
  if (projectileSpeed) trap.projectileSpeed = *projectileSpeed;

  if (damage) trap.damage = *damage;
  // The multiplier works on whatever damage the trap has by now. A set with damage 40 and
  // multiplier 2 gives 80; a set with only the multiplier compounds each time it is applied, 40,
  // 80, 160.
  if (damageMultiplier) trap.damage *= *damageMultiplier;
  if (fireRate) trap.fireRate = *fireRate;
  if (rangeFromArea) {
    // The radius was written further up, so a set that changes both gets the new one; without a
    // radius in the set, the trap's present radius is used.
    trap.range = trap.areaOfEffectRadius;
  } else if (range) {
    trap.range = *range;
  }
}

// A missing field gives an empty set, which changes nothing when applied. Errors do not stop the
// loading: each bad value is dropped and the others are still read.
TrapStatChanges TrapStatChanges::Load(const engine::content::Field& field,
                                      std::initializer_list<std::string_view> alsoKnown) {
  TrapStatChanges c;
  if (!field.Exists()) return c;
  if (!field.IsObject()) {
    field.Error("expected an object of trap values");
    return c;
  }
  for (const auto& [key, value] : field.Members()) {
    bool known = false;
    for (std::string_view k : kKeys) known = known || k == key;
    for (std::string_view k : alsoKnown) known = known || k == key;
    if (!known) value.Error("unknown trap value");
  }
  // Zero is accepted where it just means no effect, such as damage or knockback; the multiplier,
  // fire rate, range, projectile speed and area radius must be above zero.
  c.damage = ReadNumber(field, "damage", 0.0, false);
  c.damageMultiplier = ReadNumber(field, "damageMultiplier", 0.0, true);
  c.fireRate = ReadNumber(field, "fireRate", 0.0, true);
  c.range = ReadNumber(field, "range", 0.0, true);
  c.projectileSpeed = ReadNumber(field, "projectileSpeed", 0.0, true);
  c.areaOfEffectRadius = ReadNumber(field, "areaOfEffectRadius", 0.0, true);
  c.knockbackForce = ReadNumber(field, "knockbackForce", 0.0, false);
  c.burnDuration = ReadNumber(field, "burnDuration", 0.0, false);
  c.burnDamagePerSecond = ReadNumber(field, "burnDamagePerSecond", 0.0, false);
  c.slowDuration = ReadNumber(field, "slowDuration", 0.0, false);
  c.slowPercentage = ReadNumber(field, "slowPercentage", 0.0, false);
  // As a speed multiplier, 0.25 leaves an enemy a quarter of its speed, and 1 leaves it unslowed.
  // A larger value would speed it up, so it is dropped.
  if (c.slowPercentage && *c.slowPercentage > 1.0f) {
    field["slowPercentage"].Error("must be at most 1 (it is the enemy's speed multiplier)");
    c.slowPercentage.reset();
  }
  c.stunDuration = ReadNumber(field, "stunDuration", 0.0, false);
  c.electricChainRange = ReadNumber(field, "electricChainRange", 0.0, false);
  // Read separately because it is a whole number; zero is allowed.
  if (field.Has("maxChainTargets")) {
    const int n = field["maxChainTargets"].Int();
    if (field["maxChainTargets"].AtLeast(0)) c.maxChainTargets = n;
  }
  if (const std::optional<bool> fromArea = ReadFlag(field, "rangeFromArea")) c.rangeFromArea = *fromArea;
  // Both values stay in the set after the error, and ApplyTo then lets the area radius win.
  if (c.rangeFromArea && c.range) field["range"].Error("\"range\" and \"rangeFromArea\" exclude each other");
  c.canHitMultipleTargets = ReadFlag(field, "canHitMultipleTargets");
  c.useFieldOfView = ReadFlag(field, "useFieldOfView");
  c.applyBurnEffect = ReadFlag(field, "applyBurnEffect");
  c.applySlowEffect = ReadFlag(field, "applySlowEffect");
  c.applyStunEffect = ReadFlag(field, "applyStunEffect");
  c.requiresAiming = ReadFlag(field, "requiresAiming");
  return c;
}

}  // namespace game
