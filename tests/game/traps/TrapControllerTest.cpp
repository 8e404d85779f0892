/*
 * Exercises the traps mounted on a train: aiming and firing, electric chains, contact effects,
 * silencing, and the values tied to fire rate and level. TrapFixture builds a world with one
 * active trap, and the tests add enemies with their AI switched off, then step the scene by a
 * fixed amount of time. Results are read from the trap's fields, the projectiles and grenades
 * found in the scene, and the health the enemies have lost. Because time advances in fixed steps,
 * several checks rely on the exact frame or on a narrow window around a deadline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Math.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/Projectile.h"
#include "game/player/PlayerStates.h"
#include "game/traps/ExplosiveProps.h"
#include "tests/game/traps/TrapTestWorld.h"

using game::EnemyAIController;
using game::TrapController;
using game::TrapType;
using traptest::SpawnEnemy;
using traptest::World;
using traptest::WorldOptions;

namespace {

// Length of one scene step in seconds, used to state firing times as a number of frames.
constexpr float kFrame = engine::Time::kStep;

// One switched-on trap of the type on the first wagon of a standing train; critical hits off, so
// damage is exact.
class TrapFixture {
 public:
  // The critical chances are zeroed before Build so the world is made with them. The scene steps
  // once before the trap is activated and once after, so a test starts with a trap that has
  // already run a frame. The extra callback adds objects to the scene, such as a player.
  explicit TrapFixture(TrapType type, std::function<void(engine::Scene&)> extra = {}) {
    w.content->traps.combat.directCriticalChance = 0.0f;
    w.content->traps.combat.projectileCriticalChancePercent = 0.0f;
    WorldOptions o;
    o.counts = {{type, 1}};
    o.extra = std::move(extra);
    w.Build(o);
    w.scene.Step();
    w.manager->ActivateOneTrap(type);
    trap = w.Traps(type)[0];
    w.scene.Step();
  }

  glm::vec3 Position() const { return trap->transform().Position(); }
  // A point `distance` away from the trap on the ground, `degrees` off the train's forward.
  glm::vec3 Ahead(float distance, float degrees = 0.0f) const {
    // Angles are measured from +Z toward +X: 0 degrees lies along +Z, 90 along +X. The point is
    // then dropped to y = 0, so the straight-line distance from a raised trap is slightly more
    // than the one asked for.
    const float a = degrees * engine::math::kDeg2Rad;
    glm::vec3 p = Position() + distance * glm::vec3(std::sin(a), 0.0f, std::cos(a));
    p.y = 0.0f;
    return p;
  }
  // An enemy whose body is level with the trap's base.
  EnemyAIController& EnemyAt(const glm::vec3& ground, float health = 1000.0f) {
    // The default of 1000 health lets an enemy survive several hits, so the loss can be read as
    // exact damage.
    EnemyAIController& e = SpawnEnemy(w.scene, ground, health);
    // The enemy's own brain stays out of the way: only what the traps call on it matters here.
    e.SetEnabled(false);
    return e;
  }
  // Strictly later, so a shot stamped with the given time itself does not count.
  bool FiredSince(double t) const { return trap->lastFireTime > t; }
  template <class T>
  std::size_t Count() const {
    return w.scene.FindObjectsOfType<T>().size();
  }

  World w;
  // Not owned: it points into the world's scene and is set only once the trap has been activated.
  TrapController* trap = nullptr;
};

// Equals the damage taken as long as the enemy started at full health.
float Lost(const EnemyAIController& e) { return e.maxHealth - e.currentHealth; }

}  // namespace

// At 90 degrees a second and 60 steps a second the top turns 1.5 degrees a frame. Starting 10
// degrees off, it is at 5.5 after three frames and at 4.0 after the fourth, the first value within
// the threshold. The shot is therefore stamped exactly four frames after the start.
TEST(TrapAiming, ATurretWaitsUntilItsTopHasTurnedWithinFiveDegreesOfTheTarget) {
  TrapFixture f(TrapType::Turret);
  f.trap->rotationSpeed = 90.0f;
  f.trap->aimThreshold = 5.0f;
  f.EnemyAt(f.Ahead(12.0f, 10.0f));
  const double start = f.w.scene.time().time;
  f.w.scene.Run(3);
  EXPECT_FALSE(f.FiredSince(start)) << "still more than 5 degrees off";
  f.w.scene.Run(2);
  EXPECT_TRUE(f.FiredSince(start));
  EXPECT_NEAR(f.trap->lastFireTime - start, 4 * kFrame, 1e-6);
  EXPECT_TRUE(f.trap->hasTarget);
  // The shot leaves the spawn point toward the enemy's body at the trap's projectile speed.
  auto shots = f.w.scene.FindObjectsOfType<game::Projectile>();
  ASSERT_EQ(shots.size(), 1u);
  game::Projectile& shot = *shots[0];
  EXPECT_TRUE(shot.isTrapProjectile);
  EXPECT_FALSE(shot.isPlayerProjectile);
  EXPECT_FLOAT_EQ(shot.damage, f.trap->damage);
  // Whether a shot pushes is derived from the knockback force: zero means no push at all.
  EXPECT_EQ(shot.canPush, f.trap->knockbackForce > 0.0f);
  EXPECT_FLOAT_EQ(shot.pushForce, f.trap->knockbackForce);
  EXPECT_FALSE(shot.applyContinuousDamage) << "the turret does not burn";
  const glm::vec3 v = shot.gameObject().GetComponent<engine::Rigidbody>()->Velocity();
  EXPECT_NEAR(glm::length(v), f.trap->projectileSpeed, 1e-3f);
}

TEST(TrapAiming, AMachineGunFiresAboutTwelveShotsASecond) {
  TrapFixture f(TrapType::MachineGun);
  ASSERT_FLOAT_EQ(f.trap->fireRate, 0.08f);
  f.EnemyAt(f.Ahead(8.0f));
  // Shots are counted as they leave: each one is gone once it hits the enemy.
  std::size_t shots = 0;
  // A change of lastFireTime marks a shot, which works because at most one is expected per frame.
  double lastShot = f.trap->lastFireTime;
  for (int frame = 0; frame < 60; ++frame) {
    f.w.scene.Step();
    if (f.trap->lastFireTime != lastShot) ++shots;
    lastShot = f.trap->lastFireTime;
  }
  // 0.08 s is 4.8 frames, so each wait rounds up to 5 and 60 frames give 12 shots. The thirteenth
  // allows for where the first shot falls in the window.
  EXPECT_GE(shots, 12u);
  EXPECT_LE(shots, 13u);
}

TEST(TrapAiming, TheNearestEnemyInRangeIsTrackedAndAnEnemyOutOfRangeIsIgnored) {
  TrapFixture f(TrapType::Turret);
  // Three units past the range, so the trap must not take it as a target or shoot. It stays in the
  // scene while the two closer enemies are added.
  f.EnemyAt(f.Ahead(f.trap->range + 3.0f));
  f.w.scene.Run(2);
  EXPECT_FALSE(f.trap->hasTarget);
  EXPECT_EQ(f.Count<game::Projectile>(), 0u);
  // The farther enemy is created first, so picking the first one found would give the wrong
  // target. They stand on opposite sides, so the facing also tells which was chosen.
  EnemyAIController& far = f.EnemyAt(f.Ahead(14.0f, -60.0f));
  EnemyAIController& near = f.EnemyAt(f.Ahead(9.0f, 60.0f));
  f.w.scene.Step();
  EXPECT_TRUE(f.trap->hasTarget);
  EXPECT_EQ(f.trap->currentTarget, near.transform().Position());
  (void)far;
  // The top turns toward it, at most its rotation speed each frame.
  f.w.scene.RunFor(2.0);
  const glm::vec3 facing = f.trap->rotatingTop->transform().Forward();
  glm::vec3 to = near.transform().Position() - f.trap->rotatingTop->transform().Position();
  // The top is compared by its horizontal facing, so the height difference to the enemy is left
  // out.
  to.y = 0.0f;
  EXPECT_LT(engine::math::Angle(facing, to), 1.0f);
}

TEST(TrapAiming, WithoutATargetTheTopTurnsBackToItsRestingFacingAtHalfSpeed) {
  TrapFixture f(TrapType::Turret);
  f.trap->rotationSpeed = 90.0f;
  // Turning 90 degrees at 90 a second takes 1 s, so 1.5 s is enough to face the enemy fully.
  EnemyAIController& e = f.EnemyAt(f.Ahead(10.0f, 90.0f));
  f.w.scene.RunFor(1.5);
  ASSERT_GT(engine::math::Angle(f.trap->rotatingTop->transform().Forward(), glm::vec3(0, 0, 1)), 80.0f);
  f.w.scene.Destroy(e.gameObject());
  // From 90 degrees off, 1 s at half speed leaves about 45. The tolerance of 3 covers the frame or
  // so before the destroyed enemy stops being the target. Another 1.2 s could turn 54 degrees,
  // more than is left, so the top must settle at rest without overshooting.
  f.w.scene.RunFor(1.0);
  // 45 degrees a second back toward the train's forward.
  EXPECT_NEAR(engine::math::Angle(f.trap->rotatingTop->transform().Forward(), glm::vec3(0, 0, 1)), 45.0f, 3.0f);
  f.w.scene.RunFor(1.2);
  EXPECT_LT(engine::math::Angle(f.trap->rotatingTop->transform().Forward(), glm::vec3(0, 0, 1)), 0.5f);
}

TEST(TrapAiming, AFlamethrowersFlameBurnsOnlyWhileItHasATargetAndItsShotsCarryTheBurn) {
  TrapFixture f(TrapType::FlameThrower);
  engine::ParticleSystem* flame = f.trap->flameFX.Get();
  ASSERT_NE(flame, nullptr);
  EXPECT_FALSE(flame->IsEmitting());
  EnemyAIController& e = f.EnemyAt(f.Ahead(6.0f));
  f.w.scene.Run(3);
  EXPECT_TRUE(flame->IsEmitting());
  auto shots = f.w.scene.FindObjectsOfType<game::Projectile>();
  ASSERT_FALSE(shots.empty());
  EXPECT_TRUE(shots[0]->applyContinuousDamage);
  EXPECT_FLOAT_EQ(shots[0]->continuousDamage, f.trap->burnDamagePerSecond);
  EXPECT_FLOAT_EQ(shots[0]->continuousDamageDuration, 5.0f);
  f.w.scene.Destroy(e.gameObject());
  // Two steps: the enemy is only gone at the end of the first, and the trap notices in the second.
  f.w.scene.Run(2);
  EXPECT_FALSE(flame->IsEmitting());
}

TEST(TrapAiming, AGrenadeIsLaunchedOnAnArcThatRisesWithTheDistance) {
  struct Case {
    float distance;
    float angle;
    float speed;  // for range 30, gravity 9.81
  };
  // Launch angle is 30 degrees plus 15 times distance/range. Speed is sqrt(distance * gravity) *
  // 0.82, scaled by 0.6 plus 0.4 times distance/range. At 15 of 30 units that gives 37.5 degrees
  // and a factor of 0.8. Distances under 1 count as 1, which is why the 0.5 case expects 30.5
  // degrees and not 30.25.
  const float g = std::abs(engine::Physics::Gravity().y);
  const std::vector<Case> cases{
      {30.0f, 45.0f, std::sqrt(30.0f * g) * 0.82f},
      {0.5f, 30.5f, std::sqrt(1.0f * g) * 0.82f * (0.6f + 0.4f / 30.0f)},
      {15.0f, 37.5f, std::sqrt(15.0f * g) * 0.82f * 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    TrapFixture f(TrapType::GrenadeLauncher);
    ASSERT_FLOAT_EQ(f.trap->range, 30.0f);
    // Offset along Z only, so the horizontal distance is exactly the one in the table and the
    // grenade must have no sideways speed.
    glm::vec3 ground = f.Position() + glm::vec3(0.0f, 0.0f, c.distance);
    ground.y = 0.0f;
    f.EnemyAt(ground);
    f.w.scene.Step();
    auto grenades = f.w.scene.FindObjectsOfType<game::ExplosiveProps>();
    ASSERT_EQ(grenades.size(), 1u);
    EXPECT_FLOAT_EQ(grenades[0]->damage, f.trap->damage);
    EXPECT_EQ(grenades[0]->targetedObject, game::EnemyTargetPriority::Enemies);
    EXPECT_EQ(grenades[0]->m_propsType, game::eExplosiveProps::Bomb);
    const glm::vec3 v = grenades[0]->gameObject().GetComponent<engine::Rigidbody>()->Velocity();
    const float horizontal = std::sqrt(v.x * v.x + v.z * v.z);
    EXPECT_NEAR(std::atan2(v.y, horizontal) * engine::math::kRad2Deg, c.angle, 0.01f);
    EXPECT_NEAR(glm::length(v), c.speed, 1e-3f);
    EXPECT_GT(v.z, 0.0f);
    EXPECT_NEAR(v.x, 0.0f, 1e-4f);
  }
}

TEST(TrapElectric, TheStrikeHitsTheNearestEnemyAndArcsToThreeMoreAtHalfDamageAndStunsThem) {
  TrapFixture f(TrapType::EletricTrap);
  ASSERT_FLOAT_EQ(f.trap->damage, 30.0f);
  const glm::vec3 at = f.Ahead(15.0f);
  EnemyAIController& primary = f.EnemyAt(at);
  std::vector<EnemyAIController*> others;
  // Four enemies stand 1.5, 3, 4.5 and 6 units behind the first. The arcs go to the nearest three
  // and stop there, so the fourth is neither hurt nor stunned.
  for (int i = 1; i <= 4; ++i) others.push_back(&f.EnemyAt(at + glm::vec3(0.0f, 0.0f, 1.5f * static_cast<float>(i))));
  EnemyAIController& beyond = f.EnemyAt(at + glm::vec3(0.0f, 0.0f, 12.0f));
  f.w.scene.Step();
  EXPECT_FLOAT_EQ(Lost(primary), 30.0f);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Lost(*others[i]), 15.0f) << i;
  EXPECT_FLOAT_EQ(Lost(*others[3]), 0.0f) << "three at most";
  EXPECT_FLOAT_EQ(Lost(beyond), 0.0f) << "out of the chain's range";
  EXPECT_TRUE(primary.agent->isStopped());
  EXPECT_TRUE(others[0]->agent->isStopped());
  EXPECT_FALSE(others[3]->agent->isStopped());
  // Stunned for the stun duration; the next strike waits its rate and stuns again.
  f.w.scene.RunFor(f.trap->stunDuration - 0.1f);
  EXPECT_TRUE(primary.agent->isStopped());
  EXPECT_TRUE(primary.IsStunned());
  EXPECT_FLOAT_EQ(Lost(primary), 30.0f);
  // Brings the clock about 0.1 s past the end of the first stun, so the stun seen now comes from
  // the second strike, which also doubles the loss from 30 to 60.
  f.w.scene.RunFor(0.2);
  EXPECT_FLOAT_EQ(Lost(primary), 60.0f) << "struck again after 1.5 s";
  EXPECT_TRUE(primary.IsStunned());
}

TEST(TrapContact, ASpikeTrapHurtsOneEnemyPerCooldown) {
  TrapFixture f(TrapType::SpikeTrap);
  f.trap->fireRate = 1.0f;
  // Dated one full cooldown back, so the trap is ready for the first enemy at once.
  f.trap->lastFireTime = f.w.scene.time().time - 1.0;
  const float damage = f.trap->damage;
  glm::vec3 inside = f.Position();
  inside.y -= 1.0f;
  EnemyAIController& first = f.EnemyAt(inside + glm::vec3(0.3f, 0.0f, 0.0f));
  f.w.scene.Step();
  f.w.scene.RunFor(0.4);
  // Enters about 0.4 s into the 1 s cooldown and goes unhurt. Damage is dealt on entering, so it
  // stays unhurt later even though it is still inside when the trap is ready again and hits the
  // third enemy.
  EnemyAIController& second = f.EnemyAt(inside - glm::vec3(0.3f, 0.0f, 0.0f));
  f.w.scene.Step();
  EXPECT_FLOAT_EQ(Lost(first), damage);
  EXPECT_FLOAT_EQ(Lost(second), 0.0f);
  // Pushed away from the trap.
  EXPECT_GT(first.pushForce.x, 0.0f);
  f.w.scene.RunFor(1.0);
  EnemyAIController& third = f.EnemyAt(inside);
  f.w.scene.Step();
  EXPECT_FLOAT_EQ(Lost(third), damage);
  EXPECT_FLOAT_EQ(Lost(second), 0.0f) << "staying inside does not hurt";
}

// Both enemies enter in the same step and both are slowed: unlike the spikes, no cooldown limits
// the effect to one.
TEST(TrapContact, ASlowTrapSlowsEveryEnemyThatEntersWithoutHurtingIt) {
  TrapFixture f(TrapType::SlowTrap);
  glm::vec3 inside = f.Position();
  inside.y -= 1.0f;
  EnemyAIController& a = f.EnemyAt(inside + glm::vec3(0.5f, 0.0f, 0.0f));
  EnemyAIController& b = f.EnemyAt(inside - glm::vec3(0.5f, 0.0f, 0.0f));
  f.w.scene.Step();
  EXPECT_TRUE(a.isSlowEffectActive);
  EXPECT_TRUE(b.isSlowEffectActive);
  EXPECT_FLOAT_EQ(Lost(a), 0.0f);
  EXPECT_FLOAT_EQ(Lost(b), 0.0f);
}

TEST(TrapSilence, ADisableIsReplacedByANewerOneAndADestroyedTrapIgnoresIt) {
  TrapFixture f(TrapType::Turret);
  f.trap->TemporarilyDisable(3.0f);
  EXPECT_TRUE(f.trap->isDisabled);
  f.w.scene.RunFor(2.0);
  // The second call, at 2 s, moves the end from 3 s to 4 s. At 3.5 s the trap must still be off,
  // and at 4.1 s on again.
  f.trap->TemporarilyDisable(2.0f);
  f.w.scene.RunFor(1.5);
  EXPECT_TRUE(f.trap->isDisabled) << "the first disable no longer ends it";
  f.w.scene.RunFor(0.6);
  EXPECT_FALSE(f.trap->isDisabled);

  f.trap->OnTrapDestroyed();
  EXPECT_TRUE(f.trap->isDisabled);
  // On a destroyed trap this starts no timer. Otherwise its end would switch the trap back on;
  // only the repair may do that.
  f.trap->TemporarilyDisable(1.0f);
  EXPECT_FALSE(f.trap->IsDisableRunning());
  f.w.scene.RunFor(2.0);
  EXPECT_TRUE(f.trap->IsSilenced());
  f.trap->OnTrapRepaired();
  EXPECT_FALSE(f.trap->IsSilenced());
}

// Both routes to silence are tried, a timed disable and a broken trap. The 2 s disable outlasts
// the 1 s run.
TEST(TrapSilence, ASilencedTrapNeitherTracksNorFires) {
  const std::vector<const char*> ways{"disabled", "broken"};
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    TrapFixture f(TrapType::Turret);
    if (std::string(way) == "disabled") {
      f.trap->TemporarilyDisable(2.0f);
    } else {
      f.trap->trapHealth->TakeDamage(10000.0f);
    }
    f.EnemyAt(f.Ahead(8.0f));
    f.w.scene.RunFor(1.0);
    EXPECT_FALSE(f.trap->hasTarget);
    EXPECT_EQ(f.Count<game::Projectile>(), 0u);
  }
}

TEST(TrapSilence, InThePassiveModeOnlyTheAimingTrapsHoldStillAndHoldFire) {
  auto passive = [](engine::Scene& s) {
    auto& states = s.CreateObject("Player").AddComponent<game::PlayerStates>();
    states.currentMode = game::PlayerStates::PlayerMode::Passive;
  };
  {
    TrapFixture f(TrapType::Turret, passive);
    // Set again after the fixture's steps, so the check does not depend on the mode surviving the
    // start of the scene.
    game::PlayerStates::Instance()->currentMode = game::PlayerStates::PlayerMode::Passive;
    const glm::quat before = f.trap->rotatingTop->transform().Rotation();
    // 40 degrees off, so a trap that still tracked would visibly turn its top.
    f.EnemyAt(f.Ahead(8.0f, 40.0f));
    f.w.scene.RunFor(1.0);
    EXPECT_EQ(f.Count<game::Projectile>(), 0u);
    EXPECT_LT(engine::math::Angle(before, f.trap->rotatingTop->transform().Rotation()), 0.01f);
    game::PlayerStates::Instance()->currentMode = game::PlayerStates::PlayerMode::Active;
    const double resumed = f.w.scene.time().time;
    f.w.scene.RunFor(1.0);
    EXPECT_TRUE(f.FiredSince(resumed));
  }
  {
    // The electric trap has to strike in the same mode, since the passive mode holds back only the
    // traps that aim.
    TrapFixture f(TrapType::EletricTrap, passive);
    game::PlayerStates::Instance()->currentMode = game::PlayerStates::PlayerMode::Passive;
    EnemyAIController& e = f.EnemyAt(f.Ahead(10.0f));
    f.w.scene.Step();
    EXPECT_GT(Lost(e), 0.0f);
  }
}

// Animation speed is 1 / rate, held between 0.25 and 4. A rate of 0.1 would give 10 and is cut to
// 4; a rate of 8 would give 0.125 and is raised to 0.25; a rate of 0 takes the upper bound.
TEST(TrapLevels, TheAnimationSpeedFollowsTheRateWithinItsBounds) {
  TrapFixture f(TrapType::Turret);
  const std::vector<std::pair<float, float>> cases{
      {1.0f, 1.0f}, {0.5f, 2.0f}, {0.1f, 4.0f}, {8.0f, 0.25f}, {0.0f, 4.0f}};
  for (const auto& [rate, speed] : cases) {
    f.trap->SetFireRate(rate);
    EXPECT_FLOAT_EQ(f.trap->currentAnimSpeed, speed) << rate;
  }
  f.trap->SetFireRate(-1.0f);
  EXPECT_FLOAT_EQ(f.trap->fireRate, 0.0f) << "a negative rate is refused";
}

// Only the level and the upgraded flag go back. The improved damage stays, so a reset followed by
// another upgrade builds on the improved value.
TEST(TrapLevels, ResettingTheUpgradeStatusKeepsTheValues) {
  TrapFixture f(TrapType::Turret);
  f.trap->ImproveTrapBasedOnType();
  const float improved = f.trap->damage;
  EXPECT_EQ(f.trap->currentTrapLevel, 2);
  f.trap->ResetUpgradeStatus();
  EXPECT_EQ(f.trap->currentTrapLevel, 1);
  EXPECT_FALSE(f.trap->HasBeenUpgraded());
  EXPECT_FLOAT_EQ(f.trap->damage, improved);
}
