#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace engine::content {
class Field;
}

namespace game {

class TrapController;

// One set of changes to a trap's combat values: a type's setup (applied when the trap is first
// initialised) or its improvement step (applied at every level gained). A value left out keeps
// the trap's own. Read from content/traps.json:
//
//   "setup":       {"damage": 40, "fireRate": 0.8, "range": 20, "projectileSpeed": 60, "requiresAiming": true}
//   "improvement": {"damageMultiplier": 2}
//
// Applied in this order: the flags, the area and effect values, damage (then its multiplier),
// the rate, the range (or, with "rangeFromArea", the range becomes the area radius).
struct TrapStatChanges {
  std::optional<float> damage;
  std::optional<float> damageMultiplier;
  std::optional<float> fireRate;
  std::optional<float> range;
  bool rangeFromArea = false;
  std::optional<float> projectileSpeed;
  std::optional<float> areaOfEffectRadius;
  std::optional<float> knockbackForce;
  std::optional<float> burnDuration;
  std::optional<float> burnDamagePerSecond;
  std::optional<float> slowDuration;
  std::optional<float> slowPercentage;
  std::optional<float> stunDuration;
  std::optional<float> electricChainRange;
  std::optional<int> maxChainTargets;
  std::optional<bool> canHitMultipleTargets;
  std::optional<bool> useFieldOfView;
  std::optional<bool> applyBurnEffect;
  std::optional<bool> applySlowEffect;
  std::optional<bool> applyStunEffect;
  std::optional<bool> requiresAiming;

  void ApplyTo(TrapController& trap) const;
  // Reads the changes; unknown keys (other than `alsoKnown`, which the caller reads) and bad
  // values are reported at their field.
  static TrapStatChanges Load(const engine::content::Field& field, std::initializer_list<std::string_view> alsoKnown = {});
};

// A trap type's two tables.
struct TrapTypeTables {
  TrapStatChanges setup;
  TrapStatChanges improvement;
};

}  // namespace game
