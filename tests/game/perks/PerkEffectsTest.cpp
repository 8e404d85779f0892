/*
 * Checks what perks do to the player, the weapons, the traps and the train, and what is left after
 * they are removed. Perks go through the perk manager, which gives the effect and moves the usage
 * count together, while the tests read the results from the managers that own each value. The main
 * test is a table: every row reads its numbers before, during and after the perk and compares the
 * differences. The other tests cover perks past their limit, removal without a count, upgrades
 * that stay, and a trap riding on its wagon.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/event/Subscription.h"
#include "game/perks/PerkManager.h"
#include "game/player/PlayerStates.h"
#include "game/player/WeaponsManager.h"
#include "game/progression/PlayerData.h"
#include "game/progression/Weapon.h"
#include "game/train/TrainController.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapManager.h"
#include "game/traps/TrapUnitAssigner.h"
#include "tests/game/perks/PerkGame.h"

using game::eStat;
using game::PerkType;
using game::PlayerPropertyType;
using game::TrapType;
using game::WeaponPropertyType;

namespace {

int PlayerLevel(PlayerPropertyType stat) { return game::DataManager::GetPlayerData()->GetPropertyCurrentLevel(stat); }

// The level of that stat summed over every weapon: a perk for all weapons moves it by their count.
int WeaponsLevel(WeaponPropertyType stat) {
  // One level on each weapon moves the sum by the number of weapons. With 3 weapons, a perk that
  // gives a single level to all of them adds 3.
  int sum = 0;
  for (const game::Weapon* w : game::DataManager::GetWeapons())
    sum += w->weaponData.weaponUpgradeData.GetPropertyCurrentLevel(stat);
  return sum;
}

int Weapons() { return static_cast<int>(game::DataManager::GetWeapons().size()); }

game::TrapManager& Traps() { return *game::TrapManager::Instance(); }

// Traps of the type that stand on a wagon.
int Mounted(TrapType type) {
  // A trap counts only if it is switched on, has an assigner, and that assigner has been given a
  // wagon. An inactive trap that still holds a wagon is left out.
  int n = 0;
  for (game::TrapController* trap : Traps().GetTrapsOfType(type)) {
    const auto* assigner = trap->gameObject().GetComponent<game::TrapUnitAssigner>();
    // The conditional covers the whole chain of tests, and the assigner is checked for null before
    // it is used.
    n += trap->gameObject().ActiveSelf() && assigner && assigner->AssignedCargoUnit() ? 1 : 0;
  }
  return n;
}

// One perk: what it changes (several numbers), by how much when taken and after it is removed
// again (both against the values before), and the stat changes it announces when taken.
struct Row {
  PerkType perk;
  // Called three times per row, and it must return as many numbers in the same order each time.
  std::function<std::vector<float>()> read;
  std::vector<float> taken;
  // Must be as long as taken, since one index runs over both. Zero means fully undone; any other
  // value is what the perk leaves behind.
  std::vector<float> removed;
  // Order and repeats matter. An empty list means that taking the perk must announce nothing.
  std::vector<eStat> events;
};

}  // namespace

TEST(PerkEffects, EachPerkChangesWhatItNamesAndRemovingItUndoesExactlyThat) {
  perktest::PerkGame game;
  game::PlayerStates& character = *game::PlayerStates::Instance();
  game::WeaponsManager& weapons = *game::WeaponsManager::Instance();
  game::TrainController& train = *game::TrainController::Instance();
  const float w = static_cast<float>(Weapons());
  using P = PlayerPropertyType;
  using W = WeaponPropertyType;
  // The stat is captured by value because the returned reader is called long after this helper has
  // finished.
  auto player = [](P stat) { return [stat] { return std::vector<float>{static_cast<float>(PlayerLevel(stat))}; }; };
  auto weapon = [](W stat) { return [stat] { return std::vector<float>{static_cast<float>(WeaponsLevel(stat))}; }; };
  // Two numbers per trap type, active and mounted, so a trap that is switched on without getting a
  // wagon shows up as a difference.
  auto traps = [](TrapType type) {
    return [type] {
      return std::vector<float>{static_cast<float>(Traps().GetActiveTrapCount(type)),
                                static_cast<float>(Mounted(type))};
    };
  };
  // The total also takes in traps that are switched off, which is how many the spike perk is
  // expected to bring out.
  const float spikes = static_cast<float>(Traps().GetTotalTrapCount(TrapType::SpikeTrap));
  // With a single spike trap, switching on all of them would look the same as switching on one.
  ASSERT_GT(spikes, 1.0f);

  // All rows run in order in one game, so each must leave it fit for the next. Differences are
  // taken against the row's own start, which keeps a leftover such as the healed health from
  // disturbing later rows. The expected values are worked out here, before any perk is applied.
  const std::vector<Row> rows = {
      {PerkType::BetterShoes, player(P::PlayerSpeed), {1}, {0}, {eStat::Speed}},
      {PerkType::BetterGun, weapon(W::Firerate), {w}, {0}, {eStat::Damage}},
      {PerkType::PlayerLife, player(P::PlayerHealth), {1}, {0}, {eStat::Health}},
      {PerkType::PlayerArmor, player(P::PlayerShield), {1}, {0}, {eStat::Shield}},
      {PerkType::WeaponDamage, weapon(W::Damage), {w}, {0}, {eStat::Damage}},
      {PerkType::WeaponRange, weapon(W::Range), {w}, {0}, {eStat::Radius}},
      {PerkType::WeaponFireRate, weapon(W::Firerate), {w}, {0}, {eStat::Damage}},
      {PerkType::WeaponPush, weapon(W::Push), {w}, {0}, {eStat::Damage}},
      {PerkType::SuperShooter,
       [] {
         return std::vector<float>{float(WeaponsLevel(W::Damage)), float(WeaponsLevel(W::Range))};
       },
       {w, w},
       {0, 0},
       {eStat::Damage, eStat::Radius}},
      {PerkType::FastLearner,
       [] {
         // The two numbers have different scales: a sum over all weapons, which moves by w, and
         // one player level, which moves by 1.
         return std::vector<float>{float(WeaponsLevel(W::Firerate)), float(PlayerLevel(P::PlayerSpeed))};
       },
       {w, 1},
       {0, 0},
       {eStat::Damage, eStat::Speed}},
      {PerkType::StrongHand,
       [] {
         // Two damage levels and one fire rate level on every weapon: with 3 weapons the sums rise
         // by 6 and 3. Fire rate is announced as Damage too, hence three equal events.
         return std::vector<float>{float(WeaponsLevel(W::Damage)), float(WeaponsLevel(W::Firerate))};
       },
       {2 * w, w},
       {0, 0},
       {eStat::Damage, eStat::Damage, eStat::Damage}},
      {PerkType::MultipleTarget, player(P::PlayerMaxTargets), {1}, {0}, {eStat::MultipleTargets}},
      // Healing a third of the maximum is not taken back.
      {PerkType::FastRepair,
       [&] { return std::vector<float>{character.currentHealth}; },
       {character.GetMaxHealth() / 3.0f},
       {character.GetMaxHealth() / 3.0f},
       {}},
      {PerkType::TurretTrap, traps(TrapType::Turret), {1, 1}, {0, 0}, {}},
      {PerkType::FireArrowTrap, traps(TrapType::ArrowShooter), {1, 1}, {0, 0}, {}},
      {PerkType::GrenadeLauncherTrap, traps(TrapType::GrenadeLauncher), {1, 1}, {0, 0}, {}},
      {PerkType::FlamethrowerTrap, traps(TrapType::FlameThrower), {1, 1}, {0, 0}, {}},
      {PerkType::ElectricTrap, traps(TrapType::EletricTrap), {1, 1}, {0, 0}, {}},
      {PerkType::MachineGunTrap, traps(TrapType::MachineGun), {1, 1}, {0, 0}, {}},
      // Every spike trap at once; removing switches them all off.
      {PerkType::SpikeTrap, traps(TrapType::SpikeTrap), {spikes, spikes}, {0, 0}, {}},
      // Reloading faster is the weapons' reload level; the magazine's refill rate is left alone.
      {PerkType::FastReload,
       [&] {
         // The refill rate is read only to show that it does not move, so its expected difference
         // is 0.
         return std::vector<float>{float(WeaponsLevel(W::Reload)), weapons.BulletRegenerationRate()};
       },
       {w, 0},
       {0, 0},
       {}},
      {PerkType::MoreWagons,
       [&] { return std::vector<float>{float(train.TrainUnitHandler().CargoCount())}; },
       {1},
       {0},
       {}},
      {PerkType::MoreBullets, [&] { return std::vector<float>{float(weapons.MaxBullets())}; }, {1}, {0}, {}},
  };

  // Declared before the subscription, whose callback writes to it, so it is still there while
  // events can arrive.
  std::vector<eStat> raised;
  engine::Subscription sub = game::PlayerStates::OnStatChange.Subscribe([&](eStat s) { raised.push_back(s); });
  for (const Row& row : rows) {
    SCOPED_TRACE(game::EnumName(row.perk));
    // Must come before the first reading, because the healing row measures this very value. With a
    // maximum of 90, for example, 10 rises to 40; a start near the maximum would cut the heal
    // short.
    character.currentHealth = 10.0f;  // room for a heal
    const std::vector<float> before = row.read();
    // Drops whatever the previous row's removal announced, so the list holds only what taking this
    // perk raises.
    raised.clear();
    game.Perks().ApplyPerk(row.perk);
    EXPECT_EQ(raised, row.events);
    // Relies on the count being 0 at the start, which the removal at the end of each row brings
    // about again.
    EXPECT_EQ(game.Catalogue().GetCurrentUsage(row.perk), 1);
    const std::vector<float> taken = row.read();
    game.Perks().RemovePerk(row.perk);
    EXPECT_EQ(game.Catalogue().GetCurrentUsage(row.perk), 0);
    const std::vector<float> removed = row.read();
    // Stops the test on a mismatch, before the loop indexes the expected values.
    ASSERT_EQ(taken.size(), row.taken.size());
    for (std::size_t i = 0; i < taken.size(); ++i) {
      EXPECT_FLOAT_EQ(taken[i] - before[i], row.taken[i]) << "taken, value " << i;
      // Measured against the start and not against the taken value. A perk that is undone gives 0,
      // while the heal still shows its third of the maximum.
      EXPECT_FLOAT_EQ(removed[i] - before[i], row.removed[i]) << "removed, value " << i;
    }
  }
}

TEST(PerkEffects, BetterTrapsUpgradesEveryTrapTypeOfTheSceneAndRemovingItKeepsTheLevels) {
  perktest::PerkGame game;
  game.Perks().ApplyPerk(PerkType::TurretTrap);
  // The level belongs to the trap type and not to a single trap, so it can be read for spikes that
  // are switched off.
  const int turret = Traps().GetTrapLevel(TrapType::Turret);
  const int spikes = Traps().GetTrapLevel(TrapType::SpikeTrap);
  game.Perks().ApplyPerk(PerkType::BetterTraps);
  EXPECT_EQ(Traps().GetTrapLevel(TrapType::Turret), turret + 1);
  // The scene holds spike traps too, switched off: they are upgraded with the rest.
  EXPECT_EQ(Traps().GetTrapLevel(TrapType::SpikeTrap), spikes + 1);
  // Unlike the rows of the table, this perk's effect outlasts its removal: the turret level stays
  // one above its start.
  game.Perks().RemovePerk(PerkType::BetterTraps);
  EXPECT_EQ(Traps().GetTrapLevel(TrapType::Turret), turret + 1);
}

TEST(PerkEffects, APerkTakenPastItsLimitGivesItsEffectWithoutCountingFurther) {
  perktest::PerkGame game;
  const int wagons = game::TrainController::Instance()->TrainUnitHandler().CargoCount();
  // The loop below relies on this limit: three applications go exactly one past it, giving three
  // wagons but a count of 2.
  ASSERT_EQ(game.Catalogue().Find(PerkType::MoreWagons)->maxUsageCount, 2);
  for (int i = 0; i < 3; ++i) game.Perks().ApplyPerk(PerkType::MoreWagons);
  // Past its limit the perk still gives its effect, but its count stays at the limit.
  EXPECT_EQ(game::TrainController::Instance()->TrainUnitHandler().CargoCount(), wagons + 3);
  EXPECT_EQ(game.Catalogue().GetCurrentUsage(PerkType::MoreWagons), 2);
  // A OneTime perk counts once.
  ASSERT_EQ(game.Catalogue().Find(PerkType::Revive)->usageType, game::PerkUsageType::OneTime);
  game.Perks().ApplyPerk(PerkType::Revive);
  game.Perks().ApplyPerk(PerkType::Revive);
  EXPECT_EQ(game.Catalogue().GetCurrentUsage(PerkType::Revive), 1);
}

TEST(PerkEffects, RemovingAPerkNotTakenDoesNothingEvenWhenItsEffectIsInForce) {
  perktest::PerkGame game;
  game.Perks().ApplyPerk(PerkType::TurretTrap);
  // Clears the count behind the manager's back, so the turret stays in place while the catalogue
  // says the perk was not taken.
  game.Catalogue().SetPerkUsage(PerkType::TurretTrap, 0);
  int removed = 0;
  engine::Subscription sub = game::PerkManager::OnPerkRemoved.Subscribe([&](PerkType) { ++removed; });
  // Removal goes by the count. At 0 it must stop before touching the trap and before raising its
  // event.
  game.Perks().RemovePerk(PerkType::TurretTrap);
  EXPECT_EQ(Traps().GetActiveTrapCount(TrapType::Turret), 1);
  EXPECT_EQ(removed, 0);
}

TEST(PerkEffects, ATrapTakenAsAPerkRidesOnItsWagonAsTheTrainRuns) {
  perktest::PerkGame game;
  game.Perks().ApplyPerk(PerkType::MachineGunTrap);
  ASSERT_EQ(Mounted(TrapType::MachineGun), 1);
  // front() needs at least one active gun, which is why the mounting is asserted first.
  game::TrapController* gun = Traps().GetActiveTrapsOfType(TrapType::MachineGun).front();
  const auto* assigner = gun->gameObject().GetComponent<game::TrapUnitAssigner>();
  // Lets the train travel, so a trap that stayed where it was first placed would fall behind its
  // mounting point.
  game.StepFor(2.0);
  // The trap rides on its wagon's mounting point as the train runs.
  const glm::vec3 point = assigner->AssignedAttachmentPoint()->Position();
  // Compares only x and z, so a difference in height between the trap and its mounting point does
  // not matter. Half a unit of sideways or lengthwise lag is allowed.
  EXPECT_LT(glm::length(glm::vec2(gun->transform().Position().x - point.x, gun->transform().Position().z - point.z)),
            0.5f);
  EXPECT_TRUE(gun->IsActiveAndEnabled());
}
