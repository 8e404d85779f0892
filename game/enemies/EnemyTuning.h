#pragma once

namespace engine::content {
class Field;
}

namespace game {

// The numbers of the enemies' behaviour that are not per variant: chances, delays, factors and
// reaches of the targeting, the movement, the hit reactions, the attacks and the boss phases. The
// defaults are the game's; content/enemy_templates.json ("tuning") may retune each of them.
struct EnemyTuning {
  // ---- damage intake
  float criticalDamageMultiplier = 1.5f;  // a critical hit's damage factor
  float passiveCriticalChance = 1.0f;     // percent: a tick of damage over time is critical
  float floatingTextSpread = 2.0f;        // radius of the random offset of the damage text
  float floatingTextScale = 0.5f;
  float floatingTextCriticalScale = 1.0f;
  float hitFlashDuration = 0.4f;
  float hitFlashIntensity = 0.65f;
  float hitSquashDuration = 0.5f;
  float hitFXLift = 1.0f;
  float effectLifetime = 2.0f;            // hit effects and special-attack effects
  float healthBarCatchUpDuration = 0.3f;  // the image under the bar following the health
  float slowFXScale = 2.0f;
  float passiveDamageFXScale = 4.0f;

  // ---- pushes, turning, animation
  float pushDecayRate = 5.0f;  // fraction of the push lost per second
  float pushStopSpeed = 0.1f;  // below this the push ends
  float turnRate = 5.0f;       // fraction of the remaining turn per second
  float animationBlendRate = 5.0f;

  // ---- targeting
  float shooterTrapChance = 0.4f;  // Shooting and ThrowingProjectile: a found trap becomes the target
  float bruteTrapChance = 0.7f;

  // ---- wandering and movement
  float wanderArriveDistance = 1.0f;    // a wanderer this close to its destination picks another
  float wanderRetargetTime = 6.0f;      // and so does one that has not got there in this time
  float arrivalDistance = 0.05f;        // a point this close is reached: no more steering toward it
  float stoppingDistanceFactor = 0.8f;  // melee enemies: agent stopping distance per attackRange
  // The way round what blocks the straight line (an edge of the walkable ground): asked for again
  // after this many seconds, or as soon as the goal has moved this far.
  float pathRefreshInterval = 0.5f;
  float pathGoalTolerance = 1.5f;
  float pathGoalReach = 8.0f;    // how far from the goal the surface is searched for its nearest point
  float pathCornerReach = 0.3f;  // a corner this close is passed

  // ---- jumping onto wagons
  float jumpRayHeight = 1.0f;
  float jumpRayLength = 5.0f;
  float jumpTargetLift = 2.0f;

  // ---- markers
  float markerFadeDuration = 0.3f;
  float targetedMarkerStartScale = 2.0f;
  float markerPopDuration = 0.3f;  // the detection marker's own pop-up animation

  // ---- boss body (applied with a health bar background)
  float bossAgentRadius = 0.1f;
  float bossJumpHeightMultiplier = 4.0f;
  float bossJumpDistanceMultiplier = 1.2f;
  float bossColliderFootprint = 0.1f;

  // ---- attacks
  float launchDelay = 0.5f;      // shot, throw and scream: from the animation to the launch
  float playerAimLift = 1.0f;    // a shot at the character aims this far above its feet
  float throwLiftFactor = 0.3f;  // lift of a throw per unit of distance
  float acidLift = 3.0f;         // upward speed added to an acid shot
  float spitRangeFactor = 0.7f;  // an acid spitter spits within this part of its attackRange
  float summonRadius = 6.0f;
  float summonDelay = 1.5f;
  float screamFXLifetime = 3.0f;
  float screamFXScalePerRadius = 0.3f;  // the scream effect's scale per unit of screamRadius
  float screamMinionRadius = 3.0f;
  int bossScreamMinions = 3;
  int eliteScreamMinions = 1;

  // ---- reactions to hits
  float screamReactionChance = 0.2f;
  float explodeReactionHealthFraction = 0.3f;
  float explodeReactionChance = 0.3f;

  // ---- boss phases
  float phaseChangeDuration = 2.0f;
  float phaseFXLifetime = 3.0f;
  float phaseDamageMultiplier = 1.2f;
  float phaseSpeedMultiplier = 1.15f;
  float barrageChance = 0.2f;
  int barrageCount = 5;
  float barrageInterval = 0.1f;
  float barrageSpread = 30.0f;  // degrees of random pitch and yaw each way
  float barrageDamageFactor = 0.6f;
  float barrageCooldownFactor = 2.0f;  // of timeBetweenAttacks
  float specialAttackChance = 0.3f;
  float specialRangeFactor = 1.5f;  // of attackRange
  float specialPlayerDamageFactor = 1.5f;
  float specialTrapDamageFactor = 2.0f;
  float specialFXScale = 2.0f;
  float specialCooldownFactor = 2.5f;  // of timeBetweenAttacks

  // The game's defaults.
  static const EnemyTuning& Defaults();

  // Reads the "tuning" object: every field is optional; chances lie in [0, 1], counts and
  // distances are at least 0, durations and factors greater than 0. Unknown fields are reported.
  void Load(const engine::content::Field& field);
};

}  // namespace game
