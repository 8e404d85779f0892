/*
 * Drives the room manager through a small real scene and checks what it does with a room from
 * arming to completion, failure or reset. Each test calls Build to load the scene, makes its room
 * data, and then either arms the room alone or uses Enter to arm it, switch to Playing and raise
 * the end of the transition. Scene time is then stepped by hand, so that spawns, wave checks and
 * pauses fall at known moments. Results are read from the manager's getters and from a log filled
 * by handlers on the static events, where the order of entries matters as much as their content.
 * Those events are shared by the whole program, so the fixture holds its subscriptions only as
 * long as it lives.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/camera/VisualsEffectsManager.h"
#include "game/core/DataManagerInitializer.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemiesData.h"
#include "game/rooms/RoomChoiceButton.h"
#include "game/rooms/RoomData.h"
#include "game/rooms/RoomManager.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenManager.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/rooms/NodeFlowStandIns.h"

using engine::GameObject;
using game::EnemyAIController;
using game::EnemySpawn;
using game::EnemyType;
using game::EnemyVariant;
using game::GameStates;
using game::RoomData;
using game::RoomManager;
using game::RoomType;
using game::WaveData;

namespace {

// The on-screen limit is set to the full count, so that the delay alone decides when the enemies
// of an entry appear.
EnemySpawn Entry(int count, float delay, EnemyVariant variant = EnemyVariant::Zombie_Basic,
                 EnemyType type = EnemyType::Normal) {
  EnemySpawn e;
  e.enemyType = type;
  e.enemyVariant = variant;
  e.count = count;
  e.EnemyOnScreenAtATime = count;
  e.spawnDelay = delay;
  return e;
}

// A pause of 0 does not mean that the next wave follows at once: the combat test expects 3 s in
// that case. The elite and boss fields keep their defaults, so a test that wants those spawns sets
// them itself.
WaveData Wave(std::vector<EnemySpawn> entries, float pause = 5.0f) {
  WaveData w;
  w.enemies = std::move(entries);
  w.timeBetweenWaves = pause;
  return w;
}

// A scene with the registry (a catalogue with a model for the basic and the brute zombie), the
// game manager, the room manager with its panels and button rows, and the transition overlay.
class RoomManagerTest : public ::testing::Test {
 protected:
  gametest::Services services;
  gametest::Assets assets;
  game::EnemiesData enemies;
  // An empty model is enough: what counts is that a catalogue entry has one, since a variant
  // without a model spawns nothing.
  engine::ObjectTemplate model{"Zombie_Model", [](GameObject&) {}};
  // The 10 experience points are the base for the rank factors checked later: 20 for an elite, 40
  // for a boss.
  engine::ObjectTemplate enemyTemplate = standin::EnemyTemplate(10.0f);
  engine::ObjectTemplate buttonTemplate{"Button", [](GameObject& root) { root.AddComponent<engine::Button>(); }};
  // Held by pointer so that the references returned by Room stay valid when the vector grows; the
  // manager is also given these addresses.
  std::vector<std::unique_ptr<RoomData>> rooms;
  std::vector<std::string> events;
  // Declared after the log its handlers write to, so the handlers are released before the log is
  // destroyed.
  std::vector<engine::Subscription> subscriptions;
  // Members are destroyed in reverse order, so the scene goes before the templates, assets and
  // room data its components point to. Keep it below them.
  engine::Scene scene;
  RoomManager* manager = nullptr;
  // Set only by Build(false); it stays null when the game's own screen manager is used, so tests
  // with the perk screen must not read it.
  standin::TransitionOverlay* overlay = nullptr;
  // Set only by Build(true), and null otherwise.
  game::ScreenBase* perkSelection = nullptr;
  GameObject* environment = nullptr;
  GameObject* combatDecor = nullptr;
  GameObject* repairDecor = nullptr;

  // Only these two variants get a catalogue entry. The test for entries without a model depends on
  // Zombie_Acid being absent here.
  RoomManagerTest() {
    for (EnemyVariant v : {EnemyVariant::Zombie_Basic, EnemyVariant::Zombie_Brute}) {
      game::EnemyData e;
      e.name = game::EnumName(v);
      e.modelTemplate = &model;
      enemies.Enemies.push_back(e);
    }
  }

  // Ids and names are numbered from the vector's size before the insertion, so the first room is
  // "Room 0" and its log entry reads "started Room 0". The two weapons are what gives an armory
  // room two buttons. The waves are stored whatever the type, which lets a test show that a repair
  // or armory room ignores them.
  RoomData& Room(RoomType type, std::vector<WaveData> waves = {},
                 game::eDifficulty difficulty = game::eDifficulty::Hard) {
    auto room = std::make_unique<RoomData>();
    room->roomId = "room_" + std::to_string(rooms.size());
    room->roomName = "Room " + std::to_string(rooms.size());
    room->roomType = type;
    room->roomDifficulty = difficulty;
    room->waves = std::move(waves);
    room->availableWeapons = {game::eWeapon::Gun, game::eWeapon::Shotgun};
    room->perkChoiceCount = 3;
    rooms.push_back(std::move(room));
    return *rooms.back();
  }

  // With `perkScreen`, the scene's screen manager is the game's, with a perk selection screen.
  void Build(bool perkScreen = false) {
    // The manager's references are filled in inside the load callback, before the first frame in
    // which it subscribes and puts the room away.
    scene.Load([this, perkScreen](engine::Scene& s) {
      auto& init = s.CreateObject("DataManagerInitializer").AddComponent<game::DataManagerInitializer>();
      init.gameData = &assets.gameData;
      init.resourceData = &assets.resources;
      init.talentData = &assets.talents;
      init.enemiesData = &enemies;
      s.CreateObject("GameManager").AddComponent<game::GameManager>();
      if (perkScreen) {
        auto& screens = s.CreateObject("ScreenManager").AddComponent<game::ScreenManager>();
        GameObject& canvas = s.CreateObject("Canvas");
        perkSelection = &s.CreateObject("PerkSelectionScreen", &canvas.transform()).AddComponent<game::ScreenBase>();
        perkSelection->m_Screen = game::eScreen::PerkSelectionScreen;
        perkSelection->m_pauseGame = false;
        // The screen starts closed, so a later IsOpen can only come from a request or from the
        // test itself.
        perkSelection->gameObject().SetActive(false);
        screens.canvasScreenGroups.push_back({&canvas, {perkSelection}});
      } else {
        // This overlay records each requested screen but plays only the transition. A request for
        // the perk selection therefore opens nothing, which is how the tests reach the room's own
        // perk buttons.
        overlay = &s.CreateObject("ScreenManager").AddComponent<standin::TransitionOverlay>();
      }
      auto& m = s.CreateObject("RoomManager").AddComponent<RoomManager>();
      m.enemyTemplate = &enemyTemplate;
      m.enemySpawnParent = &s.CreateObject("Enemies");
      GameObject& point = s.CreateObject("SpawnPoint");
      // Placed away from the origin, so that an enemy left at the default position would fail the
      // distance check in the spawn test.
      point.transform().SetPosition(glm::vec3(10.0f, 0.0f, 10.0f));
      m.enemySpawnPoints = {&point};
      m.repairStationUI = &s.CreateObject("Repair");
      m.repairButton = &m.repairStationUI->AddComponent<engine::Button>();
      m.perkSelectionUI = &s.CreateObject("Perks");
      m.perkButtonParent = &s.CreateObject("PerkRow", &m.perkSelectionUI->transform());
      m.perkButtonTemplate = &buttonTemplate;
      m.weaponSelectionUI = &s.CreateObject("Weapons");
      m.weaponButtonParent = &s.CreateObject("WeaponRow", &m.weaponSelectionUI->transform());
      m.weaponButtonTemplate = &buttonTemplate;
      environment = &s.CreateObject("Environment");
      m.roomEnvironmentObjects = {environment};
      combatDecor = &s.CreateObject("CombatDecor");
      repairDecor = &s.CreateObject("RepairDecor");
      // Only two types have decor of their own; for a lucky or armory room both objects are
      // expected to be hidden.
      m.roomEnvironmentObjectsByRoomTypes = {{RoomType::Combat, combatDecor}, {RoomType::Repair, repairDecor}};
      manager = &m;
    });
    auto log = [this](std::string what) { events.push_back(std::move(what)); };
    // These handlers are added after the load because creating the manager clears the room start,
    // wave start and kill events. Subscribed earlier, they would be dropped and the log would lack
    // those entries.
    subscriptions.push_back(
        RoomManager::OnRoomStarted.Subscribe([log](RoomData* r) { log("started " + r->roomName); }));
    // The completion flag is read while the event is being raised, so "completed saved" proves
    // that the room data was updated before the announcement and not after it.
    subscriptions.push_back(RoomManager::OnRoomCompleted.Subscribe(
        [log](RoomData* r) { log(std::string("completed ") + (r->isRoomCompleted() ? "saved" : "unsaved")); }));
    subscriptions.push_back(RoomManager::OnRoomFailed.Subscribe([log](RoomData*) { log("failed"); }));
    subscriptions.push_back(RoomManager::OnWaveStarted.Subscribe([log](int i) { log("wave " + std::to_string(i)); }));
    subscriptions.push_back(
        RoomManager::OnWaveCompleted.Subscribe([log](int i) { log("cleared " + std::to_string(i)); }));
    subscriptions.push_back(
        RoomManager::OnEnemyKilled.Subscribe([log](EnemyType t) { log("killed " + game::EnumName(t)); }));
    subscriptions.push_back(
        game::GameManager::OnGameStateChange.Subscribe([log](GameStates s) { log("state " + game::EnumName(s)); }));
    scene.Step();  // first frame: the manager subscribes and puts the room away
  }

  // Arms the room, starts play and ends the travel transition: the room starts on the next frame.
  void Enter(RoomData& room) {
    manager->SetupRoom(&room);
    // This change is logged too, which is why the expected logs after an Enter begin with "state
    // Playing".
    game::GameManager::Instance()->SetGameState(GameStates::Playing);
    // Raised by hand because no travel transition runs here. Without it the room would stay armed
    // and never start.
    game::TransitionScreen::OnTransitionComplete.Raise();
    scene.Step();
  }
  // Returns the log and leaves it empty, so the next check sees only what happened since this
  // call. Some tests call it just to discard the entries of the start.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  std::vector<EnemyAIController*> Enemies() const { return manager->GetSpawnedEnemies(); }
  // Enemies returns its own copy of the list, so the loop is not disturbed when the manager drops
  // each enemy on its death event.
  void KillAll() {
    for (EnemyAIController* e : Enemies()) standin::Kill(*e);
  }
};

}  // namespace

// The five handlers are added before the manager exists. After Build three are inactive and two
// still active, so code that listens for completions may subscribe before the scene loads, while
// listeners for the other three must do so afterwards.
TEST_F(RoomManagerTest, CreationClearsOnlyTheWaveStartRoomStartAndKillEvents) {
  int calls = 0;
  auto a = RoomManager::OnWaveStarted.Subscribe([&](int) { ++calls; });
  auto b = RoomManager::OnRoomStarted.Subscribe([&](RoomData*) { ++calls; });
  auto c = RoomManager::OnEnemyKilled.Subscribe([&](EnemyType) { ++calls; });
  auto d = RoomManager::OnRoomCompleted.Subscribe([&](RoomData*) { ++calls; });
  auto e = RoomManager::OnWaveCompleted.Subscribe([&](int) { ++calls; });
  Build();
  EXPECT_FALSE(a.Active());
  EXPECT_FALSE(b.Active());
  EXPECT_FALSE(c.Active());
  EXPECT_TRUE(d.Active());
  EXPECT_TRUE(e.Active());
}

TEST_F(RoomManagerTest, ArmingShowsTheEnvironmentAndThePanelOfTheRoomsType) {
  Build();
  EXPECT_FALSE(manager->IsRoomActive());
  EXPECT_FALSE(environment->ActiveSelf());
  // Arming with null is accepted and leaves no room active.
  manager->SetupRoom(nullptr);
  EXPECT_FALSE(manager->IsRoomActive());

  struct Case {
    RoomType type;
    bool repair, perks, weapons, combatDecor, repairDecor;
    std::size_t perkButtons, weaponButtons;
  };
  for (const Case& c : {Case{RoomType::Combat, false, false, false, true, false, 0, 0},
                        Case{RoomType::Repair, true, false, false, false, true, 0, 0},
                        // A lucky room's offer opens when the room starts, not at its arming.
                        Case{RoomType::Lucky, false, false, false, false, false, 0, 0},
                        Case{RoomType::Armory, false, false, true, false, false, 0, 2}}) {
    // Every case gets two waves, yet only the combat room reports them: the total is 2 for combat
    // and 0 for repair, lucky and armory.
    RoomData& room = Room(c.type, {Wave({Entry(1, 0)}), Wave({Entry(1, 0)})});
    manager->SetupRoom(&room);
    scene.Step();  // buttons of an earlier room go at the end of the step
    const std::string what = game::EnumName(c.type);
    EXPECT_TRUE(manager->IsRoomActive()) << what;
    EXPECT_FALSE(manager->IsRoomInProgress()) << what;
    EXPECT_TRUE(environment->ActiveSelf()) << what;
    EXPECT_EQ(manager->repairStationUI->ActiveSelf(), c.repair) << what;
    EXPECT_EQ(manager->perkSelectionUI->ActiveSelf(), c.perks) << what;
    EXPECT_EQ(manager->weaponSelectionUI->ActiveSelf(), c.weapons) << what;
    EXPECT_EQ(combatDecor->ActiveSelf(), c.combatDecor) << what;
    EXPECT_EQ(repairDecor->ActiveSelf(), c.repairDecor) << what;
    if (c.perks) {
      EXPECT_EQ(manager->perkButtonParent->transform().ChildCount(), c.perkButtons) << what;
    }
    if (c.weapons) {
      EXPECT_EQ(manager->weaponButtonParent->transform().ChildCount(), c.weaponButtons) << what;
    }
    EXPECT_EQ(manager->GetTotalWaves(), c.type == RoomType::Combat ? 2 : 0) << what;
  }
}

TEST_F(RoomManagerTest, AMysteryRoomBecomesOneOfTheFourOtherKinds) {
  Build();
  RoomData& room = Room(RoomType::Mystery, {Wave({Entry(1, 0)})});
  std::set<RoomType> seen;
  // With four equally likely kinds, the chance that 60 draws miss one of them is about 4 ×
  // 0.75^60, roughly one in eight million. The same data is armed each time, so the set can fill
  // up only if the drawn kind does not replace Mystery in the room data.
  for (int i = 0; i < 60; ++i) {
    manager->SetupRoom(&room);
    seen.insert(manager->GetCurrentRoomType());
  }
  EXPECT_EQ(seen, (std::set<RoomType>{RoomType::Combat, RoomType::Repair, RoomType::Lucky, RoomType::Armory}));
}

TEST_F(RoomManagerTest, ARoomStartsOnlyOncePlayIsOnAndTheTransitionHasEnded) {
  Build();
  RoomData& room = Room(RoomType::Repair);
  manager->StartRoom();  // nothing armed
  EXPECT_FALSE(manager->IsRoomInProgress());
  manager->SetupRoom(&room);
  game::GameManager::Instance()->SetGameState(GameStates::Playing);
  // Thirty frames of play without the end of the transition must not start the room; being in the
  // Playing state is only one of the two conditions.
  scene.Run(30);
  EXPECT_FALSE(manager->IsRoomInProgress());
  game::TransitionScreen::OnTransitionComplete.Raise();
  scene.Step();
  EXPECT_TRUE(manager->IsRoomInProgress());
  EXPECT_FALSE(manager->IsInCombat());
  manager->StartRoom();  // already under way
  // A single "started" entry shows that the second StartRoom was ignored.
  EXPECT_EQ(Take(), (std::vector<std::string>{"state Playing", "started " + room.roomName}));
}

// A perk choice that pauses the game during the arrival fade: the fade ends while paused, and
// the room still starts once play resumes instead of waiting for a fade that is over.
TEST_F(RoomManagerTest, APauseDuringTheArrivalFadeDoesNotLoseItsEnd) {
  Build();
  RoomData& room = Room(RoomType::Repair);
  manager->SetupRoom(&room);
  game::GameManager& game = *game::GameManager::Instance();
  game.SetGameState(GameStates::Playing);
  scene.Step();
  game.PauseTheGame();
  game::TransitionScreen::OnTransitionComplete.Raise();
  scene.Step();
  game.ResumeTheGame();
  // Nothing raises the end of the transition again after the resume, so the room can start only if
  // the manager remembered the one raised during the pause.
  scene.Run(3);
  EXPECT_TRUE(manager->IsRoomInProgress());
}

TEST_F(RoomManagerTest, ACombatRoomPlaysItsWavesWithTheirPausesAndCompletes) {
  Build();
  // The delay follows each spawn of the first entry, so enemies appear at 0, 0.5 and 1 s. The
  // counts are read at about 0.45, 0.55 and 1.05 s, just beside those moments.
  RoomData& room = Room(RoomType::Combat, {Wave({Entry(2, 0.5f), Entry(1, 0)}, 0.0f), Wave({Entry(1, 0)}, 4.0f)});
  Enter(room);
  EXPECT_TRUE(manager->IsInCombat());
  ASSERT_EQ(Enemies().size(), 1u);  // then a pause of 0.5 s after each of the first entry's spawns
  scene.RunFor(0.45);
  EXPECT_EQ(Enemies().size(), 1u);
  scene.RunFor(0.1);
  EXPECT_EQ(Enemies().size(), 2u);
  scene.RunFor(0.5);
  EXPECT_EQ(Enemies().size(), 3u);  // the second entry follows in the frame the pause ends
  EXPECT_EQ(manager->GetEnemiesSpawned(), 3);
  EXPECT_EQ(manager->GetEnemiesAlive(), 3);
  KillAll();
  EXPECT_EQ(manager->GetEnemiesAlive(), 0);
  scene.RunFor(0.15);  // the wave is checked every 0.1 s
  EXPECT_EQ(Take(), (std::vector<std::string>{"state Playing", "started " + room.roomName, "wave 0", "killed Normal",
                                              "killed Normal", "killed Normal", "cleared 0"}));
  // timeBetweenWaves 0: the pause is 3 s (from the check that found the wave cleared).
  scene.RunFor(2.75);
  // About 2.9 s have passed since the kills. The wave was found cleared at most 0.1 s after them,
  // so the next one is due between 3.0 and 3.1 s; the following check comes at about 3.3 s.
  EXPECT_TRUE(Enemies().empty());
  scene.RunFor(0.4);
  EXPECT_EQ(Enemies().size(), 1u);
  EXPECT_EQ(manager->GetCurrentWave(), 1);
  KillAll();
  scene.RunFor(0.15);
  // No pause after the last wave: the room completes at once, saved before it is announced.
  EXPECT_EQ(Take(), (std::vector<std::string>{"wave 1", "killed Normal", "cleared 1", "completed saved"}));
  EXPECT_TRUE(manager->IsRoomCompleted());
  EXPECT_FALSE(manager->IsInCombat());
  // Enter raises the end of a transition without showing one, so this single request comes from
  // the room's completion.
  EXPECT_EQ(overlay->shown, (std::vector<std::string>{"Transition"}));
  // Four enemies have died but only two effects are counted; three of the deaths fell in the same
  // frame.
  EXPECT_EQ(game::VisualsEffectsManager::Instance()->deathEffectsPlayed, 2);
}

// A pause (the pause menu, a perk choice) holds the countdown between two waves and the
// spawning of one: nothing comes behind the screen; the rest follows the resume.
TEST_F(RoomManagerTest, APauseHoldsThePauseBetweenWavesAndTheSpawning) {
  Build();
  RoomData& room = Room(RoomType::Combat, {Wave({Entry(1, 0)}, 4.0f), Wave({Entry(2, 1.0f)})});
  Enter(room);
  KillAll();
  scene.RunFor(0.15);
  scene.RunFor(2.0);  // half of the pause between the waves
  game::GameManager& game = *game::GameManager::Instance();
  game.PauseTheGame();
  scene.RunFor(10.0);
  EXPECT_TRUE(Enemies().empty());
  // The index stays on the finished wave during the pause and moves on only when the next wave
  // begins.
  EXPECT_EQ(manager->GetCurrentWave(), 0);
  game.ResumeTheGame();
  // Only time in play counts: 0.15 + 2.0 + 1.9 gives 4.05 s since the kill. The wave was found
  // cleared at about 0.1 s, so its 4 s pause ends near 4.1 s, between this check and the next one.
  scene.RunFor(1.9);
  EXPECT_TRUE(Enemies().empty());
  scene.RunFor(0.2);
  ASSERT_EQ(Enemies().size(), 1u);
  EXPECT_EQ(manager->GetCurrentWave(), 1);

  game.PauseTheGame();
  scene.RunFor(10.0);
  EXPECT_EQ(Enemies().size(), 1u);
  game.ResumeTheGame();
  scene.RunFor(0.7);  // the first came 0.1 to 0.2 s before the pause
  EXPECT_EQ(Enemies().size(), 1u);
  // The first 0.7 s bring the time since the first spawn to 0.8 to 0.9 s, short of the 1 s delay;
  // these 0.3 s bring it to 1.1 to 1.2 s.
  scene.RunFor(0.3);
  EXPECT_EQ(Enemies().size(), 2u);
}

// One wave holds an ordinary entry, an elite and a boss, and they must spawn in that order. The
// name joins rank, variant, colour and a number that runs on across the whole wave, hence 0, 1 and
// 2. The two enemies without a chosen colour carry Type1. The room is of type Elite, which shows
// that such a room plays waves as a combat room does.
TEST_F(RoomManagerTest, SpawnedEnemiesAreNamedAndTaggedWithTheirEntryAndTheRoomsDifficulty) {
  Build();
  WaveData wave = Wave({Entry(1, 0, EnemyVariant::Zombie_Brute, EnemyType::Special)});
  wave.hasEliteEnemy = true;
  wave.eliteEnemyType = EnemyVariant::Zombie_Brute;
  wave.eliteEnemyColor = game::EnemyColorType::Gold;
  wave.hasBossEnemy = true;
  wave.bossEnemyType = EnemyVariant::Zombie_Basic;
  Enter(Room(RoomType::Elite, {wave}, game::eDifficulty::Extreme));
  const auto spawned = Enemies();
  ASSERT_EQ(spawned.size(), 3u);
  std::vector<std::string> names;
  for (EnemyAIController* e : spawned) {
    names.push_back(e->gameObject().Name());
    EXPECT_EQ(e->enemyDifficulty, game::eDifficulty::Extreme);
    EXPECT_EQ(&e->transform().Parent()->gameObject(), manager->enemySpawnParent.Get());
    const glm::vec3 p = e->transform().Position();
    // Enemies may be scattered around the spawn point by up to 2 units along x and z; the height
    // is not checked.
    EXPECT_LE(std::abs(p.x - 10.0f), 2.0f);
    EXPECT_LE(std::abs(p.z - 10.0f), 2.0f);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Special_Zombie_Brute_Type1_0", "Elite_Zombie_Brute_Gold_1",
                                             "Boss_Zombie_Basic_Type1_2"}));
  EXPECT_EQ(spawned[1]->enemyType, EnemyType::Elite);
  EXPECT_EQ(spawned[1]->enemyColorType, game::EnemyColorType::Gold);
  // Experience: Elite twice, Boss four times the template's; other ranks unchanged.
  EXPECT_EQ(spawned[0]->gameObject().GetComponent<game::EnemyResourcesManager>()->XPToGive, 10.0f);
  EXPECT_EQ(spawned[1]->gameObject().GetComponent<game::EnemyResourcesManager>()->XPToGive, 20.0f);
  EXPECT_EQ(spawned[2]->gameObject().GetComponent<game::EnemyResourcesManager>()->XPToGive, 40.0f);
}

TEST_F(RoomManagerTest, AnEnemyGoneWithoutDyingIsDroppedByThePollAndTheWaveEnds) {
  Build();
  Enter(Room(RoomType::Combat, {Wave({Entry(2, 0)})}));
  ASSERT_EQ(Enemies().size(), 2u);
  standin::Kill(*Enemies()[0]);
  // The kill above has already taken the first enemy out of the list, so index 0 is now the second
  // one. It goes without an event, which leaves the regular check of the wave as the only way to
  // notice.
  scene.Destroy(Enemies()[0]->gameObject());  // never raises its death
  scene.RunFor(0.3);
  EXPECT_EQ(manager->GetEnemiesAlive(), 0);
  EXPECT_TRUE(manager->IsRoomCompleted());
}

TEST_F(RoomManagerTest, EntriesWithoutAModelSpawnNothingButCountAndTheWaveClearsAtOnce) {
  Build();
  Enter(Room(RoomType::Combat, {Wave({Entry(3, 0, EnemyVariant::Zombie_Acid)})}));
  // The counter includes the three entries that produced no enemy, so it can exceed the number of
  // enemies ever tracked.
  EXPECT_EQ(manager->GetEnemiesSpawned(), 3);
  EXPECT_TRUE(Enemies().empty());
  // One frame is enough: with nobody alive, the wave does not wait for the 0.1 s check.
  scene.Step();
  EXPECT_TRUE(manager->IsRoomCompleted());
}

TEST_F(RoomManagerTest, ABossRoomWithoutWavesCompletesAtStartAndReturnsToPathSelectionAtTheHold) {
  Build();
  RoomData& room = Room(RoomType::Boss);
  Enter(room);
  EXPECT_TRUE(manager->IsRoomCompleted());
  EXPECT_TRUE(room.isRoomCompleted());
  EXPECT_EQ(overlay->transitions, 1);
  Take();
  // Measured from completion, the checks fall at 1.4, 1.6 and 2.1 s. The room is put away at 1.5
  // s, while the overlay is holding, and the state changes only at the end of the hold at 2 s.
  scene.RunFor(1.4);
  EXPECT_TRUE(manager->IsRoomActive());
  scene.RunFor(0.2);  // 1.5 s after completion the room is put away
  EXPECT_FALSE(manager->IsRoomActive());
  EXPECT_FALSE(environment->ActiveSelf());
  EXPECT_EQ(game::GameManager::Instance()->GameState(), GameStates::Playing);
  scene.RunFor(0.5);  // the overlay holds from 1 s to 2 s
  EXPECT_EQ(Take(), (std::vector<std::string>{"state PathSelection"}));
  game::TransitionScreen::OnHoldDurationComplete.Raise();  // a later hold: the handler is gone
  EXPECT_TRUE(Take().empty());
}

TEST_F(RoomManagerTest, ALuckyRoomAsksForThePerkSelectionAndWithoutOneShowsItsOwnPerkButtons) {
  Build();
  RoomData& lucky = Room(RoomType::Lucky);
  lucky.perkChoiceCount = 2;
  Enter(lucky);
  // The request for the perk screen is followed by a look at whether one opened; this extra frame
  // gives the manager time to fall back to its own buttons.
  scene.Step();
  // The request must appear exactly once, so the manager may not repeat it when no screen answers.
  EXPECT_EQ(std::count(overlay->shown.begin(), overlay->shown.end(), "PerkSelectionScreen"), 1);
  // This scene's screen manager has no perk selection: the room's own buttons offer the choice.
  EXPECT_TRUE(manager->perkSelectionUI->ActiveSelf());
  auto buttons = manager->perkButtonParent->GetComponentsInChildren<game::RoomChoiceButton>();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_FALSE(manager->IsRoomCompleted());
  buttons[1]->gameObject().GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(manager->IsRoomCompleted());
  // The choice is made: the panel goes with it, before the path selection opens.
  EXPECT_FALSE(manager->perkSelectionUI->ActiveSelf());
}

TEST_F(RoomManagerTest, ALuckyRoomOpensThePerkSelectionOnceStartedAndCompletesWhenItCloses) {
  Build(true);
  RoomData& lucky = Room(RoomType::Lucky);
  manager->SetupRoom(&lucky);
  EXPECT_FALSE(perkSelection->IsOpen());  // not while the travel fade covers the room
  Enter(lucky);
  scene.Step();
  EXPECT_TRUE(perkSelection->IsOpen());
  // The game's perk screen took the request, so the room's own panel must stay hidden; showing
  // both would offer the choice twice.
  EXPECT_FALSE(manager->perkSelectionUI->ActiveSelf());
  scene.RunFor(1.0);
  EXPECT_FALSE(manager->IsRoomCompleted());  // the perk is still being chosen
  perkSelection->CloseScreen();              // the screen closes when a card is taken
  // The closing is noticed by the manager in a later frame and not through a direct call, hence
  // the steps before the check.
  scene.Step();
  scene.Step();
  EXPECT_TRUE(manager->IsRoomCompleted());
  EXPECT_TRUE(lucky.isRoomCompleted());
}

// The level-up and the room use the same screen object. Finding it open again after the first
// close is therefore the proof that the room made its own request, and only the second close may
// complete the room.
TEST_F(RoomManagerTest, ALuckyRoomWaitsForASelectionAlreadyOpenBeforeOfferingItsOwn) {
  Build(true);
  perkSelection->OpenScreen();  // a level-up's offer
  RoomData& lucky = Room(RoomType::Lucky);
  Enter(lucky);
  scene.RunFor(0.5);
  perkSelection->CloseScreen();
  scene.Step();
  scene.Step();
  // The level-up's offer is over; the room's own is open now and the room still waits for it.
  EXPECT_TRUE(perkSelection->IsOpen());
  EXPECT_FALSE(manager->IsRoomCompleted());
  perkSelection->CloseScreen();
  scene.Step();
  scene.Step();
  EXPECT_TRUE(manager->IsRoomCompleted());
}

TEST_F(RoomManagerTest, AChoiceRoomCompletesOnItsFirstChoiceOnly) {
  Build();
  RoomData& lucky = Room(RoomType::Lucky);
  // A choice made before any room has started must leave no trace: it adds nothing to the log and
  // does not use up the room's single choice.
  manager->OnPerkSelected(0);  // no room under way
  Enter(lucky);
  manager->OnPerkSelected(1);
  // The first choice has already completed the room, so this one and the direct CompleteRoom below
  // must not raise a second completion.
  manager->OnPerkSelected(2);
  manager->CompleteRoom();
  EXPECT_EQ(Take(), (std::vector<std::string>{"state Playing", "started " + lucky.roomName, "completed saved"}));
  EXPECT_TRUE(manager->hasSelectedChoice);
  manager->FailRoom();  // a completed room does not fail
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(lucky.isRoomCompleted());
}

TEST_F(RoomManagerTest, TheChoiceButtonsAndTheRepairButtonCompleteTheirRoom) {
  Build();
  RoomData& armory = Room(RoomType::Armory);
  Enter(armory);
  auto buttons = manager->weaponButtonParent->GetComponentsInChildren<game::RoomChoiceButton>();
  ASSERT_EQ(buttons.size(), 2u);
  // Indices count from 0 in the order of the buttons, so the second weapon has index 1.
  EXPECT_EQ(buttons[1]->index, 1);
  EXPECT_EQ(buttons[1]->kind, game::RoomChoiceButton::Kind::Weapon);
  buttons[1]->gameObject().GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(manager->IsRoomCompleted());

  // Three seconds cover both the putting away at 1.5 s and the end of the hold at 2 s. Entering
  // the next room sooner would let the old room's return interfere with it.
  scene.RunFor(3.0);  // back to path selection; the next room
  RoomData& repair = Room(RoomType::Repair);
  Enter(repair);
  EXPECT_TRUE(manager->IsRoomInProgress());
  manager->repairButton->Press();
  EXPECT_TRUE(repair.isRoomCompleted());
  // The button completes the room without any countdown having to run out. The 15 is a default,
  // since the test sets no repair time.
  EXPECT_EQ(manager->GetRepairTimer(), 15.0f);
}

TEST_F(RoomManagerTest, FailingARoomSavesItUncompletedAndFailsTheLevel) {
  Build();
  RoomData& room = Room(RoomType::Combat, {Wave({Entry(2, 0)})});
  // The flag is set beforehand so that the failure has something to clear; on a fresh room the
  // check below would pass even if nothing were saved.
  room.SetRoomCompleted(true);
  Enter(room);
  Take();
  manager->FailRoom();
  EXPECT_FALSE(room.isRoomCompleted());
  EXPECT_FALSE(manager->IsRoomInProgress());
  EXPECT_EQ(game::GameManager::Instance()->GameState(), GameStates::GameOver);
  // Game over resets the room: its enemies go and it is put away.
  EXPECT_EQ(Take(), (std::vector<std::string>{"failed", "state GameOver"}));
  EXPECT_FALSE(manager->IsRoomActive());
  EXPECT_EQ(manager->GetEnemiesAlive(), 0);
  // Destroyed objects leave the scene at the end of a step, so the search by name is made only
  // after one.
  scene.Step();
  EXPECT_EQ(scene.Find("Normal_Zombie_Basic_Type1_0"), nullptr);
}

TEST_F(RoomManagerTest, PathSelectionDuringAWaveResetsTheRoomAndStopsItsSpawning) {
  Build();
  // Five enemies 1 s apart leave four still to come. The 3 s run after the reset would bring in
  // several of them if the spawning had not been stopped.
  RoomData& room = Room(RoomType::Combat, {Wave({Entry(5, 1.0f)})});
  Enter(room);
  ASSERT_EQ(Enemies().size(), 1u);
  game::GameManager::Instance()->SetGameState(GameStates::PathSelection);
  EXPECT_FALSE(manager->IsRoomInProgress());
  EXPECT_EQ(manager->GetTotalWaves(), 0);
  scene.RunFor(3.0);
  EXPECT_TRUE(Enemies().empty());
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy").size(), 0u);
  EXPECT_FALSE(room.isRoomCompleted());
}

TEST_F(RoomManagerTest, TheRoomEntryIsAnnouncedAfterEachHold) {
  Build();
  std::vector<RoomData*> entered;
  auto s = RoomManager::OnRoomEnter.Subscribe([&](RoomData* r) { entered.push_back(r); });
  // With no room armed the hold is still announced, with null, so handlers of OnRoomEnter must
  // accept a null room.
  game::TransitionScreen::OnHoldDurationComplete.Raise();
  scene.RunFor(0.1);
  RoomData& room = Room(RoomType::Repair);
  manager->SetupRoom(&room);
  game::TransitionScreen::OnHoldDurationComplete.Raise();
  scene.Step();
  // One frame after the second hold the list is unchanged: the announcement comes a short moment
  // later, within 0.1 s, and not during the event itself.
  EXPECT_EQ(entered, (std::vector<RoomData*>{nullptr}));
  scene.RunFor(0.1);
  EXPECT_EQ(entered, (std::vector<RoomData*>{nullptr, &room}));
}

// The manager only forgets its enemies: both objects remain in the scene with their tag, and its
// handler is taken off their death event, so a later death would no longer reach it. With nobody
// tracked the wave counts as cleared and the room completes.
TEST_F(RoomManagerTest, KillingAllForDebuggingStopsTrackingWithoutDestroying) {
  Build();
  Enter(Room(RoomType::Combat, {Wave({Entry(2, 0)})}));
  // Taken before the call, because the manager's list is empty afterwards; the pointers stay valid
  // since nothing is destroyed.
  const auto spawned = Enemies();
  manager->DebugKillAllEnemies();
  EXPECT_TRUE(Enemies().empty());
  scene.RunFor(0.15);
  EXPECT_EQ(scene.FindGameObjectsWithTag("Enemy").size(), 2u);
  EXPECT_EQ(Take().back(), "completed saved");
  EXPECT_EQ(spawned[0]->OnEnemyDeath.HandlerCount(), 0u);
}

// The manager remembers one room as the previous one and clears the flag on that room only, doing
// nothing while none is set. Leaving a room clears the flag of the armed room, which is a separate
// reference.
TEST_F(RoomManagerTest, TheCurrentRoomFlagsAreClearedThroughTheManager) {
  Build();
  RoomData& a = Room(RoomType::Repair);
  RoomData& b = Room(RoomType::Lucky);
  a.SetCurrentRoom(true);
  b.SetCurrentRoom(true);
  manager->SetPreviousRoomNotCurrent();  // none yet
  EXPECT_EQ(manager->SetPreviousCurrentRoom(&a), &a);
  manager->SetPreviousRoomNotCurrent();
  EXPECT_FALSE(a.isCurrentRoom());
  manager->SetupRoom(&b);
  manager->OnPlayerLeaveRoom();
  EXPECT_FALSE(b.isCurrentRoom());
}

TEST_F(RoomManagerTest, CompletingWithoutARoomDoesNothing) {
  Build();
  manager->CompleteRoom();
  manager->FailRoom();
  // Long enough for the 1.5 s and 2 s steps that follow a completion, so a transition or state
  // change started by mistake would show up.
  scene.RunFor(3.0);
  EXPECT_EQ(overlay->transitions, 0);
  EXPECT_EQ(game::GameManager::Instance()->GameState(), GameStates::Idle);
}
