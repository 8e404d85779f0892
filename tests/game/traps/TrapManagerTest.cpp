/*
 * Checks how the manager keeps each type's traps, their active count and their level, and how it
 * saves and announces changes. A test builds a World from trap counts and saved values, steps once
 * so the manager takes them in, then calls the manager and compares the traps' states, the store
 * and the events. Traps are switched on from the front of their list and off from its end. A level
 * exists twice, once for the type in the manager and once in each trap, and the two can differ
 * after a reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/event/Subscription.h"
#include "tests/game/traps/TrapTestWorld.h"

using game::TrapController;
using game::TrapManager;
using game::TrapType;
using traptest::World;
using traptest::WorldOptions;

namespace {

// A starting point for World; tests add saved values to the result before building from it.
WorldOptions Counts(std::map<TrapType, int> counts) {
  WorldOptions o;
  o.counts = std::move(counts);
  return o;
}

// Every count event, as "type active/total".
struct CountLog {
  // The callback writes to this object through `this`, so the log must stay where it was created.
  // The entries are declared before the token and so are destroyed after it.
  std::vector<std::string> entries;
  engine::Subscription token = TrapManager::OnTrapCountChanged.Subscribe([this](TrapType t, int active, int total) {
    entries.push_back(game::EnumName(t) + " " + std::to_string(active) + "/" + std::to_string(total));
  });
};

}  // namespace

TEST(TrapManagerStartUp, ClampsTheSavedCountToTheTrapsTheSceneHoldsAndSwitchesTheFirstOnesOn) {
  WorldOptions o = Counts({{TrapType::FlameThrower, 4}, {TrapType::Turret, 3}});
  // Six saved flamethrowers meet only four in the scene, so four are switched on. Two of three
  // turrets are within bounds and stay two.
  o.saved = {{"TrapCount_FlameThrower", 6}, {"TrapCount_Turret", 2}};
  World w(o);
  w.scene.Step();
  EXPECT_EQ(w.manager->GetActiveTrapCount(TrapType::FlameThrower), 4);
  EXPECT_EQ(w.manager->GetTotalTrapCount(TrapType::FlameThrower), 4);
  EXPECT_EQ(w.States(TrapType::FlameThrower), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(w.States(TrapType::Turret), (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(w.manager->AreAllTrapsActive(TrapType::FlameThrower));
  EXPECT_FALSE(w.manager->AreAllTrapsActive(TrapType::Turret));
}

TEST(TrapManagerStartUp, SavedLevelsBelowOneLoadAsOneAndHigherLevelsImproveEveryTrap) {
  // Each case holds a name, the saved level and the level expected. For "absent" the number is not
  // used, because no key is written.
  const std::vector<std::tuple<const char*, int, int>> cases{
      {"absent", 0, 1}, {"zero", 0, 1}, {"negative", -3, 1}, {"three", 3, 3}};
  for (const auto& [name, saved, level] : cases) {
    SCOPED_TRACE(name);
    WorldOptions o = Counts({{TrapType::Turret, 2}});
    if (std::string(name) != "absent") o.saved["TrapLevel_Turret"] = saved;
    // One of the two turrets stays off, which shows that the level reaches it as well.
    o.saved["TrapCount_Turret"] = 1;
    World w(o);
    w.scene.Step();
    EXPECT_EQ(w.manager->GetTrapLevel(TrapType::Turret), level);
    // Switched on or not, every trap of the type gets the level.
    for (TrapController* trap : w.Traps(TrapType::Turret)) {
      EXPECT_EQ(trap->currentTrapLevel, level);
      EXPECT_EQ(trap->HasBeenUpgraded(), level > 1);
      // The health doubles with each level: level 1 gives 100 * 1 and level 3 gives 100 * 4.
      EXPECT_FLOAT_EQ(trap->trapHealth->GetMaxHealth(), 100.0f * static_cast<float>(1 << (level - 1)));
    }
  }
}

TEST(TrapManagerStartUp, ATrapSwitchedOnAtLevelThreeHasTheImprovedValuesAndTheTypeSetupFlags) {
  WorldOptions o = Counts({{TrapType::ArrowShooter, 1}});
  // No trap is switched on at start, so the improvement is applied to one that is still off.
  o.saved = {{"TrapCount_ArrowShooter", 0}, {"TrapLevel_ArrowShooter", 3}};
  World w(o);
  w.scene.Step();
  TrapController* arrow = w.Traps(TrapType::ArrowShooter)[0];
  const game::TrapStatChanges& improved = w.content->traps.FindTrap(TrapType::ArrowShooter)->tables.improvement;
  EXPECT_FLOAT_EQ(arrow->damage, *improved.damage);
  EXPECT_FLOAT_EQ(arrow->fireRate, *improved.fireRate);
  // The burn comes from the type's setup, which an improvement does not repeat.
  EXPECT_TRUE(arrow->applyBurnEffect);
  // Switching on must not put the template's values back over the improved ones.
  w.manager->ActivateOneTrap(TrapType::ArrowShooter);
  EXPECT_TRUE(arrow->applyBurnEffect);
  EXPECT_FLOAT_EQ(arrow->damage, *improved.damage);
}

TEST(TrapManager, SwitchingOnTakesTheNextTrapOfTheListAndSwitchingOffTheLastOneInUse) {
  World w(Counts({{TrapType::Turret, 3}}));
  w.scene.Step();
  CountLog counts;
  std::vector<std::pair<TrapController*, bool>> switched;
  // Keeps the trap's address with its new state, so the order of switching can be compared with
  // the order of the list.
  engine::Subscription token = TrapManager::OnIndividualTrapStateChanged.Subscribe(
      [&](TrapController& trap, bool on) { switched.emplace_back(&trap, on); });
  const auto traps = w.Traps(TrapType::Turret);

  EXPECT_TRUE(w.manager->ActivateOneTrap(TrapType::Turret));
  EXPECT_TRUE(w.manager->ActivateOneTrap(TrapType::Turret));
  EXPECT_EQ(w.States(TrapType::Turret), (std::vector<bool>{true, true, false}));
  // Each switch saves at once. The level is written too, as 1, although nothing was upgraded.
  EXPECT_EQ(w.Saved("TrapCount_Turret"), 2);
  EXPECT_EQ(w.Saved("TrapLevel_Turret"), 1);
  EXPECT_TRUE(w.manager->DeactivateOneTrap(TrapType::Turret));
  EXPECT_EQ(w.States(TrapType::Turret), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(w.Saved("TrapCount_Turret"), 1);

  // One event for each change, already carrying the new count. The last pair of switches hits the
  // same trap: the second one on is the first one off.
  EXPECT_EQ(counts.entries, (std::vector<std::string>{"Turret 1/3", "Turret 2/3", "Turret 1/3"}));
  ASSERT_EQ(switched.size(), 3u);
  EXPECT_EQ(switched[0], std::make_pair(traps[0], true));
  EXPECT_EQ(switched[1], std::make_pair(traps[1], true));
  EXPECT_EQ(switched[2], std::make_pair(traps[1], false));
}

TEST(TrapManager, NothingChangesPastEitherEndOfTheCount) {
  World w(Counts({{TrapType::MachineGun, 2}}));
  w.scene.Step();
  CountLog counts;
  EXPECT_FALSE(w.manager->DeactivateOneTrap(TrapType::MachineGun));
  // -999 is what Saved gives here for a key that is not in the store.
  EXPECT_EQ(w.Saved("TrapCount_MachineGun"), -999) << "nothing saved";
  w.manager->ActivateOneTrap(TrapType::MachineGun);
  w.manager->ActivateOneTrap(TrapType::MachineGun);
  // Drops the events of the two switches above, so the checks below see only later ones.
  counts.entries.clear();
  EXPECT_FALSE(w.manager->ActivateOneTrap(TrapType::MachineGun));
  EXPECT_EQ(w.manager->GetActiveTrapCount(TrapType::MachineGun), 2);
  EXPECT_TRUE(counts.entries.empty());
  // Setting the count clamps it; setting the same count changes nothing.
  w.manager->SetActiveTrapCount(TrapType::MachineGun, 9);
  // The 9 is cut to 2, which is the present count, so no event is sent.
  EXPECT_TRUE(counts.entries.empty());
  w.manager->SetActiveTrapCount(TrapType::MachineGun, -4);
  EXPECT_EQ(w.States(TrapType::MachineGun), (std::vector<bool>{false, false}));
  // The -4 becomes 0. Two traps go off, but the count is announced once, with its final value.
  EXPECT_EQ(counts.entries, (std::vector<std::string>{"MachineGun 0/2"}));
}

TEST(TrapManager, TheSpikePerkSwitchesEverySpikeTrapOnAtOnceAndItsUndoingSwitchesThemAllOff) {
  World w(Counts({{TrapType::SpikeTrap, 4}}));
  w.scene.Step();
  // One trap is already on, so the call has to fill up from a partly active list.
  w.manager->ActivateOneTrap(TrapType::SpikeTrap);
  EXPECT_TRUE(w.manager->ActivateAllSpecificTrap(TrapType::SpikeTrap));
  EXPECT_EQ(w.States(TrapType::SpikeTrap), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(w.Saved("TrapCount_SpikeTrap"), 4);
  w.manager->SetActiveTrapCount(TrapType::SpikeTrap, 0);
  EXPECT_EQ(w.States(TrapType::SpikeTrap), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(w.Saved("TrapCount_SpikeTrap"), 0);
}

TEST(TrapManager, UpgradingRaisesTheLevelOfEveryOwnedTypeAndImprovesItsTraps) {
  // The FlameThrower has an entry with no traps in it, which is treated as a type that is not
  // owned.
  World w(Counts({{TrapType::Turret, 2}, {TrapType::SpikeTrap, 1}, {TrapType::FlameThrower, 0}}));
  w.scene.Step();
  std::vector<std::string> levels;
  engine::Subscription token = TrapManager::OnTrapLevelChanged.Subscribe(
      [&](TrapType t, int level) { levels.push_back(game::EnumName(t) + " " + std::to_string(level)); });
  TrapController* spike = w.Traps(TrapType::SpikeTrap)[0];
  const float spikeDamage = spike->damage;

  w.manager->UpgradeAllTraps();
  w.manager->UpgradeAllTraps();
  // In each round SpikeTrap comes before Turret, although the counts above name Turret first.
  EXPECT_EQ(levels, (std::vector<std::string>{"SpikeTrap 2", "Turret 2", "SpikeTrap 3", "Turret 3"}));
  EXPECT_EQ(w.Saved("TrapLevel_Turret"), 3);
  EXPECT_EQ(w.Saved("TrapLevel_FlameThrower"), -999) << "a type without traps is not upgraded";
  EXPECT_FALSE(w.manager->UpgradeTrapType(TrapType::FlameThrower));
  // The spike trap's damage doubles at every step; the turret's steps set the same values.
  EXPECT_FLOAT_EQ(spike->damage, spikeDamage * 4.0f);
  for (TrapController* turret : w.Traps(TrapType::Turret)) {
    EXPECT_EQ(turret->currentTrapLevel, 3);
    EXPECT_FLOAT_EQ(turret->damage, *w.content->traps.FindTrap(TrapType::Turret)->tables.improvement.damage);
    EXPECT_FLOAT_EQ(turret->trapHealth->GetMaxHealth(), 400.0f);
    EXPECT_FLOAT_EQ(turret->trapHealth->GetCurrentHealth(), 400.0f);
  }
}

// After the reset the type is at level 1 while the turret itself stays at 2. Setting level 2 only
// catches up with the trap, and level 3 is the first to improve it again.
TEST(TrapManager, ResettingTheLevelSavesLevelOneButLeavesImprovedTrapsAsTheyAre) {
  World w(Counts({{TrapType::Turret, 1}}));
  w.scene.Step();
  w.manager->UpgradeTrapType(TrapType::Turret);
  TrapController* turret = w.Traps(TrapType::Turret)[0];
  const float improved = turret->damage;
  EXPECT_TRUE(w.manager->ResetTrapTypeLevel(TrapType::Turret));
  EXPECT_EQ(w.manager->GetTrapLevel(TrapType::Turret), 1);
  EXPECT_EQ(w.Saved("TrapLevel_Turret"), 1);
  EXPECT_EQ(turret->currentTrapLevel, 2);
  EXPECT_FLOAT_EQ(turret->damage, improved);
  // Setting a level raises it back and only then improves the trap further.
  w.manager->SetTrapTypeLevel(TrapType::Turret, 2);
  EXPECT_EQ(turret->currentTrapLevel, 2);
  w.manager->SetTrapTypeLevel(TrapType::Turret, 3);
  EXPECT_EQ(turret->currentTrapLevel, 3);
  // Levels below 1 are saved as 1.
  w.manager->SetTrapTypeLevel(TrapType::Turret, -5);
  EXPECT_EQ(w.Saved("TrapLevel_Turret"), 1);
}

TEST(TrapManager, ATypeWithoutAnEntryGivesNothingAndChangesNothing) {
  World w(Counts({{TrapType::Turret, 1}}));
  w.scene.Step();
  CountLog counts;
  // The world holds no entry for this type at all, unlike one with a count of zero.
  const TrapType none = TrapType::EletricTrap;
  EXPECT_FALSE(w.manager->ActivateOneTrap(none));
  EXPECT_FALSE(w.manager->ActivateAllSpecificTrap(none));
  EXPECT_FALSE(w.manager->DeactivateOneTrap(none));
  w.manager->SetActiveTrapCount(none, 2);
  EXPECT_EQ(w.manager->GetActiveTrapCount(none), 0);
  EXPECT_EQ(w.manager->GetTotalTrapCount(none), 0);
  // Without an entry the level still reads as 1, the lowest there is.
  EXPECT_EQ(w.manager->GetTrapLevel(none), 1);
  EXPECT_FALSE(w.manager->HasActiveTrap(none));
  // False, even though an empty list has no trap that is off.
  EXPECT_FALSE(w.manager->AreAllTrapsActive(none));
  EXPECT_TRUE(w.manager->GetTrapsOfType(none).empty());
  EXPECT_TRUE(w.manager->GetActiveTrapsOfType(none).empty());
  EXPECT_FALSE(w.manager->UpgradeTrapType(none));
  EXPECT_FALSE(w.manager->ResetTrapTypeLevel(none));
  w.manager->SetTrapTypeLevel(none, 4);
  EXPECT_TRUE(counts.entries.empty());
  // The two setters return nothing, so the store shows whether they wrote anything.
  EXPECT_FALSE(w.store.HasKey("TrapCount_EletricTrap"));
  EXPECT_FALSE(w.store.HasKey("TrapLevel_EletricTrap"));
}

TEST(TrapManager, TrapsThatAreGoneDropOutOfTheirListAndTheCounts) {
  World w(Counts({{TrapType::Turret, 3}}));
  w.scene.Step();
  w.manager->SetActiveTrapCount(TrapType::Turret, 3);
  // The destroyed turret was active, so both numbers must fall: 3 of 3 becomes 2 of 2. The
  // switch-on then finds no trap left that is off.
  w.scene.Destroy(w.Traps(TrapType::Turret)[2]->gameObject());
  w.scene.Step();
  EXPECT_FALSE(w.manager->ActivateOneTrap(TrapType::Turret));
  EXPECT_EQ(w.manager->GetTotalTrapCount(TrapType::Turret), 2);
  EXPECT_EQ(w.manager->GetActiveTrapCount(TrapType::Turret), 2);
  EXPECT_EQ(w.Traps(TrapType::Turret).size(), 2u);
}

TEST(TrapManager, RegisteredTrapsJoinSwitchedOffAtTheTypeLevelAndUnregisteringAnActiveOneCountsIt) {
  World w(Counts({{TrapType::Turret, 1}, {TrapType::MachineGun, 1}}));
  w.scene.Step();
  // The type's level is raised before the new trap exists, so the new one has to catch up when it
  // is registered.
  w.manager->SetTrapTypeLevel(TrapType::Turret, 2);
  w.manager->ActivateOneTrap(TrapType::Turret);
  CountLog counts;

  const engine::ObjectTemplate* tmpl = w.content->traps.TrapTemplate(TrapType::Turret);
  engine::GameObject& extra = w.scene.Instantiate(*tmpl);
  auto* added = extra.GetComponent<TrapController>();
  w.manager->RegisterTrap(*added);
  w.manager->RegisterTrap(*added);  // no duplicates
  // It was created active; registering switches it off, so it does not add to the active count.
  EXPECT_FALSE(extra.ActiveSelf());
  EXPECT_EQ(added->currentTrapLevel, 2);
  EXPECT_EQ(w.manager->GetTotalTrapCount(TrapType::Turret), 2);
  // The second registration sends the event again but leaves the total at 2.
  EXPECT_EQ(counts.entries, (std::vector<std::string>{"Turret 1/2", "Turret 1/2"}));

  TrapController* first = w.Traps(TrapType::Turret)[0];
  // The first turret was the only active one. Removing it brings the active count to 0, and that
  // is saved, while the added trap remains in the list.
  w.manager->UnregisterTrap(*first);
  EXPECT_EQ(w.manager->GetActiveTrapCount(TrapType::Turret), 0);
  EXPECT_EQ(w.manager->GetTotalTrapCount(TrapType::Turret), 1);
  EXPECT_EQ(w.Saved("TrapCount_Turret"), 0);
  // A trap that is not listed changes nothing.
  counts.entries.clear();
  w.manager->UnregisterTrap(*first);
  EXPECT_TRUE(counts.entries.empty());
}

TEST(TrapManager, WholeTypeCallsReachOnlyTheSwitchedOnTrapsOfThatType) {
  World w(Counts({{TrapType::Turret, 2}, {TrapType::MachineGun, 1}}));
  w.scene.Step();
  w.manager->ActivateOneTrap(TrapType::Turret);
  w.manager->ActivateOneTrap(TrapType::MachineGun);
  const auto turrets = w.Traps(TrapType::Turret);
  TrapController* gun = w.Traps(TrapType::MachineGun)[0];

  w.manager->TemporarilyDisableActiveTrapType(TrapType::Turret, 2.0f);
  EXPECT_TRUE(turrets[0]->isDisabled);
  EXPECT_FALSE(turrets[1]->isDisabled);
  EXPECT_FALSE(gun->isDisabled);
  w.manager->SetActiveTrapTypeFireRate(TrapType::Turret, 0.25f);
  EXPECT_FLOAT_EQ(turrets[0]->fireRate, 0.25f);
  // 1 / 0.25 gives 4, so the animation speed is updated together with the rate.
  EXPECT_FLOAT_EQ(turrets[0]->currentAnimSpeed, 4.0f);
  EXPECT_NE(turrets[1]->fireRate, 0.25f);

  // A repair reaches every trap of every owned type, switched on or not.
  turrets[0]->trapHealth->TakeDamage(30.0f);
  // Breaks the gun, since 500 is more than its health. RepairAllTraps must then be a full repair,
  // because a partial one does not bring a broken trap back.
  gun->trapHealth->TakeDamage(500.0f);
  ASSERT_TRUE(gun->trapHealth->IsDeactivated());
  w.manager->RepairAllTraps();
  EXPECT_FLOAT_EQ(turrets[0]->trapHealth->GetCurrentHealth(), turrets[0]->trapHealth->GetMaxHealth());
  EXPECT_FALSE(gun->trapHealth->IsDeactivated());
  EXPECT_FALSE(gun->IsSilenced());
}

TEST(TrapManager, ClearingTheSavedStateDeletesBothKeysOfEveryType) {
  WorldOptions o = Counts({{TrapType::Turret, 1}});
  // The EletricTrap key belongs to a type with no trap in this scene and must go too, while a key
  // that is not the manager's stays.
  o.saved = {{"TrapCount_Turret", 1}, {"TrapLevel_Turret", 2}, {"TrapCount_EletricTrap", 3}, {"Other", 5}};
  World w(o);
  w.scene.Step();
  w.manager->ClearSavedTrapState();
  EXPECT_FALSE(w.store.HasKey("TrapCount_Turret"));
  EXPECT_FALSE(w.store.HasKey("TrapLevel_Turret"));
  EXPECT_FALSE(w.store.HasKey("TrapCount_EletricTrap"));
  EXPECT_EQ(w.Saved("Other"), 5);
}

// The saved values are found by these strings, which join a prefix and the enum name. A change to
// a name, spelling included, would leave values saved under the old key unread.
TEST(TrapManager, KeysNameTheTypeExactly) {
  EXPECT_EQ(TrapManager::CountKey(TrapType::FlameThrower), "TrapCount_FlameThrower");
  EXPECT_EQ(TrapManager::LevelKey(TrapType::EletricTrap), "TrapLevel_EletricTrap");
}
