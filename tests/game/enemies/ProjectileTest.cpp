/*
 * Fires shots, drops acid and sets off blasts in small worlds, then compares the health of what
 * stood in the way with its starting hundred points. A test places its targets, instantiates a
 * template, writes public fields on the new component and only then steps the scene, so the object
 * runs with the test's values from its first frame. Where an object may be destroyed during the
 * run, the test watches it through an engine::Ref, because a plain reference would dangle. Perks
 * are switched on through the world's store before the shot is fired.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "game/enemies/AcidPool.h"
#include "game/enemies/AcidProjectile.h"
#include "game/enemies/DamageArea.h"
#include "game/enemies/Projectile.h"
#include "game/train/TrainStates.h"
#include "game/traps/ExplosiveProps.h"
#include "tests/game/enemies/EnemyTestWorld.h"

using namespace game;
using enemytest::World;

namespace {

// An enemy shot is the one with neither projectile flag set, so Enemy has no field of its own on
// Projectile. The failure trace of the table test prints these as 0, 1 and 2.
enum class Shooter { Enemy, Player, Trap };

// Turns the bullet to face along its velocity and overwrites its damage and both shooter flags.
// The scene is not stepped here, so a caller can still set further fields, such as canPush or
// isHoming, before the shot first moves.
Projectile& Fire(World& world, glm::vec3 from, glm::vec3 velocity, Shooter shooter, float damage = 10.0f) {
  engine::GameObject& go =
      world.scene().Instantiate(world.bulletTemplate, from, engine::math::LookRotation(velocity, engine::math::kUp));
  go.GetComponent<engine::Rigidbody>()->SetVelocity(velocity);
  auto& p = *go.GetComponent<Projectile>();
  p.damage = damage;
  p.isPlayerProjectile = shooter == Shooter::Player;
  p.isTrapProjectile = shooter == Shooter::Trap;
  return p;
}

// The train's health loads from the train's sheet on its first frame; these worlds have no sheet,
// so it gets the same hundred points as the other targets.
TrainStates& AddTrainHealth(World& world, engine::GameObject& go) {
  auto& health = go.AddComponent<TrainStates>();
  // Runs the component's first frame, so the load is over before the health below is written. It
  // also moves the rest of the world on by a step.
  world.scene().Step();
  health.maxHealth = health.currentHealth = 100.0f;
  return health;
}

// A target of a tag: a trigger box with the health that tag's damage goes to.
engine::GameObject& Target(World& world, const std::string& tag, glm::vec3 at, int layer = engine::Layers::kDefault) {
  engine::GameObject& go = world.scene().CreateObject(tag + "Target");
  go.SetTag(tag);
  go.SetLayer(layer);
  go.transform().SetPosition(at);
  go.AddComponent<engine::BoxCollider>(glm::vec3(1.0f)).SetTrigger(true);
  // Tags are matched exactly. Others, such as Shield or Bullet, get no health component, and
  // HealthOf then reports them as unhurt.
  if (tag == "Train") AddTrainHealth(world, go);
  if (tag == "Trap") go.AddComponent<TrapHealth>();
  if (tag == "Player") go.AddComponent<PlayerStates>();
  return go;
}

// Reads whichever health component the object carries. The fallback equals the starting health, so
// a target without one compares as undamaged.
float HealthOf(engine::GameObject& go) {
  if (auto* t = go.GetComponent<TrainStates>()) return t->currentHealth;
  if (auto* t = go.GetComponent<TrapHealth>()) return t->currentHealth;
  if (auto* t = go.GetComponent<PlayerStates>()) return t->currentHealth;
  return 100.0f;
}

}  // namespace

// Who reacts to what: enemy shots hurt the character's side and stop at shields; the
// character's and the traps' shots ignore it and fly on.
TEST(Projectiles, EachShooterReactsOnlyToTheTagsItHurts) {
  struct Row {
    const char* tag;
    Shooter shooter;
    // Kept apart from destroyed because a shot can stop without hurting: a Shield ends an enemy
    // shot and an Explosive a player's shot, and neither shows a loss of health.
    bool damaged;
    bool destroyed;
  };
  const Row rows[] = {
      {"Player", Shooter::Enemy, true, true},    {"Train", Shooter::Enemy, true, true},
      {"Trap", Shooter::Enemy, true, true},      {"Shield", Shooter::Enemy, false, true},
      {"Player", Shooter::Player, false, false}, {"Train", Shooter::Player, false, false},
      {"Trap", Shooter::Player, false, false},   {"Shield", Shooter::Player, false, false},
      {"Trap", Shooter::Trap, false, false},     {"Untagged", Shooter::Enemy, false, false},
      {"Bullet", Shooter::Enemy, false, false},  {"Explosive", Shooter::Player, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.tag) + " shooter " + std::to_string(static_cast<int>(row.shooter)));
    World world(0.0f);
    // The target comes before the shot because making a Train target steps the scene, which would
    // already move a bullet in flight.
    engine::GameObject& target = Target(world, row.tag, {0, 0, 3});
    engine::Ref<engine::GameObject> shot = &Fire(world, {0, 0, 0}, {0, 0, 20}, row.shooter).gameObject();
    // At 20 units per second the shot covers 5 units in 0.25 s, enough to meet a target centred 3
    // units away.
    world.scene().RunFor(0.25);
    EXPECT_EQ(HealthOf(target) < 100.0f, row.damaged);
    if (row.damaged) {
      EXPECT_FLOAT_EQ(HealthOf(target), 90.0f);
    }
    // The Ref turns false once its object is destroyed, which tells whether the shot stopped or
    // flew on.
    EXPECT_EQ(!shot, row.destroyed);
  }
}

TEST(Projectiles, AnEnemyShotHurtsAnotherEnemyAndPassesItsDamageOverTimeToTheCharacter) {
  World world(0.0f);
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 4});
  Fire(world, {0, 1, 0}, {0, 0, 20}, Shooter::Enemy, 12.0f);
  world.scene().RunFor(0.3);
  EXPECT_FLOAT_EQ(enemy.currentHealth, 88.0f);

  world.AddPlayer({4, 0, 0});
  Projectile& shot = Fire(world, {0, 0.5f, 0}, {20, 0, 0}, Shooter::Enemy, 5.0f);
  shot.applyContinuousDamage = true;
  // This is the amount of one tick, not of the whole effect: 1 s at intervals of 0.25 s gives four
  // ticks, so 4 points on top of the hit of 5.
  shot.continuousDamage = 1.0f;
  shot.continuousDamageDuration = 1.0f;
  shot.continuousDamageInterval = 0.25f;
  world.scene().RunFor(0.3);
  EXPECT_LT(world.Health().currentHealth, 95.0f);  // the hit and the first tick
  // Runs well past the effect's duration, so a fifth tick would show as 90.
  world.scene().RunFor(1.5);
  EXPECT_FLOAT_EQ(world.Health().currentHealth, 91.0f);  // 5 + four ticks of 1
}

TEST(Projectiles, APiercingBulletDamagesEveryEnemyOnItsWayOnce) {
  World world(0.0f);
  world.services.store.SetInt("PerkUsage_PiercingBullet", 1);
  EnemyAIController& a = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 3});
  EnemyAIController& b = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 6});
  EnemyAIController& c = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 9});
  Projectile& shot = Fire(world, {0, 1, 0}, {0, 0, 15}, Shooter::Player, 10.0f);
  engine::Ref<engine::GameObject> handle = &shot.gameObject();
  // 15 units per second for 0.9 s is 13.5 units, past the last enemy at 9.
  world.scene().RunFor(0.9);
  for (EnemyAIController* e : {&a, &b, &c}) EXPECT_FLOAT_EQ(e->currentHealth, 90.0f);
  // Ends the test if the bullet is gone, since shot is a plain reference and its fields could not
  // be read any more.
  ASSERT_TRUE(handle);
  EXPECT_TRUE(shot.canPassThrough);
  EXPECT_FALSE(shot.useGravity);
  EXPECT_EQ(shot.hitEnemies.size(), 3u);
}

TEST(Projectiles, ABouncingBulletBouncesUpToItsLimitThenStopsAtTheNextEnemy) {
  World world(0.0f);
  world.content.enemy.colliderRadius = 0.8f;
  world.services.store.SetInt("PerkUsage_BouncingBullet", 1);
  std::vector<EnemyAIController*> enemies;
  for (int i = 0; i < 6; ++i) enemies.push_back(&world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 3.0f + 4.0f * i}));
  Projectile& shot = Fire(world, {0, 1, 0}, {0, 0, 20}, Shooter::Player, 10.0f);
  shot.bounceSpeed = 25.0f;
  engine::Ref<engine::GameObject> handle = &shot.gameObject();
  // The limit is read after one step, when the shot has had its first frame, and copied, because
  // the shot no longer exists when the hits are counted. Either 2 or 3 is accepted.
  const int limit = [&] {
    world.scene().Step();
    return shot.maxBounces;
  }();
  ASSERT_GE(limit, 2);
  ASSERT_LE(limit, 3);
  world.scene().RunFor(3.0);
  int hit = 0;
  for (EnemyAIController* e : enemies) {
    // A value of 80 would mean that a bounce came back to an enemy already hit.
    EXPECT_TRUE(e->currentHealth == 100.0f || e->currentHealth == 90.0f);
    if (e->currentHealth < 100.0f) ++hit;
  }
  // The first hit comes before the first bounce. With a limit of 2 that makes three hits: hit and
  // bounce, hit and bounce, hit and stop. A limit of 3 makes four, so some of the six enemies stay
  // unhurt either way.
  EXPECT_EQ(hit, limit + 1);
  EXPECT_FALSE(handle);
}

TEST(Projectiles, ABouncingBulletWithNoEnemyNearFliesOn) {
  World world(0.0f);
  world.services.store.SetInt("PerkUsage_BouncingBullet", 1);
  EnemyAIController& lone = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 3});
  world.Spawn(EnemyVariant::Zombie_Basic, {40, 0, 3});  // beyond 20 units
  Projectile& shot = Fire(world, {0, 1, 0}, {0, 0, 20}, Shooter::Player);
  engine::Ref<engine::GameObject> handle = &shot.gameObject();
  world.scene().RunFor(0.5);
  EXPECT_FLOAT_EQ(lone.currentHealth, 90.0f);
  // A hit with nobody in reach does not count as a bounce, and it does not use up the bullet
  // either.
  EXPECT_EQ(shot.bounceCount, 0);
  EXPECT_TRUE(handle);
}

TEST(Projectiles, AFirstBulletDoublesOnlyAgainstAnEnemyAtFullHealth) {
  World world(0.0f);
  world.services.store.SetInt("PerkUsage_FirstBullet", 1);
  EnemyAIController& fresh = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, 3});
  EnemyAIController& hurt = world.Spawn(EnemyVariant::Zombie_Basic, {5, 0, 3});
  // One point is enough to lose the bonus: this enemy ends at 100 - 1 - 10 = 89, while the one at
  // full health takes 2 x 10 and ends at 80.
  hurt.TakeDamage(1.0f, false);
  Fire(world, {0, 1, 0}, {0, 0, 20}, Shooter::Player, 10.0f);
  Fire(world, {5, 1, 0}, {0, 0, 20}, Shooter::Player, 10.0f);
  world.scene().RunFor(0.3);
  EXPECT_FLOAT_EQ(fresh.currentHealth, 80.0f);
  EXPECT_FLOAT_EQ(hurt.currentHealth, 89.0f);
}

TEST(Projectiles, APushingShotPushesTheEnemyAwayFromTheCharacterAndATrapShotShowsItsLoot) {
  World world(0.0f);
  world.AddPlayer({0, 0, 0});
  EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {3, 0, 0});
  auto* loot = enemy.gameObject().GetComponent<EnemyResourcesManager>();
  // Hidden first, so that isUIVisible below can only have been set again during the run.
  loot->HideUI();
  Projectile& shot = Fire(world, {0, 1, 0}, {20, 0, 0}, Shooter::Trap, 1.0f);
  shot.canPush = true;
  shot.pushForce = 4.0f;
  world.scene().RunFor(0.2);
  EXPECT_TRUE(loot->isUIVisible);
  EXPECT_TRUE(enemy.isPushed);
  // The character stands at x = 0 and the enemy at x = 3, so being pushed away from the character
  // means a larger x.
  EXPECT_GT(enemy.transform().Position().x, 3.0f);
}

TEST(Projectiles, AHomingShotTurnsTowardItsTarget) {
  World world(0.0f);
  world.AddPlayer({10, 0, 0});
  Projectile& shot = Fire(world, {0, 0, 0}, {0, 0, 10}, Shooter::Enemy);
  shot.isHoming = true;
  shot.homingTarget = world.player;
  shot.homingSpeed = 5.0f;
  shot.homingDuration = 2.0f;
  // In 0.5 s the shot travels 5 units, too short to reach the character 10 units away, so it still
  // exists when its velocity is read.
  world.scene().RunFor(0.5);
  const glm::vec3 v = shot.rb->Velocity();
  // Homing turns the velocity but keeps its length. At a speed of 10, an x part above 5 means a
  // turn of more than 30 degrees from the z axis.
  EXPECT_NEAR(engine::math::Magnitude(v), 10.0f, 0.01f);
  EXPECT_GT(v.x, 5.0f);
}

TEST(AcidShot, OnlyTheGroundOrItsTargetTypeIsAccepted) {
  World world;  // ground at y = 0
  engine::GameObject& train = world.scene().CreateObject("Train");
  train.SetTag("Train");
  train.SetLayer(engine::Layers::kTrain);
  train.transform().SetPosition({0, 1, 0});
  train.AddComponent<engine::BoxCollider>(glm::vec3(2.0f));
  auto& trainHealth = AddTrainHealth(world, train);

  auto drop = [&](glm::vec3 at, AcidTargetType type) -> AcidProjectile& {
    engine::GameObject& go = world.scene().Instantiate(world.acidShotTemplate, at, engine::math::kIdentity);
    auto& acid = *go.GetComponent<AcidProjectile>();
    acid.targetType = type;
    acid.damage = 7.0f;
    // Held by address, so the template must outlive the shot; here the world owns it.
    acid.acidPoolTemplate = &world.acidPoolTemplate;
    return acid;
  };
  // Aimed at the character: the train it lands on is not accepted.
  AcidProjectile& onTrain = drop({0, 4, 0}, AcidTargetType::Player);
  world.scene().RunFor(1.5);
  EXPECT_FLOAT_EQ(trainHealth.currentHealth, 100.0f);
  EXPECT_FALSE(onTrain.hasCollided);
  EXPECT_TRUE(world.scene().FindObjectsOfType<AcidPool>().empty());

  // The ground takes no damage but gets the pool.
  drop({6, 3, 0}, AcidTargetType::Player);
  world.scene().RunFor(1.5);
  auto pools = world.scene().FindObjectsOfType<AcidPool>();
  ASSERT_EQ(pools.size(), 1u);
  EXPECT_NEAR(pools[0]->transform().Position().y, 0.05f, 0.02f);
  EXPECT_NEAR(pools[0]->transform().Position().x, 6.0f, 0.2f);

  // Aimed at the train it is accepted there.
  world.scene().Destroy(onTrain.gameObject());
  AcidProjectile& onTarget = drop({0, 4, 0}, AcidTargetType::Train);
  // Waiting for the collision itself, not for a fixed time, stops the scene before the new pool's
  // second tick, so just one tick enters the sum below.
  ASSERT_TRUE(world.RunUntil([&] { return onTarget.hasCollided; }, 1.5));
  // The impact, and at once the first tick of the pool left on the ground below (half of 5).
  EXPECT_FLOAT_EQ(trainHealth.currentHealth, 100.0f - 7.0f - 2.5f);
  // One pool comes from this shot, the other from the earlier drop at x = 6.
  EXPECT_EQ(world.scene().FindObjectsOfType<AcidPool>().size(), 2u);
}

TEST(AcidPool, HurtsWhatStandsInItEveryHalfSecondForItsDuration) {
  World world(0.0f);
  world.AddPlayer({0, 0, 0});
  engine::GameObject& trap = world.AddTrap({1, 0, 0});
  engine::GameObject& go = world.scene().Instantiate(world.acidPoolTemplate, {0, 0, 0}, engine::math::kIdentity);
  auto& pool = *go.GetComponent<AcidPool>();
  pool.damagePerSecond = 5.0f;
  pool.duration = 2.0f;
  pool.targetType = AcidTargetType::Player;
  world.scene().Step();
  // A tick takes half of damagePerSecond, 2.5 points, and the first one falls in the pool's first
  // frame, not half a second later.
  EXPECT_FLOAT_EQ(world.Health().currentHealth, 97.5f);
  // Stops just short of the second tick at about 0.5 s; the further 0.1 s below passes it.
  world.scene().RunFor(0.45);
  EXPECT_FLOAT_EQ(world.Health().currentHealth, 97.5f);
  world.scene().RunFor(0.1);
  EXPECT_FLOAT_EQ(world.Health().currentHealth, 95.0f);
  world.scene().RunFor(3.0);
  EXPECT_FLOAT_EQ(world.Health().currentHealth, 90.0f);  // four ticks in two seconds
  EXPECT_FLOAT_EQ(trap.GetComponent<TrapHealth>()->currentHealth, 100.0f);  // not its target type
  EXPECT_LT(go.transform().LocalScale().x, 0.51f);  // faded and shrunk at the end
}

TEST(DamageArea, HurtsOnlyTheSideItTargets) {
  struct Row {
    EnemyTargetPriority target;
    bool enemiesHurt;
    // Stands for the character, the train and the near trap together. Random has the same outcome
    // as Player here: it hurts these and spares the enemy.
    bool othersHurt;
  };
  for (const Row& row : {Row{EnemyTargetPriority::Enemies, true, false}, Row{EnemyTargetPriority::Player, false, true},
                         Row{EnemyTargetPriority::Random, false, true}}) {
    SCOPED_TRACE(static_cast<int>(row.target));
    World world(0.0f);
    world.AddPlayer({1, 0, 0});
    engine::GameObject& train = Target(world, "Train", {-1, 0, 0}, engine::Layers::kTrain);
    engine::GameObject& trap = world.AddTrap({0, 0, 1});
    EnemyAIController& enemy = world.Spawn(EnemyVariant::Zombie_Basic, {0, 0, -1});
    // Carries a tag that the blast hurts in the last two rows, but stands 20 units off, so there
    // only the distance spares it.
    engine::GameObject& far = Target(world, "Trap", {20, 0, 0}, engine::Layers::kTrap);

    engine::GameObject& go = world.scene().Instantiate(world.blastTemplate, {0, 0, 0}, engine::math::kIdentity);
    go.transform().SetLocalScale(glm::vec3(6.0f));
    auto& area = *go.GetComponent<game::DamageArea>();
    area.damage = 20.0f;
    area.pushForce = 5;
    area.targetType = row.target;
    engine::Ref<engine::GameObject> handle = &go;
    world.scene().Step();
    // The radius is half the object's scale of 6, which is why the scale is set before the first
    // step.
    EXPECT_FLOAT_EQ(area.radius, 3.0f);
    EXPECT_EQ(enemy.currentHealth < 100.0f, row.enemiesHurt);
    EXPECT_EQ(enemy.isPushed, row.enemiesHurt);
    EXPECT_EQ(world.Health().currentHealth < 100.0f, row.othersHurt);
    EXPECT_EQ(world.player->GetComponent<PlayerController>()->isPushed, row.othersHurt);
    EXPECT_EQ(HealthOf(train) < 100.0f, row.othersHurt);
    EXPECT_EQ(HealthOf(trap) < 100.0f, row.othersHurt);
    EXPECT_FLOAT_EQ(HealthOf(far), 100.0f);
    EXPECT_EQ(area.triggered, true);
    // The damage is done within the first step, but the object stays a little longer; after this
    // run it is gone.
    world.scene().RunFor(0.6);
    EXPECT_FALSE(handle);
  }
}

TEST(DamageArea, SparesACharacterThatTakesNoDamageAndSetsOffExplosives) {
  World world(0.0f);
  world.AddPlayer({1, 0, 0});
  world.Health().currentMode = PlayerStates::PlayerMode::Passive;
  engine::GameObject& barrel = world.scene().CreateObject("Barrel");
  barrel.SetTag("Explosive");
  // 2 units from the blast's centre, inside its radius of 3.
  barrel.transform().SetPosition({0, 0, 2});
  barrel.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
  auto& explosive = barrel.AddComponent<ExplosiveProps>();
  explosive.m_propsType = eExplosiveProps::Barrel;
  explosive.damageAreaTemplate = &world.blastTemplate;
  explosive.m_ExplosionSize = 4;
  int explosions = 0;
  engine::Subscription s = explosive.OnExplode.Subscribe([&] { ++explosions; });

  engine::GameObject& go = world.scene().Instantiate(world.blastTemplate, {0, 0, 0}, engine::math::kIdentity);
  go.transform().SetLocalScale(glm::vec3(6.0f));
  go.GetComponent<game::DamageArea>()->damage = 30.0f;
  world.scene().Step();
  EXPECT_EQ(explosions, 1);
  EXPECT_FLOAT_EQ(world.Health().currentHealth, 100.0f);
  // Passive mode keeps off the push as well as the damage.
  EXPECT_FALSE(world.player->GetComponent<PlayerController>()->isPushed);
  EXPECT_EQ(world.scene().FindObjectsOfType<game::DamageArea>().size(), 2u);  // the chained blast
}
