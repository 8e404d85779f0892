/*
 * Runs the character's weapon handling in a stepped scene and checks stats, magazine, reloading,
 * targeting, projectiles, switching and pickups. A test usually edits the sheets first, calls
 * Spawn, adds enemies and then lets frames pass, reading the result from the manager's fields, the
 * projectiles in the scene or the manager's events. Those events are static and not tied to one
 * character, so a test subscribes for its own length. The pickup tests add a room and a trigger
 * that the character walks into.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/enemies/Projectile.h"
#include "game/player/PlayerBullet.h"
#include "game/player/WeaponSelectionObject.h"
#include "game/rooms/RoomData.h"
#include "game/rooms/RoomManager.h"
#include "tests/game/player/PlayerTestWorld.h"

using game::eWeapon;
using game::Projectile;
using game::WeaponPropertyType;
using game::WeaponsManager;
using playertest::Assets;

namespace {

// The character with a gun and a shotgun model; the gun's sheet: damage 30, rate 2, range 10,
// reload 1.5. Each test adds enemies.
class Weapons : public playertest::PlayerWorld {
 protected:
  engine::ObjectTemplate shot{"Shot", [](engine::GameObject& root) {
                                root.SetTag("Bullet");
                                // Without gravity a projectile keeps its launch velocity, which
                                // one test compares to within 0.001.
                                root.AddComponent<engine::Rigidbody>().SetUseGravity(false);
                                root.AddComponent<engine::SphereCollider>(0.1f).SetTrigger(true);
                                root.AddComponent<Projectile>();
                              }};
  // An empty object will do, because only the template's address is compared.
  engine::ObjectTemplate hitFx{"HitFx", [](engine::GameObject&) {}};

  // Fills in the settings and sheets only; the character doesn't exist until Spawn, so a test can
  // still change any of this. The gun model comes first and the shotgun second, and the switching
  // test relies on those indices.
  void SetUp() override {
    AddGround();
    game::PlayerSceneSettings::WeaponModel gunModel;
    gunModel.weaponType = eWeapon::Gun;
    gunModel.muzzlePosition = {0.3f, 1.1f, 0.8f};
    game::PlayerSceneSettings::WeaponModel shotgunModel = gunModel;
    shotgunModel.weaponType = eWeapon::Shotgun;
    settings.weapons.models = {gunModel, shotgunModel};
    // Bullets coming back on their own would upset the ammunition counts, so the one test about
    // refilling turns this on for itself.
    settings.weapons.enableBulletRegeneration = false;
    assets.gun.weaponData.projectile = &shot;
    assets.shotgun.weaponData.projectile = &shot;
  }

  void Spawn() {
    SpawnPlayer();
    // One frame runs before the test goes on, so the character has been through an update before
    // enemies appear or values are read.
    scene.Step();
  }

  // Counts the projectiles alive now, not the shots fired: one that has hit is gone from the list.
  std::vector<Projectile*> Shots() const { return scene.FindObjectsOfType<Projectile>(); }

  // Steps until `count` projectiles exist in all or `seconds` have passed; the time it took.
  double RunUntilShots(std::size_t count, double seconds) {
    const double start = scene.time().time;
    // Counts 60 steps to the second, so a limit of 1.0 allows 60 steps. Callers that need a shot
    // check that the returned time is below the limit, which tells a shot from a timeout.
    for (int i = 0; i < static_cast<int>(seconds * 60) && Shots().size() < count; ++i) scene.Step();
    return scene.time().time - start;
  }

  // The resources component carries the loot panel whose visibility the targeting test reads.
  engine::GameObject& Enemy(glm::vec3 at, const std::string& name = "Enemy") {
    engine::GameObject& e = AddEnemy(at, name);
    e.AddComponent<game::EnemyResourcesManager>();
    return e;
  }
};

TEST_F(Weapons, StatsLoadFromTheSelectedWeaponsSheet) {
  Assets::SetWeapon(assets.gun, WeaponPropertyType::Push, 3.0f);
  Assets::SetWeapon(assets.gun, WeaponPropertyType::PassiveDamage, 4.0f);
  Spawn();
  EXPECT_EQ(weapons->CurrentWeapon(), &assets.gun);
  EXPECT_FLOAT_EQ(weapons->damage, 30.0f);
  EXPECT_FLOAT_EQ(weapons->fireRate, 2.0f);
  EXPECT_FLOAT_EQ(weapons->attackRadius, 10.0f);
  EXPECT_FLOAT_EQ(weapons->enemyDetectionRadius, 10.0f);
  EXPECT_FLOAT_EQ(weapons->push, 3.0f);
  EXPECT_FLOAT_EQ(weapons->pasiveDamage, 4.0f);
  // 30 damage × 2 shots per second. The push of 3 and the passive damage of 4 set above don't
  // enter into it.
  EXPECT_FLOAT_EQ(weapons->LoadDPS(), 60.0f);
  // The shotgun isn't in hand, so this comes from its own sheet, which has the same 30 and 2.
  EXPECT_FLOAT_EQ(weapons->CalculateWeaponDPS(eWeapon::Shotgun), 60.0f);
  EXPECT_EQ(weapons->multipleTargets, 1);
  EXPECT_EQ(weapons->CurrentBullets(), 5);
}

TEST_F(Weapons, AWeaponLevelledToTheTopDealsTenPercentMore) {
  assets.gun.weaponData.canUpgradeDamage = true;
  assets.gun.weaponData.canUpgradeReload = true;
  Spawn();
  const auto& sheet = assets.gun.weaponData.weaponUpgradeData;
  sheet.GetProperty(WeaponPropertyType::Damage)->SetCurrentLevel(10);
  EXPECT_FALSE(assets.gun.weaponData.IsProgressCompleted());
  // Only the stats the weapon may upgrade count. Damage and Reload each have nine steps from level
  // 1 to level 10, so Damage alone at the top makes 9 of 18.
  EXPECT_NEAR(assets.gun.weaponData.GetUpgradeProgress(), 9.0f / 18.0f, 1e-6f);
  sheet.GetProperty(WeaponPropertyType::Reload)->SetCurrentLevel(10);
  EXPECT_TRUE(assets.gun.weaponData.IsProgressCompleted());
  // The manager holds its own copy of the damage, so it has to load the weapon again before the
  // bonus shows: 30 × 1.1 = 33, and 33 × 2 = 66 per second.
  weapons->UpdateWeaponStates(assets.gun);
  EXPECT_FLOAT_EQ(weapons->damage, 33.0f);
  EXPECT_FLOAT_EQ(weapons->CalculateWeaponDPS(eWeapon::Gun), 66.0f);
}

// One way of splitting a shot of 30 damage over three targets: a single projectile each gives 30 /
// 3 = 10, a burst of five each gives 30 / 15 = 2.
struct SplitCase {
  bool burst;
  int projectilesPerTarget;
  float damagePerProjectile;
};

class DamageSplit : public Weapons, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(DamageSplit, AShotSplitsItsDamageAmongTargetsAndTheirProjectiles) {
  const SplitCase c = GetParam();
  assets.SetPlayer(game::PlayerPropertyType::PlayerMaxTargets, 3.0f);
  assets.gun.weaponData.hasBurst = c.burst;
  // Set in both cases, but without the burst each target still gets a single projectile.
  assets.gun.weaponData.projectileCount = 5;
  assets.gun.weaponData.burstOffest = 1;
  Spawn();
  // The outer two stand about 6.7 units away, so all three are inside the range of 10.
  for (float x : {-3.0f, 0.0f, 3.0f}) Enemy({x, 0, 6});
  RunUntilShots(1, 1.0);
  // One more frame gives the rest of the shot time to appear before it is counted; the next shot
  // is half a second off and can't mix in.
  scene.Step();
  const std::vector<Projectile*> shots = Shots();
  ASSERT_EQ(shots.size(), static_cast<std::size_t>(3 * c.projectilesPerTarget));
  float total = 0.0f;
  for (const Projectile* p : shots) {
    EXPECT_FLOAT_EQ(p->damage, c.damagePerProjectile);
    EXPECT_TRUE(p->isPlayerProjectile);
    total += p->damage;
  }
  EXPECT_FLOAT_EQ(total, 30.0f);
  EXPECT_EQ(weapons->CurrentBullets(), 4);  // one bullet per shot, whatever it splits into
}

INSTANTIATE_TEST_SUITE_P(Shots, DamageSplit, ::testing::Values(SplitCase{false, 1, 10.0f}, SplitCase{true, 5, 2.0f}));

TEST_F(Weapons, WithoutTargetsToEngageItNeverFires) {
  assets.SetPlayer(game::PlayerPropertyType::PlayerMaxTargets, 0.9f);  // truncates to 0
  Spawn();
  Enemy({0, 0, 5});
  scene.RunFor(2.0);
  EXPECT_EQ(weapons->multipleTargets, 0);
  // Noticing an enemy doesn't depend on the target limit: 5 units is inside the detection radius
  // of 10.
  EXPECT_TRUE(weapons->isEnemyDetected);
  EXPECT_TRUE(Shots().empty());
  EXPECT_EQ(weapons->CurrentBullets(), 5);
}

TEST_F(Weapons, AMagazineFiresAtTheRateThenReloadsAndFiresNothingMeanwhile) {
  Spawn();
  Enemy({0, 0, 6});
  std::vector<double> shotTimes;
  int reloads = 0;
  // Starts from the real count so that the first event already has something to compare with. A
  // reload raises the count and therefore adds no shot.
  int last = weapons->CurrentBullets();
  // A spent bullet is a shot (projectiles that hit are gone by the next frame).
  auto ammoSub = WeaponsManager::OnAmmoChanged.Subscribe([&](int current, int) {
    if (current < last) shotTimes.push_back(scene.time().time);
    last = current;
  });
  auto reloadSub = WeaponsManager::OnReloadStarted.Subscribe([&] { ++reloads; });
  // Long enough for one full cycle and no second reload: shots at about 0, 0.5, 1, 1.5 and 2 s, a
  // reload until 3.5 s, and the sixth shot at about 4 s.
  scene.RunFor(4.5);
  ASSERT_GE(shotTimes.size(), 6u);
  // Covers the four gaps between the first five shots; a rate of 2 per second makes each half a
  // second.
  for (std::size_t i = 1; i < 5; ++i) EXPECT_NEAR(shotTimes[i] - shotTimes[i - 1], 0.5, 0.02) << i;
  EXPECT_LT(shotTimes[0], 0.1);  // the first at once
  // After the fifth the magazine reloads for 1.5 s; the shot interval starts counting again
  // once it is full.
  EXPECT_NEAR(shotTimes[5] - shotTimes[4], 1.5 + 0.5, 0.05);
  EXPECT_EQ(reloads, 1);
}

TEST_F(Weapons, ReloadProgressIsShownAndCountsUp) {
  Spawn();
  auto* display = player->GetComponent<game::PlayerBullet>();
  Enemy({0, 0, 6});
  while (!weapons->IsReloading() && scene.time().time < 5.0) scene.Step();
  // The loop above also ends after five seconds, so this tells a reload from a timeout.
  ASSERT_TRUE(weapons->IsReloading());
  EXPECT_EQ(weapons->CurrentBullets(), 0);
  // Half of the 1.5 s reload, so the progress, the fill and the text all read 0.5.
  scene.RunFor(0.75);
  EXPECT_NEAR(weapons->ReloadProgress(), 0.5f, 0.02f);
  EXPECT_TRUE(display->reloadGroup->ActiveSelf());
  EXPECT_FALSE(display->bulletsGroup->ActiveSelf());
  EXPECT_NEAR(display->reloadFill->FillAmount(), 0.5f, 0.02f);
  EXPECT_EQ(display->reloadProgressText->GetText(), "0.5");
  // Now 1.55 s in, just past the end. Progress drops back to 0 then and doesn't rest at 1.
  scene.RunFor(0.8);
  EXPECT_FALSE(weapons->IsReloading());
  EXPECT_EQ(weapons->ReloadProgress(), 0.0f);
}

TEST_F(Weapons, APartlyEmptyMagazineRefillsOnItsOwn) {
  settings.weapons.enableBulletRegeneration = true;
  Spawn();
  auto* display = player->GetComponent<game::PlayerBullet>();
  // Set directly, as there is no enemy to fire at; with nothing being shot, every later change
  // comes from the refill.
  weapons->currentBullets = 3;
  scene.RunFor(0.5);
  EXPECT_EQ(weapons->CurrentBullets(), 3);
  EXPECT_NEAR(display->regenerationFill->FillAmount(), 0.5f, 0.03f);
  EXPECT_EQ(display->bulletsText->GetText(), "3");
  // 1.05 s in all: one bullet comes back per second, so the fourth has just arrived. Another
  // second brings the fifth.
  scene.RunFor(0.55);
  EXPECT_EQ(weapons->CurrentBullets(), 4);
  scene.RunFor(1.0);
  EXPECT_EQ(weapons->CurrentBullets(), 5);
  // A full magazine stops the timer at zero, yet the bar shows full and not empty.
  EXPECT_EQ(weapons->BulletRegeneratorTimer(), 0.0f);
  EXPECT_FLOAT_EQ(display->regenerationFill->FillAmount(), 1.0f);

  // Switched off, nothing comes back.
  weapons->ToggleBulletRegeneration();
  weapons->currentBullets = 2;
  // Two seconds would have brought two bullets back at the earlier pace.
  scene.RunFor(2.0);
  EXPECT_EQ(weapons->CurrentBullets(), 2);
}

TEST_F(Weapons, MagazineSizeAndRefillRateHaveFloors) {
  Spawn();
  // 5 − 10 stops at 1, and the loaded bullets are cut down to fit the smaller magazine.
  weapons->RemoveMaxBullets(10);
  EXPECT_EQ(weapons->MaxBullets(), 1);
  EXPECT_EQ(weapons->CurrentBullets(), 1);
  weapons->AddMaxBullets(3);
  EXPECT_EQ(weapons->MaxBullets(), 4);
  EXPECT_EQ(weapons->CurrentBullets(), 4);  // filled
  // The floor of 0.1 holds both when the rate is lowered step by step and when it is set outright.
  weapons->RemoveBulletRegenerationRate(5.0f);
  EXPECT_FLOAT_EQ(weapons->BulletRegenerationRate(), 0.1f);
  weapons->SetBulletRegenerationRate(0.0f);
  EXPECT_FLOAT_EQ(weapons->BulletRegenerationRate(), 0.1f);
  weapons->SetBulletsPerRegeneration(0);
  EXPECT_EQ(weapons->BulletsPerRegeneration(), 1);
  weapons->ForceReload();  // a full magazine needs none
  EXPECT_FALSE(weapons->IsReloading());
  // Two of four bullets are left, so this time the forced reload has something to do.
  weapons->currentBullets = 2;
  weapons->ForceReload();
  EXPECT_TRUE(weapons->IsReloading());
}

TEST_F(Weapons, PerksTakenBeforeTheManagerExistedCountOnce) {
  // Stored before the spawn, so the manager finds them when it starts: 5 + 2 bullets make 7, and
  // one faster reload takes the rate from 1 to 1.5.
  Assets::SetPerkUsage(game::PerkType::MoreBullets, 2);
  Assets::SetPerkUsage(game::PerkType::FastReload, 1);
  Spawn();
  EXPECT_EQ(weapons->MaxBullets(), 7);
  EXPECT_EQ(weapons->CurrentBullets(), 7);
  EXPECT_FLOAT_EQ(weapons->BulletRegenerationRate(), 1.5f);
  // Switching the character off and on runs its enabling again. If the perks were added each time,
  // the magazine would now hold 9.
  player->SetActive(false);
  player->SetActive(true);
  EXPECT_EQ(weapons->MaxBullets(), 7);
  EXPECT_FLOAT_EQ(weapons->BulletRegenerationRate(), 1.5f);
}

TEST_F(Weapons, TargetsAreTheNearestAndAreMarkedWhileEngaged) {
  assets.SetPlayer(game::PlayerPropertyType::PlayerMaxTargets, 2.0f);
  Spawn();
  // Created first but farthest away, so creation order alone would put it among the two targets.
  engine::GameObject& far = Enemy({0, 0, 8}, "Far");
  engine::GameObject& tieA = Enemy({4, 0, 0}, "TieA");
  engine::GameObject& tieB = Enemy({-4, 0, 0}, "TieB");
  // Lists the engaged enemies in the manager's order, checking on the way that each target is
  // paired with the controller on that same object.
  auto engagedControllers = [&] {
    std::vector<const engine::GameObject*> out;
    for (const auto& [target, enemy] : weapons->targetControllers) {
      EXPECT_EQ(&enemy->gameObject(), target.Get());
      out.push_back(target.Get());
    }
    return out;
  };
  auto loot = [](engine::GameObject& e) { return e.GetComponent<game::EnemyResourcesManager>(); };
  scene.Step();
  ASSERT_EQ(weapons->currentTargets.size(), 2u);
  EXPECT_EQ(weapons->currentTargets[0].Get(), &tieA);  // equal distances keep the query's order
  EXPECT_EQ(weapons->currentTargets[1].Get(), &tieB);
  EXPECT_EQ(engagedControllers(), (std::vector<const engine::GameObject*>{&tieA, &tieB}));
  // Homing follows the first of the current targets.
  ASSERT_NE(weapons->GetHomingTarget(), nullptr);
  EXPECT_EQ(&weapons->GetHomingTarget()->gameObject(), &tieA);

  // One dies: the next nearest is engaged after it; the dead one is simply dropped.
  scene.Destroy(tieA);
  // Two frames leave time both for the object to go and for the targets to be chosen again.
  scene.Step();
  scene.Step();
  ASSERT_EQ(weapons->currentTargets.size(), 2u);
  EXPECT_EQ(weapons->currentTargets[0].Get(), &tieB);
  EXPECT_EQ(weapons->currentTargets[1].Get(), &far);
  EXPECT_TRUE(loot(far)->isUIVisible);

  // Passive: every target is let go and its loot panel hidden.
  health->ActivatePassiveMode();
  // The targets are let go in the frame after the mode changes, not inside the call.
  scene.Step();
  EXPECT_TRUE(weapons->currentTargets.empty());
  EXPECT_TRUE(weapons->targetControllers.empty());
  EXPECT_FALSE(loot(tieB)->isUIVisible);
  EXPECT_FALSE(loot(far)->isUIVisible);
}

TEST_F(Weapons, NoShotWhileJumpingPassiveOrWithoutAProjectile) {
  Spawn();
  Enemy({0, 0, 5});
  controller->isTraversingLink = true;
  // Twice the half-second shot interval, so a shot would have come if nothing held it back. Each
  // obstacle is lifted just before the next is set, with no frame in between.
  scene.RunFor(1.0);
  EXPECT_TRUE(Shots().empty());
  controller->isTraversingLink = false;
  health->ActivatePassiveMode();
  scene.RunFor(1.0);
  EXPECT_TRUE(Shots().empty());
  health->ActivateActiveMode();
  assets.gun.weaponData.projectile = nullptr;
  scene.RunFor(1.0);
  EXPECT_TRUE(Shots().empty());
  EXPECT_EQ(weapons->CurrentBullets(), 5);  // a shot that cannot happen spends nothing
  assets.gun.weaponData.projectile = &shot;
  // The shot interval ran out long ago while firing was blocked, so the first shot comes at once;
  // 0.1 s is too short for a second.
  scene.RunFor(0.1);
  EXPECT_EQ(Shots().size(), 1u);
}

TEST_F(Weapons, ProjectilesCarryTheWeaponsSettings) {
  Assets::SetWeapon(assets.gun, WeaponPropertyType::Push, 4.0f);
  Assets::SetWeapon(assets.gun, WeaponPropertyType::PassiveDamage, 6.0f);
  game::WeaponData& data = assets.gun.weaponData;
  // Passive damage needs this permission as well as a value above zero; the next test leaves it
  // off.
  data.canUpgradePassiveDamage = true;
  data.projectileHoming = true;
  data.projectileHomingDuration = 1.5f;
  data.projectileHomingSpeed = 7.0f;
  data.enemyHitFx = &hitFx;
  // At 100 percent every shot is critical, which takes chance out of the test.
  settings.weapons.settings.criticalChance = 100.0f;
  Spawn();
  engine::GameObject& enemy = Enemy({0, 0, 6});
  ASSERT_LT(RunUntilShots(1, 1.0), 1.0);
  Projectile* p = Shots().front();
  EXPECT_TRUE(p->canPush);
  EXPECT_FLOAT_EQ(p->pushForce, 4.0f);
  EXPECT_TRUE(p->applyContinuousDamage);
  EXPECT_FLOAT_EQ(p->continuousDamage, 6.0f);
  // The duration isn't set in this test, so this is the value a projectile gets without one.
  EXPECT_FLOAT_EQ(p->continuousDamageDuration, 5.0f);
  EXPECT_TRUE(p->isHoming);
  EXPECT_EQ(p->homingTarget.Get(), &enemy);
  EXPECT_FLOAT_EQ(p->homingDuration, 1.5f);
  EXPECT_FLOAT_EQ(p->homingSpeed, 7.0f);
  EXPECT_EQ(p->impactParticle, &hitFx);
  EXPECT_TRUE(p->isCritical);
  // Aimed at the enemy's middle (one unit up) at the weapon's speed.
  const glm::vec3 muzzle = weapons->projectileSpawnPoint->transform().Position();
  // RunUntilShots stops at the first frame with a projectile, so the muzzle is read close to the
  // moment of firing. Only the direction depends on it; the length is the speed of 20 from the
  // sheet.
  const glm::vec3 expected = glm::normalize(glm::vec3(0, 1, 6) - muzzle) * 20.0f;
  playertest::ExpectNear(p->gameObject().GetComponent<engine::Rigidbody>()->Velocity(), expected, 1e-3f);
}

TEST_F(Weapons, PassiveDamageNeedsAWeaponThatAllowsIt) {
  Assets::SetWeapon(assets.gun, WeaponPropertyType::PassiveDamage, 6.0f);
  settings.weapons.settings.criticalChance = 0.0f;
  Spawn();
  Enemy({0, 0, 6});
  ASSERT_LT(RunUntilShots(1, 1.0), 1.0);
  const Projectile* p = Shots().front();
  EXPECT_FALSE(p->applyContinuousDamage);
  // The sheet's push is 0 here, and that alone turns pushing off.
  EXPECT_FALSE(p->canPush);
  EXPECT_FALSE(p->isHoming);
  EXPECT_FALSE(p->isCritical);
}

TEST_F(Weapons, StatChangesReloadWhatTheyName) {
  Spawn();
  Assets::SetWeapon(assets.gun, WeaponPropertyType::Damage, 50.0f);
  // The manager keeps its own copy of each stat, so the edited sheet counts only once the matching
  // change is announced.
  game::PlayerStates::TriggerStatChange(game::eStat::Damage);
  EXPECT_FLOAT_EQ(weapons->damage, 50.0f);
  assets.SetPlayer(game::PlayerPropertyType::PlayerMaxTargets, 3.0f);
  // Announces a different stat on purpose: the target limit has to stay at 1 until its own name
  // comes up.
  game::PlayerStates::TriggerStatChange(game::eStat::Health);
  EXPECT_EQ(weapons->multipleTargets, 1);
  game::PlayerStates::TriggerStatChange(game::eStat::MultipleTargets);
  EXPECT_EQ(weapons->multipleTargets, 3);
  Assets::SetWeapon(assets.gun, WeaponPropertyType::Range, 14.0f);
  game::PlayerStates::TriggerStatChange(game::eStat::Radius);
  EXPECT_FLOAT_EQ(weapons->attackRadius, 14.0f);
  // The radius is kept in the character's states too, and both copies have to change together.
  EXPECT_FLOAT_EQ(health->currentAttackRadius, 14.0f);
}

TEST_F(Weapons, SwitchingShowsThatModelSavesTheChoiceAndRefillsTheMagazine) {
  Spawn();
  weapons->currentBullets = 1;
  weapons->SwitchToWeapon(eWeapon::Shotgun);
  EXPECT_EQ(weapons->CurrentWeapon(), &assets.shotgun);
  EXPECT_EQ(game::GameData::CurrentWeapon(), eWeapon::Shotgun);
  EXPECT_EQ(weapons->CurrentBullets(), 5);
  // Indices follow the order of the models in SetUp, gun first.
  EXPECT_FALSE(weapons->availableWeaponsObjects[0].weaponObject->ActiveSelf());
  EXPECT_TRUE(weapons->availableWeaponsObjects[1].weaponObject->ActiveSelf());
  EXPECT_EQ(weapons->projectileSpawnPoint.Get(), weapons->availableWeaponsObjects[1].projectileSpawnPos.Get());

  // A kind the game has no weapon for changes nothing.
  weapons->availableWeapons = {&assets.gun};
  // The shotgun is already in hand, so this call leaves it there. The gun is then taken up, the
  // list is emptied, and the last request finds no shotgun and leaves the gun in place.
  weapons->SwitchToWeapon(eWeapon::Shotgun);
  weapons->SwitchToWeapon(eWeapon::Gun);
  weapons->availableWeapons.pop_back();
  weapons->SwitchToWeapon(eWeapon::Shotgun);
  EXPECT_EQ(weapons->CurrentWeapon(), &assets.gun);
}

TEST_F(Weapons, AWeaponTakenUpInPlayFiresWithItsOwnNumbersAtOnce) {
  // All three numbers differ from the gun's 30, 2 and 10, so a value left over from the gun would
  // show.
  Assets::SetWeapon(assets.shotgun, WeaponPropertyType::Damage, 50.0f);
  Assets::SetWeapon(assets.shotgun, WeaponPropertyType::Firerate, 0.8f);
  Assets::SetWeapon(assets.shotgun, WeaponPropertyType::Range, 6.0f);
  Spawn();
  ASSERT_FLOAT_EQ(weapons->fireRate, 2.0f);
  weapons->SwitchToWeapon(eWeapon::Shotgun);
  // No frame runs after the switch, so the numbers have to be loaded within the call itself.
  EXPECT_FLOAT_EQ(weapons->damage, 50.0f);
  EXPECT_FLOAT_EQ(weapons->fireRate, 0.8f);
  EXPECT_FLOAT_EQ(weapons->attackRadius, 6.0f);
  EXPECT_FLOAT_EQ(health->currentAttackRadius, 6.0f);
}

// Adds a room and a shotgun pickup costing 500 coins, placed three units ahead of the character. A
// test settles coins and ownership first, then calls Spawn, PlacePickup and WalkIn.
class Pickup : public Weapons {
 protected:
  game::RoomManager* rooms = nullptr;
  game::RoomData armory;  // the room the pickup stands in
  engine::GameObject* pickup = nullptr;

  void SetUp() override {
    // The base set-up has to run too, or there would be no ground and no weapon models.
    Weapons::SetUp();
    assets.shotgun.weaponData.requiredResources = {{game::ResourceType::Coins, 500}};
    rooms = &scene.CreateObject("RoomManager").AddComponent<game::RoomManager>();
    armory.roomId = "armory_test";
    // The manager is given the address of the fixture's own room, so the room has to last as long
    // as the manager uses it.
    rooms->currentRoomData = &armory;
  }
  void PlacePickup() {
    pickup = &scene.CreateObject("Pickup");
    pickup->transform().SetPosition({0, 0, 3});
    pickup->AddComponent<engine::BoxCollider>(glm::vec3(2, 2, 2)).SetTrigger(true);
    pickup->AddComponent<game::WeaponSelectionObject>().weapon = eWeapon::Shotgun;
  }
  // Walks forward until the pickup switches itself off, which shows that it was taken. The box
  // begins about two units ahead, or 0.4 s at a speed of 5, so the limit of 120 frames is ample.
  void WalkIn() {
    Stick(0.0f, 1.0f);
    for (int i = 0; i < 120 && pickup->ActiveSelf(); ++i) scene.Step();
    Stick(0.0f, 0.0f);
  }
};

TEST_F(Pickup, WithoutThePriceTheWeaponIsStillTakenAndTheRoomCompletes) {
  Spawn();
  PlacePickup();
  WalkIn();
  EXPECT_FALSE(pickup->ActiveSelf());
  EXPECT_EQ(weapons->CurrentWeapon(), &assets.shotgun);
  // No coins were added, so the shotgun is in hand but still not owned.
  EXPECT_FALSE(assets.shotgun.weaponData.isUnlocked());
  EXPECT_TRUE(rooms->roomCompleted);
}

TEST_F(Pickup, WithThePriceTheWeaponIsBoughtOnce) {
  assets.resources.AddResources(game::ResourceType::Coins, 700.0f);
  int unlocked = 0;
  auto sub = WeaponsManager::OnWeaponUnlocked.Subscribe([&](eWeapon) { ++unlocked; });
  Spawn();
  PlacePickup();
  WalkIn();
  EXPECT_TRUE(assets.shotgun.weaponData.isUnlocked());
  // 700 − 500: the price is taken a single time.
  EXPECT_FLOAT_EQ(assets.resources.AvailableAmount(game::ResourceType::Coins), 200.0f);
  EXPECT_EQ(unlocked, 1);
  EXPECT_EQ(weapons->CurrentWeapon(), &assets.shotgun);
}

TEST_F(Pickup, AWeaponAlreadyOwnedIsNotPaidForAgain) {
  // Owned before the character appears, so walking in equips it with no payment and no unlock
  // event.
  assets.shotgun.weaponData.setUnlocked(true);
  assets.resources.AddResources(game::ResourceType::Coins, 700.0f);
  int unlocked = 0;
  auto sub = WeaponsManager::OnWeaponUnlocked.Subscribe([&](eWeapon) { ++unlocked; });
  Spawn();
  PlacePickup();
  WalkIn();
  EXPECT_FLOAT_EQ(assets.resources.AvailableAmount(game::ResourceType::Coins), 700.0f);
  EXPECT_EQ(unlocked, 0);
  EXPECT_EQ(weapons->CurrentWeapon(), &assets.shotgun);
  EXPECT_TRUE(rooms->roomCompleted);
}

TEST_F(Pickup, OnlyTheCharacterTakesIt) {
  Spawn();
  PlacePickup();
  engine::GameObject& other = scene.CreateObject("Crate");
  // Stands right inside the trigger while the character stays at the origin, so any reaction would
  // come from the crate.
  other.transform().SetPosition({0, 0, 3});
  other.AddComponent<engine::SphereCollider>(0.5f);
  scene.RunFor(0.2);
  EXPECT_TRUE(pickup->ActiveSelf());
  EXPECT_FALSE(rooms->roomCompleted);
}

}  // namespace
