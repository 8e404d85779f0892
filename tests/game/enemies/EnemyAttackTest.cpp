/*
 * Puts single enemies into a small simulated world and checks what their attacks leave behind:
 * lost health, shots and bombs in the scene, cooldown flags and boss phases. A test first edits
 * the variant's entry through Behave, then calls Spawn, and the enemy has usually made its first
 * decision by the time Spawn returns. From there time moves only when the test steps the scene.
 * Delays are pinned from both sides, with one check just before the expected moment and one just
 * after it. Chances in the tuning are set to 1 where an attack would otherwise depend on luck.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/AcidProjectile.h"
#include "game/enemies/EnemyTuning.h"
#include "game/enemies/Projectile.h"
#include "game/services/RunTally.h"
#include "game/traps/ExplosiveProps.h"
#include "tests/game/enemies/EnemyTestWorld.h"

using namespace game;
using enemytest::World;
using Target = EnemyAIController::TargetPriority;

namespace {

float Distance(const glm::vec3& a, const glm::vec3& b) { return engine::math::Distance(a, b); }

// Searches the scene afresh on each call and returns plain pointers that own nothing. Call it
// again after time has run, because an object from an earlier result may have been destroyed
// since.
template <class T>
std::vector<T*> All(engine::Scene& scene) {
  return scene.FindObjectsOfType<T>();
}

}  // namespace

// Follows two swings along one clock. The checks at 0.40 s and 0.55 s enclose the hit moment, and
// the damage of 7 takes health from 100 to 93 and then to 86.
TEST(EnemyAttacks, MeleeHitsLandAtTheAnimationsHitMomentAndRepeatAfterTheCooldown) {
  World world;
  world.AddPlayer({1.2f, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Melee, EnemyBehavior::Melee);
  p.attackRange = 1.8f;
  p.attackDamage = 7.0f;
  p.timeBetweenAttacks = 2.0f;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Melee, {0, 0, 0});
  EXPECT_FALSE(enemy.canAttack);  // the first attack started at once
  EXPECT_FLOAT_EQ(world.Health().currentHealth, 100.0f);
  // The clip's hit moment is 0.45 s in.
  world.scene().RunFor(0.40);
  EXPECT_FLOAT_EQ(world.Health().currentHealth, 100.0f);
  world.scene().RunFor(0.15);
  EXPECT_FLOAT_EQ(world.Health().currentHealth, 93.0f);
  // No range check at the hit moment: the second attack lands though the character has left.
  ASSERT_TRUE(world.RunUntil([&] { return enemy.canAttack; }, 2.0));
  // This step lets the second swing begin while the character is still 1.2 away, inside the range
  // of 1.8. Moving the character first would leave the enemy with nothing in reach to swing at.
  world.scene().Step();
  EXPECT_FALSE(enemy.canAttack);
  world.player->transform().SetPosition({5, 0, 0});  // out of reach, still in sight
  world.scene().RunFor(0.5);
  EXPECT_FLOAT_EQ(world.Health().currentHealth, 86.0f);
}

// The character stands on a wagon's deck, 2 above the ground: reach is measured over the ground,
// so a melee enemy beside it, or an exploder, is in reach of a character at that height.
TEST(EnemyAttacks, ReachIsMeasuredOverTheGroundWhateverTheHeightOfTheCharacter) {
  // One case of the reach test. The first three characters are in reach over the ground but not in
  // a straight line: for the first row the ground distance is 1.2 against a range of 1.6, while
  // the straight distance is √(1.2² + 2²) ≈ 2.33. The last row is 1.8 away over the ground and so
  // fails on that alone.
  struct Row {
    const char* name;
    EnemyBehavior behavior;
    float range;
    glm::vec3 character;
    bool inReach;
  };
  for (const Row& row : {Row{"runner under a deck", EnemyBehavior::Running, 1.6f, {1.2f, 2.0f, 0}, true},
                         Row{"melee under a deck", EnemyBehavior::Melee, 1.8f, {0.0f, 2.0f, 1.5f}, true},
                         Row{"exploder under a deck", EnemyBehavior::Exploding, 2.0f, {1.5f, 2.0f, 0}, true},
                         Row{"runner a step too far", EnemyBehavior::Running, 1.6f, {1.8f, 2.0f, 0}, false}}) {
    SCOPED_TRACE(row.name);
    // Declared before the world, so it is destroyed after it and can still be read once the
    // exploder has gone. A new tally for each row also keeps one row's explosion out of the next
    // row's count.
    game::RunTally tally;
    game::ScopedRunTally counting(tally);
    World world;
    world.AddPlayer(row.character);
    game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Melee, row.behavior);
    p.moveSpeed = 0.0f;  // it stays where it stands
    p.detectionRadius = 12.0f;
    p.attackRange = row.range;
    p.throwableTemplate = &world.instantBombTemplate;
    EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Melee, {0, 0, 0});
    if (row.behavior == EnemyBehavior::Exploding) {
      // It dies with its bomb: only the count outlives it.
      world.scene().Step();
      EXPECT_EQ(tally.Get("proximityExplosions"), row.inReach ? 1 : 0);
    } else {
      world.scene().Step();
      // canAttack drops when an attack starts, so its negation tells whether the enemy judged the
      // character to be in reach. The health check below then shows that the same attack also
      // lands at that height.
      EXPECT_EQ(!enemy.canAttack, row.inReach);
      world.scene().RunFor(0.6);  // past the clip's hit moment
      EXPECT_EQ(world.Health().currentHealth < 100.0f, row.inReach);
    }
  }
}

// The "Run" and "Idle" flags do not exclude each other: "Idle" comes on when the runner arrives,
// and "Run" must stay on beside it.
TEST(EnemyAttacks, ARunnerKeepsRunningWhenItReachesItsTarget) {
  World world;
  world.AddPlayer({6, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Runner, EnemyBehavior::Running);
  p.detectionRadius = 12.0f;
  p.moveSpeed = 5.0f;
  p.attackRange = 1.5f;
  EnemyAIController& runner = world.Spawn(EnemyVariant::Zombie_Runner, {0, 0, 0});
  world.scene().Step();
  EXPECT_TRUE(runner.animator->GetBool("Run"));
  EXPECT_FALSE(runner.animator->GetBool("Idle"));
  // The runner has 6 − 1.5 = 4.5 units to cover before its target is in range, about 0.9 s at
  // speed 5, so the limit of 3 s leaves ample room.
  ASSERT_TRUE(world.RunUntil([&] { return runner.animator->GetBool("Idle"); }, 3.0));
  EXPECT_TRUE(runner.animator->GetBool("Run"));
  EXPECT_LE(Distance(runner.transform().Position(), {6, 0, 0}), 1.5f);
}

// The shot must be absent at 0.45 s and present at 0.55 s. The test then checks that the values of
// the enemy's entry were carried over to the projectile.
TEST(EnemyAttacks, AShooterFiresItsProjectileHalfASecondAfterTheAnimation) {
  World world;
  world.AddPlayer({8, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Shooter, EnemyBehavior::Shooting);
  p.attackRange = 10.0f;
  p.detectionRadius = 12.0f;
  p.attackDamage = 6.0f;
  p.projectileSpeed = 15.0f;
  p.projectileTemplate = &world.bulletTemplate;
  p.projectileHoming = true;
  p.projectileHomingDuration = 3.0f;
  p.projectileHomingSpeed = 7.0f;
  EnemyAIController& shooter = world.Spawn(EnemyVariant::Zombie_Shooter, {0, 0, 0});
  // The character is 8 away, inside the attack range of 10, so the shooter has already stopped to
  // fire by the time Spawn returns.
  EXPECT_TRUE(shooter._IsStopped);
  EXPECT_TRUE(All<Projectile>(world.scene()).empty());
  world.scene().RunFor(0.45);
  EXPECT_TRUE(All<Projectile>(world.scene()).empty());
  world.scene().RunFor(0.1);
  auto shots = All<Projectile>(world.scene());
  ASSERT_EQ(shots.size(), 1u);
  Projectile& shot = *shots[0];
  EXPECT_FLOAT_EQ(shot.damage, 6.0f);
  EXPECT_FALSE(shot.canPush);
  EXPECT_TRUE(shot.isHoming);
  EXPECT_EQ(shot.homingTarget.Get(), world.player);
  EXPECT_FLOAT_EQ(shot.homingDuration, 3.0f);
  EXPECT_FLOAT_EQ(shot.homingSpeed, 7.0f);
  // Aimed from the launch point at the character raised by one unit.
  const glm::vec3 velocity = shot.rb->Velocity();
  // The launch uses projectileSpeed, 15, and not the homing speed of 7. The tolerance leaves room
  // for the few frames the shot may already have flown when it is read.
  EXPECT_NEAR(engine::math::Magnitude(velocity), 15.0f, 0.5f);
  EXPECT_GT(velocity.x, 14.0f);
}

TEST(EnemyAttacks, AThrowerLobsItsBombAtItsTarget) {
  World world;
  world.AddPlayer({8, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Thrower, EnemyBehavior::ThrowingProjectile);
  p.detectionRadius = 12.0f;
  p.attackDamage = 12.0f;
  p.throwableTemplate = &world.bombTemplate;
  EnemyAIController& thrower = world.Spawn(EnemyVariant::Zombie_Thrower, {0, 0, 0});
  // Just long enough for the bomb to have left the thrower, and short enough to read its velocity
  // near the start of the flight, when it still rises.
  world.scene().RunFor(0.51);
  auto bombs = All<ExplosiveProps>(world.scene());
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_FLOAT_EQ(bombs[0]->damage, 12.0f);
  EXPECT_EQ(bombs[0]->targetedObject, Target::Player);
  const glm::vec3 v = bombs[0]->gameObject().GetComponent<engine::Rigidbody>()->Velocity();
  EXPECT_GT(v.x, 5.0f);
  EXPECT_GT(v.y, 0.0f);
  // It flies, then goes off after its fuse: the character is hurt by the blast if it lands close.
  EXPECT_FALSE(thrower.canAttack);
}

// With the character 1 away and a range of 2.5, the exploder goes off during Spawn. The blast
// takes 35, the explosionDamage of its entry, so health ends at 100 − 35 = 65.
TEST(EnemyAttacks, AnExploderBlowsUpNextToItsTargetAndDiesWithItsLoot) {
  World world;
  world.AddPlayer({1, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Explode, EnemyBehavior::Exploding);
  p.attackRange = 2.5f;
  p.explosionDamage = 35.0f;
  p.explosionRadius = 4.9f;
  p.throwableTemplate = &world.instantBombTemplate;
  int deaths = 0;
  // The event is a static member and outlives this test, while the handler writes to a local
  // counter. Declared after the counter, the subscription is destroyed before it.
  engine::Subscription s = EnemyAIController::OnEnemyDeathGlobal.Subscribe([&](EnemyAIController&) { ++deaths; });
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Explode, {0, 0, 0});
  EXPECT_TRUE(enemy.isExploding);
  auto bombs = All<ExplosiveProps>(world.scene());
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_EQ(bombs[0]->m_ExplosionSize, 4);  // the radius's whole part
  world.scene().Run(3);
  EXPECT_EQ(deaths, 1);
  EXPECT_FLOAT_EQ(world.Health().currentHealth, 65.0f);
}

// The character stands 30 away with a range of 1, so nearness cannot set the bomb off, and a
// reaction chance of 1 takes luck out. What remains is the size of a single hit.
TEST(EnemyAttacks, AHeavyHitMayMakeAnExploderGoOffEarly) {
  World world;
  world.content.tuning.explodeReactionChance = 1.0f;
  world.AddPlayer({30, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Explode, EnemyBehavior::Exploding);
  p.attackRange = 1.0f;
  p.throwableTemplate = &world.instantBombTemplate;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Explode, {0, 0, 0});
  const float health = enemy.maxHealth;
  // A hit of exactly 30 % of the maximum must not trigger the reaction, as the threshold itself is
  // excluded. The next hit, 31 %, is the first to pass it.
  enemy.TakeDamage(0.3f * health, false);  // not more than 30 %
  EXPECT_FALSE(enemy.isExploding);
  enemy.TakeDamage(0.31f * health, false);
  EXPECT_TRUE(enemy.isExploding);
  // The enemy is destroyed during the next frames, so the plain reference must not be used after
  // them. The Ref turns false when its object is gone, which is what the last check reads.
  engine::Ref<EnemyAIController> handle = &enemy;
  world.scene().Run(3);
  EXPECT_FALSE(handle);
}

// Guards against a second bomb when a heavy hit reaches an enemy that is already exploding. One
// blast leaves 100 − 20 = 80 health, while two would leave 60.
TEST(EnemyAttacks, TwoHeavyHitsInOneFrameSetOffOneBomb) {
  World world;
  world.content.tuning.explodeReactionChance = 1.0f;
  world.AddPlayer({1, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Explode, EnemyBehavior::Exploding);
  p.moveSpeed = 0.0f;
  p.attackRange = 0.5f;  // the character stands beyond it: only the hits set the bomb off
  p.explosionDamage = 20.0f;
  p.explosionRadius = 4.0f;
  p.throwableTemplate = &world.instantBombTemplate;
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Explode, {0, 0, 0});
  ASSERT_FALSE(enemy.isExploding);
  // Each hit is above the 30 % threshold, yet together they take only 70 % of the health. The
  // enemy therefore survives the first hit, and the second cannot be turned away merely because it
  // is dead.
  enemy.TakeDamage(0.35f * enemy.maxHealth, false);
  enemy.TakeDamage(0.35f * enemy.maxHealth, false);
  EXPECT_EQ(All<ExplosiveProps>(world.scene()).size(), 1u);
  world.scene().Run(3);
  EXPECT_FLOAT_EQ(world.Health().currentHealth, 80.0f);
}

TEST(EnemyAttacks, ASummonerCallsMinionsUpToItsLimitAndCountsTheirDeaths) {
  World world;
  world.AddPlayer({4, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Summoner, EnemyBehavior::Summoner);
  p.attackRange = 10.0f;
  p.maxSummonCount = 2;
  p.summonCooldown = 1.0f;
  p.summonedEnemyTemplate = &world.enemyTemplate;
  p.summonVFX = &world.effectTemplate;
  EnemyAIController& summoner = world.Spawn(EnemyVariant::Zombie_Summoner, {0, 0, 0});
  // The count goes up when the call begins, about 1.5 s before the minion appears. A place is thus
  // taken while the minion is still on its way, which keeps the limit from being overrun.
  EXPECT_EQ(summoner.currentSummonCount, 1);
  EXPECT_TRUE(summoner.mainSummonVFX);
  EXPECT_EQ(summoner.activeSummonVFXList.size(), 1u);
  // The summoner is an enemy too, so it is subtracted from what the search finds.
  auto minions = [&] { return static_cast<int>(All<EnemyAIController>(world.scene()).size()) - 1; };
  world.scene().RunFor(1.45);
  EXPECT_EQ(minions(), 0);
  world.scene().RunFor(0.1);
  EXPECT_EQ(minions(), 1);
  EXPECT_TRUE(summoner.activeSummonVFXList.empty());
  EXPECT_FALSE(summoner.mainSummonVFX);
  // A cooldown of 1 s and a call of 1.5 s fit into this span, so the second minion has time to
  // arrive, and the count must then stand at the limit of 2.
  world.scene().RunFor(5.0);
  EXPECT_EQ(minions(), 2);
  EXPECT_EQ(summoner.currentSummonCount, 2);
  for (EnemyAIController* c : All<EnemyAIController>(world.scene())) {
    if (c == &summoner) continue;
    EXPECT_LE(Distance(c->startPosition, {0, 0, 0}), 6.0f + 0.01f);
    EXPECT_EQ(c->enemyType, EnemyType::Normal);
  }
  // A minion's death frees a place.
  for (EnemyAIController* c : All<EnemyAIController>(world.scene())) {
    if (c != &summoner) {
      // Only one minion may die here, hence the break: the checks below expect exactly one free
      // place.
      c->TakeDamage(1000.0f, false);
      break;
    }
  }
  // Read before the scene steps again, so the place is given back by the death itself and not by a
  // later update. The 3 s that follow cover another cooldown and call, 2.5 s together.
  EXPECT_EQ(summoner.currentSummonCount, 1);
  world.scene().RunFor(3.0);
  EXPECT_EQ(summoner.currentSummonCount, 2);
}

// A failed call must not hold a place, or the summoner would reach its limit with no minion alive.
// It still starts the cooldown, so the enemy does not try again in each frame.
TEST(EnemyAttacks, ASummonWithNoPlaceOnTheMeshIsNotCountedAndTheCooldownRuns) {
  World world(0.0f);  // no navigation surface at all
  world.AddPlayer({4, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Summoner, EnemyBehavior::Summoner);
  p.attackRange = 10.0f;
  p.summonCooldown = 2.0f;
  p.summonedEnemyTemplate = &world.enemyTemplate;
  EnemyAIController& summoner = world.Spawn(EnemyVariant::Zombie_Summoner, {0, 0, 0});
  EXPECT_EQ(summoner.currentSummonCount, 0);
  EXPECT_FALSE(summoner.canSummon);
  world.scene().RunFor(1.9);
  EXPECT_FALSE(summoner.canSummon);
  world.scene().RunFor(0.2);
  // The one enemy found is the summoner itself: even after the 2 s cooldown no minion has come
  // into being.
  EXPECT_EQ(All<EnemyAIController>(world.scene()).size(), 1u);
}

// One trap lies 3 away and the other 15, on either side of the scream radius of 6. The character
// is 20 away, and the scream still starts at the spawn.
TEST(EnemyAttacks, AScreamDisablesTheTrapsAroundAndAnEliteCallsAMinion) {
  World world;
  world.AddPlayer({20, 0, 0});
  engine::GameObject& near = world.AddTrap({3, 0, 0}, "Near");
  engine::GameObject& far = world.AddTrap({15, 0, 0}, "Far");
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Screamer, EnemyBehavior::Screamer);
  p.screamRadius = 6.0f;
  p.trapDisableDuration = 2.0f;
  p.summonCooldown = 5.0f;
  p.summonedEnemyTemplate = &world.enemyTemplate;
  EnemyAIController& screamer = world.Spawn(EnemyVariant::Zombie_Screamer, {0, 0, 0}, EnemyType::Elite);
  EXPECT_FALSE(screamer.canScream);
  EXPECT_TRUE(screamer._IsStopped);
  world.scene().RunFor(0.55);
  auto* nearTrap = near.GetComponent<TrapController>();
  EXPECT_TRUE(nearTrap->isDisabled);
  EXPECT_FALSE(far.GetComponent<TrapController>()->isDisabled);
  EXPECT_EQ(All<EnemyAIController>(world.scene()).size(), 2u);  // one minion for an elite
  world.scene().RunFor(2.0);
  EXPECT_FALSE(nearTrap->isDisabled);
  EXPECT_FALSE(screamer.canScream);
  // This brings the clock to 0.55 + 2.0 + 3.6 = 6.15 s, past the 5 s cooldown. The trap was
  // working again at 2.55 s, so finding it disabled now can only be the effect of a second scream.
  world.scene().RunFor(3.6);
  EXPECT_TRUE(nearTrap->isDisabled);  // screamed again after the cooldown
}

TEST(EnemyAttacks, ABruteGuardsItsPost) {
  World world;
  world.AddPlayer({1.5f, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Brute, EnemyBehavior::Brute);
  p.attackRange = 2.0f;
  p.moveSpeed = 3.0f;
  EnemyAIController& brute = world.Spawn(EnemyVariant::Zombie_Brute, {0, 0, 0});
  EXPECT_FALSE(brute.canAttack);
  // The brute's post is the point where it was spawned. Both moves happen before the next step, so
  // it next decides with the character 20 away and itself 4 from its post, a walk of about 1.3 s
  // at speed 3.
  brute.transform().SetPosition({-4, 0, 0});  // knocked away from its post
  world.player->transform().SetPosition({20, 0, 0});
  ASSERT_TRUE(world.RunUntil([&] { return Distance(brute.transform().Position(), {0, 0, 0}) < 0.2f; }, 4.0));
  // The extra second shows that the brute stays at its post once it is back, and neither
  // overshoots it nor sets off after the character.
  world.scene().RunFor(1.0);
  EXPECT_LT(Distance(brute.transform().Position(), {0, 0, 0}), 0.2f);
}

TEST(EnemyAttacks, AnAcidSpitterBeyondItsDetectionClosesInAndSpitsInRange) {
  World world;
  world.AddPlayer({15, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Zombie_Acid, EnemyBehavior::AcidSpitter);
  p.moveSpeed = 2.0f;
  p.detectionRadius = 10.0f;
  p.attackRange = 10.0f;
  p.attackDamage = 4.0f;
  p.acidDuration = 3.0f;
  p.acidDamagePerSecond = 6.0f;
  p.projectileTemplate = &world.acidShotTemplate;
  p.acidPoolTemplate = &world.acidPoolTemplate;
  EnemyAIController& spitter = world.Spawn(EnemyVariant::Zombie_Acid, {-10, 0, 0});
  // 25 away, far beyond its detection: it comes on instead of standing there for ever.
  world.scene().RunFor(1.0);
  // One second at speed 2 would bring it from −10 to −8. The bound of −8.5 leaves some room for
  // getting up to speed.
  EXPECT_GT(spitter.transform().Position().x, -8.5f);
  EXPECT_TRUE(All<AcidProjectile>(world.scene()).empty());

  // Placed relative to where the spitter is now, since the distance it has walked is not exact. At
  // 6 away the character is inside 7, and a single step is enough for the shot to appear.
  world.player->transform().SetPosition(spitter.transform().Position() + glm::vec3(6, 0, 0));  // within 0.7 × 10
  world.scene().Step();
  auto shots = All<AcidProjectile>(world.scene());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_FLOAT_EQ(shots[0]->damage, 4.0f);
  EXPECT_FLOAT_EQ(shots[0]->acidDuration, 3.0f);
  EXPECT_FLOAT_EQ(shots[0]->damagePerSecond, 6.0f);
  EXPECT_EQ(shots[0]->acidPoolTemplate, &world.acidPoolTemplate);
  EXPECT_EQ(shots[0]->targetType, AcidTargetType::Player);
  EXPECT_GT(shots[0]->rb->Velocity().y, 2.9f);  // lifted
}

// One blow takes the boss past both thresholds, yet the phases must follow one after the other,
// each with its own change of 2 s. Damage grows by 1.2 each time, 20 to 24 to 28.8, and speed by
// 1.15, 2 to 2.3 to 2.645.
TEST(EnemyAttacks, ABossChangesOnePhaseAtATimeAndGrowsStronger) {
  World world(0.0f);
  world.AddPlayer({30, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Boss, EnemyBehavior::Boss);
  p.attackDamage = 10.0f;
  p.moveSpeed = 2.0f;
  p.attackRange = 3.0f;
  world.content.enemy.phaseTransitionFX = {nullptr, &world.effectTemplate, &world.effectTemplate};
  EnemyAIController& boss = world.Spawn(EnemyVariant::Boss, {0, 0, 0}, EnemyType::Boss);
  ASSERT_FLOAT_EQ(boss.maxHealth, 1000.0f);
  EXPECT_FLOAT_EQ(boss.attackDamage, 20.0f);
  boss.TakeDamage(800.0f, false);  // from full health to 20 %: 0.7 is passed, then 0.3
  world.scene().Step();
  EXPECT_EQ(boss.currentBossPhase, 1);
  EXPECT_TRUE(boss.isChangingPhase);
  EXPECT_FALSE(boss.canAttack);
  EXPECT_EQ(boss.animator->GetInteger("Phase"), 1);
  // Taken after the step in which the change began, so the measured time may be off by about one
  // frame of 1/60 s, which the tolerance of 0.02 covers.
  const double begin = world.scene().time().time;
  ASSERT_TRUE(world.RunUntil([&] { return !boss.isChangingPhase; }, 3.0));
  EXPECT_NEAR(world.scene().time().time - begin, 2.0, 0.02);
  // Health is already below the second threshold, but the next change may only begin on a step
  // after this one has ended.
  EXPECT_EQ(boss.currentBossPhase, 1);
  EXPECT_FLOAT_EQ(boss.attackDamage, 24.0f);
  EXPECT_NEAR(boss.baseSpeed, 2.3f, 1e-4f);
  world.scene().Step();
  EXPECT_EQ(boss.currentBossPhase, 2);
  ASSERT_TRUE(world.RunUntil([&] { return !boss.isChangingPhase; }, 3.0));
  EXPECT_NEAR(boss.attackDamage, 28.8f, 1e-3f);
  EXPECT_NEAR(boss.baseSpeed, 2.645f, 1e-3f);
  EXPECT_NEAR(boss.agent->speed, 2.645f, 1e-3f);
  world.scene().RunFor(1.0);
  EXPECT_EQ(boss.currentBossPhase, 2);  // the last phase
}

TEST(EnemyAttacks, AMeleeBossInItsLastPhaseSlamsTheCharacterAndTraps) {
  World world(0.0f);
  world.content.tuning.specialAttackChance = 1.0f;
  world.AddPlayer({30, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Boss, EnemyBehavior::Boss);
  p.attackDamage = 5.0f;
  p.attackRange = 2.5f;
  EnemyAIController& boss = world.Spawn(EnemyVariant::Boss, {0, 0, 0}, EnemyType::Boss, eDifficulty::Easy, 0);
  // Thresholds of 1.0 count as reached at full health, so the boss goes through both changes
  // without being hurt. The two changes of 2 s fit into the 4.5 s below.
  boss.phaseHealthThresholds = {1.0f, 1.0f};
  world.scene().RunFor(4.5);  // two phase changes
  ASSERT_EQ(boss.currentBossPhase, 2);
  ASSERT_TRUE(world.RunUntil([&] { return boss.canAttack && !boss.isChangingPhase; }, 5.0));
  // 1.5 × its damage to the character and 2 × to the trap, within 1.5 × attackRange.
  world.player->transform().SetPosition({2, 0, 0});
  // The trap is 3 away, beyond the attack range of 2.5 but within the slam's 1.5 × 2.5 = 3.75. A
  // slam that used the plain range would miss it.
  engine::GameObject& trap = world.AddTrap({0, 0, 3});
  world.scene().Run(2);
  // Uses the boss's present damage, which has grown with its phases, and not the 5 of the entry.
  // With a damage of 14, the character would lose 21 and the trap 28.
  EXPECT_FLOAT_EQ(world.Health().currentHealth, 100.0f - 1.5f * boss.attackDamage);
  EXPECT_FLOAT_EQ(trap.GetComponent<TrapHealth>()->currentHealth, 100.0f - 2.0f * boss.attackDamage);
  EXPECT_FALSE(boss.canAttack);
}

TEST(EnemyAttacks, AShootingBossInItsLastPhaseFiresBarrages) {
  World world(0.0f);
  world.content.tuning.barrageChance = 1.0f;
  world.content.enemy.bossStyle = EnemyBehavior::Shooting;
  world.AddPlayer({15, 0, 0});
  game::EnemyProperties& p = world.Behave(EnemyVariant::Boss, EnemyBehavior::Boss);
  p.attackDamage = 5.0f;
  p.attackRange = 20.0f;
  p.projectileTemplate = &world.bulletTemplate;
  EnemyAIController& boss = world.Spawn(EnemyVariant::Boss, {0, 0, 0}, EnemyType::Boss, eDifficulty::Easy, 0);
  boss.phaseHealthThresholds = {1.0f, 1.0f};
  world.scene().RunFor(4.1);
  ASSERT_EQ(boss.currentBossPhase, 2);
  ASSERT_TRUE(world.RunUntil([&] { return boss.canAttack && !boss.isChangingPhase; }, 5.0));
  // The boss may have fired while it waited, so those shots are cleared away. Otherwise they would
  // be counted among the five of the barrage.
  for (Projectile* shot : All<Projectile>(world.scene())) world.scene().Destroy(shot->gameObject());
  world.scene().Step();
  EXPECT_FALSE(boss.canAttack);
  // With the first shot at once and 0.1 s between them, the fifth leaves at about 0.4 s, just
  // inside this span.
  world.scene().RunFor(0.45);
  // Five shots 0.1 s apart, each with 0.6 of the boss's damage.
  auto shots = All<Projectile>(world.scene());
  EXPECT_EQ(shots.size(), 5u);
  for (Projectile* shot : shots) EXPECT_FLOAT_EQ(shot->damage, 0.6f * boss.attackDamage);
}
