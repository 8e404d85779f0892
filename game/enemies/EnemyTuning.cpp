/*
 * Reads the tuning object of the enemy content into an EnemyTuning through two tables that pair
 * each key with a member pointer and, for floats, an allowed range. Load walks the members present
 * in the content, finds the table row of the same name, checks the value and only then writes it
 * through the pointer. Keys that are absent or whose value is refused leave the member as it was,
 * so loading over a default-constructed object keeps the defaults for them.
 */
#include "game/enemies/EnemyTuning.h"

#include <string>
#include <vector>

#include "engine/content/Field.h"

namespace game {

namespace {

// The limits a float is checked against: Chance takes 0 to 1 with both ends, AtLeastZero admits 0,
// and Positive refuses it.
enum class Range { Chance, AtLeastZero, Positive };

// The member pointer names a field without an object; Load applies it to its own instance with
// this->*, so one loop serves all rows.
struct FloatEntry {
  const char* name;
  float EnemyTuning::*field;
  Range range;
};

// Carries no range because Load holds every count to the same limit, at least 0.
struct IntEntry {
  const char* name;
  int EnemyTuning::*field;
};

using T = EnemyTuning;
constexpr Range kC = Range::Chance;
constexpr Range kZ = Range::AtLeastZero;
constexpr Range kP = Range::Positive;

// A new float field needs a row here, or Load reports its key as unknown. The name must match the
// content's key exactly. passiveCriticalChance is a percentage, so it takes kZ and may exceed 1,
// unlike the chances marked kC.
const FloatEntry kFloats[] = {
    {"criticalDamageMultiplier", &T::criticalDamageMultiplier, kP},
    {"passiveCriticalChance", &T::passiveCriticalChance, kZ},
    {"floatingTextSpread", &T::floatingTextSpread, kZ},
    {"floatingTextScale", &T::floatingTextScale, kP},
    {"floatingTextCriticalScale", &T::floatingTextCriticalScale, kP},
    {"hitFlashDuration", &T::hitFlashDuration, kP},
    {"hitFlashIntensity", &T::hitFlashIntensity, kZ},
    {"hitSquashDuration", &T::hitSquashDuration, kP},
    {"hitFXLift", &T::hitFXLift, kZ},
    {"effectLifetime", &T::effectLifetime, kP},
    {"healthBarCatchUpDuration", &T::healthBarCatchUpDuration, kP},
    {"slowFXScale", &T::slowFXScale, kP},
    {"passiveDamageFXScale", &T::passiveDamageFXScale, kP},
    {"pushDecayRate", &T::pushDecayRate, kP},
    {"pushStopSpeed", &T::pushStopSpeed, kZ},
    {"turnRate", &T::turnRate, kP},
    {"animationBlendRate", &T::animationBlendRate, kP},
    {"shooterTrapChance", &T::shooterTrapChance, kC},
    {"bruteTrapChance", &T::bruteTrapChance, kC},
    {"wanderArriveDistance", &T::wanderArriveDistance, kZ},
    {"wanderRetargetTime", &T::wanderRetargetTime, kP},
    {"arrivalDistance", &T::arrivalDistance, kZ},
    {"stoppingDistanceFactor", &T::stoppingDistanceFactor, kZ},
    {"pathRefreshInterval", &T::pathRefreshInterval, kP},
    {"pathGoalTolerance", &T::pathGoalTolerance, kZ},
    {"pathGoalReach", &T::pathGoalReach, kP},
    {"pathCornerReach", &T::pathCornerReach, kZ},
    {"jumpRayHeight", &T::jumpRayHeight, kZ},
    {"jumpRayLength", &T::jumpRayLength, kP},
    {"jumpTargetLift", &T::jumpTargetLift, kZ},
    {"markerFadeDuration", &T::markerFadeDuration, kP},
    {"targetedMarkerStartScale", &T::targetedMarkerStartScale, kP},
    {"markerPopDuration", &T::markerPopDuration, kP},
    {"bossAgentRadius", &T::bossAgentRadius, kP},
    {"bossJumpHeightMultiplier", &T::bossJumpHeightMultiplier, kP},
    {"bossJumpDistanceMultiplier", &T::bossJumpDistanceMultiplier, kP},
    {"bossColliderFootprint", &T::bossColliderFootprint, kP},
    {"launchDelay", &T::launchDelay, kZ},
    {"playerAimLift", &T::playerAimLift, kZ},
    {"throwLiftFactor", &T::throwLiftFactor, kZ},
    {"acidLift", &T::acidLift, kZ},
    {"spitRangeFactor", &T::spitRangeFactor, kP},
    {"summonRadius", &T::summonRadius, kP},
    {"summonDelay", &T::summonDelay, kZ},
    {"screamFXLifetime", &T::screamFXLifetime, kP},
    {"screamFXScalePerRadius", &T::screamFXScalePerRadius, kP},
    {"screamMinionRadius", &T::screamMinionRadius, kP},
    {"screamReactionChance", &T::screamReactionChance, kC},
    {"explodeReactionHealthFraction", &T::explodeReactionHealthFraction, kZ},
    {"explodeReactionChance", &T::explodeReactionChance, kC},
    {"phaseChangeDuration", &T::phaseChangeDuration, kZ},
    {"phaseFXLifetime", &T::phaseFXLifetime, kP},
    {"phaseDamageMultiplier", &T::phaseDamageMultiplier, kP},
    {"phaseSpeedMultiplier", &T::phaseSpeedMultiplier, kP},
    {"barrageChance", &T::barrageChance, kC},
    {"barrageInterval", &T::barrageInterval, kZ},
    {"barrageSpread", &T::barrageSpread, kZ},
    {"barrageDamageFactor", &T::barrageDamageFactor, kZ},
    {"barrageCooldownFactor", &T::barrageCooldownFactor, kP},
    {"specialAttackChance", &T::specialAttackChance, kC},
    {"specialRangeFactor", &T::specialRangeFactor, kP},
    {"specialPlayerDamageFactor", &T::specialPlayerDamageFactor, kZ},
    {"specialTrapDamageFactor", &T::specialTrapDamageFactor, kZ},
    {"specialFXScale", &T::specialFXScale, kP},
    {"specialCooldownFactor", &T::specialCooldownFactor, kP},
};

const IntEntry kInts[] = {
    {"bossScreamMinions", &T::bossScreamMinions},
    {"eliteScreamMinions", &T::eliteScreamMinions},
    {"barrageCount", &T::barrageCount},
};

}  // namespace

// The shared instance is built on the first call from the member initialisers and lives until the
// program ends, so callers may keep the reference.
const EnemyTuning& EnemyTuning::Defaults() {
  static const EnemyTuning defaults{};
  return defaults;
}

// Works field by field: one bad value doesn't stop the others from being read.
void EnemyTuning::Load(const engine::content::Field& field) {
  if (!field.IsObject()) {
    field.Members(true);  // reports what it is instead
    return;
  }
  for (const auto& [key, f] : field.Members()) {
    bool known = false;
    for (const FloatEntry& e : kFloats) {
      if (key != e.name) continue;
      // Set before the value is checked, so a known key with a bad value isn't also reported as
      // unknown.
      known = true;
      // The member's current value is passed in as the fallback.
      const float v = f.Float(this->*e.field);
      if (!f.IsNumber()) break;
      bool ok = false;
      switch (e.range) {
        case Range::Chance:
          ok = f.Require(v >= 0.0f && v <= 1.0f, "must lie between 0 and 1 (a chance)");
          break;
        case Range::AtLeastZero:
          ok = f.AtLeast(0.0);
          break;
        case Range::Positive:
          ok = f.Positive();
          break;
      }
      // A barrageChance of 1.5 fails the Chance test, so ok stays false and the member keeps its
      // value, 0.2 by default.
      if (ok) this->*e.field = v;
      break;
    }
    for (const IntEntry& e : kInts) {
      if (key != e.name) continue;
      known = true;
      const int v = f.Int(this->*e.field);
      // A barrageCount of 0 is accepted; -1 is refused and the old count stays.
      if (f.IsNumber() && f.AtLeast(0.0)) this->*e.field = v;
    }
    if (!known) f.Error("unknown field, not read");
  }
}

}  // namespace game
