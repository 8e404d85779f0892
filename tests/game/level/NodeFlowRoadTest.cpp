#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/ui/Button.h"
#include "game/core/GameData.h"
#include "game/enemies/EnemiesData.h"
#include "game/level/RoomController.h"
#include "game/rooms/RoomChoiceButton.h"
#include "game/scene/GameApp.h"
#include "game/services/RunTally.h"
#include "tests/game/level/NodeFlowWorld.h"
#include "tests/game/rooms/NodeFlowStandIns.h"

using game::GameManager;
using game::GameStates;
using game::LevelManager;
using game::NodeType;
using game::RoomManager;
using game::RoomType;

namespace {

game::WaveData Wave(int count) {
  game::EnemySpawn e;
  e.count = count;
  e.spawnDelay = 0.2f;
  game::WaveData w;
  w.enemies = {e};
  w.timeBetweenWaves = 1.0f;
  return w;
}

// Plays what the player would: picks the given option at each fork when the path selection
// shows the paths, and takes the first choice of each choice room once it is under way.
class Pilot {
 public:
  std::vector<int> options;  // per fork, in order
  std::vector<std::string> choices;

  void Act(engine::Scene& scene, standin::PathSelectionScreen& paths) {
    LevelManager& level = *LevelManager::Instance();
    RoomManager& rooms = *RoomManager::Instance();
    if (paths.Open() && !level.GetCurrentRoom() && !level.HasPathSelected()) {
      const int option = fork_ < options.size() ? options[fork_] : 0;
      ++fork_;
      paths.Pick(option);
      paths.Play();
    }
    if (!rooms.IsRoomInProgress() || rooms.hasSelectedChoice || IsCombatRoomType(rooms.GetCurrentRoomType())) return;
    const std::string type = game::EnumName(rooms.GetCurrentRoomType());
    if (rooms.GetCurrentRoomType() == RoomType::Repair) {
      choices.push_back(type);
      rooms.repairButton->Press();
      return;
    }
    // A lucky room shows its buttons once it has asked for the perk selection (a frame after it
    // starts).
    engine::GameObject* row =
        rooms.GetCurrentRoomType() == RoomType::Lucky ? rooms.perkButtonParent.Get() : rooms.weaponButtonParent.Get();
    for (auto* button : row->GetComponentsInChildren<game::RoomChoiceButton>()) {
      if (!button->gameObject().IsDestroyRequested()) {
        choices.push_back(type);
        button->gameObject().GetComponent<engine::Button>()->Press();
        break;
      }
    }
    (void)scene;
  }

 private:
  std::size_t fork_ = 0;
};

class NodeFlowRoad : public nodetest::NodeFlowWorld {
 protected:
  game::EnemiesData catalogue;
  engine::ObjectTemplate model{"Zombie_Model", [](engine::GameObject&) {}};
  standin::TransitionOverlay* overlay = nullptr;
  standin::TravelScreen* travel = nullptr;
  standin::PathSelectionScreen* paths = nullptr;
  standin::Fighter* fighter = nullptr;
  int levelStarts = 0;
  std::vector<engine::Subscription> subscriptions;

  NodeFlowRoad() {
    withRoomManager = true;
    game::EnemyData basic;
    basic.name = "Zombie_Basic";
    basic.modelTemplate = &model;
    catalogue.Enemies.push_back(basic);
    enemies = &catalogue;
    templates.Register(standin::EnemyTemplate());  // the generic enemy, in place of its placeholder
  }

  void Start() {
    Build();
    overlay = &scene.CreateObject("ScreenManager").AddComponent<standin::TransitionOverlay>();
    travel = &scene.CreateObject("TransitioningScreen").AddComponent<standin::TravelScreen>();
    paths = &scene.CreateObject("PathSelectionScreen").AddComponent<standin::PathSelectionScreen>();
    fighter = &scene.CreateObject("Character").AddComponent<standin::Fighter>();
    subscriptions.push_back(GameManager::OnLevelStarted.Subscribe([this] { ++levelStarts; }));
    scene.Run(2);
    Game().StartLevel();  // the home screen's play button
  }

  // Plays until the level is completed or failed, or the time runs out.
  bool Play(Pilot& player, double seconds = 600.0) {
    return RunUntil(
        [&] {
          player.Act(scene, *paths);
          const GameStates s = Game().GameState();
          return s == GameStates::GameComplete || s == GameStates::GameOver;
        },
        seconds);
  }
};

}  // namespace

TEST_F(NodeFlowRoad, ALevelOfForksJoinedRoomsAndABossIsPlayedToTheEnd) {
  game::LevelNode& fork = level.AddNode("sidings", "Sidings", NodeType::PathChoice);
  game::PathData& yard = Path("yard", {RoomType::Combat, RoomType::Repair});
  yard.rooms[0]->waves = {Wave(3), Wave(2)};
  fork.pathOptions = {&yard, &Path("crossing", {RoomType::Lucky})};
  Single("junction", NodeType::JoinedRoom, RoomType::Armory).joinedRoom->availableWeapons = {game::eWeapon::Gun};
  game::LevelNode& boss = Single("roundhouse", NodeType::BossRoom, RoomType::Boss);
  boss.joinedRoom->waves = {Wave(2)};
  Start();

  Pilot player;
  player.options = {0};
  ASSERT_TRUE(Play(player)) << "stuck at node " << Manager().GetCurrentNodeIndex() << ", room "
                            << Manager().GetCurrentRoomIndex() << ", state " << game::EnumName(Game().GameState());
  EXPECT_EQ(Game().GameState(), GameStates::GameComplete);
  EXPECT_EQ(game::GameData::CurrentGameLevel(), 1);
  // Three nodes of 37 units at 5 units a second, with the gaps between them, the fades and the fights.
  EXPECT_GT(scene.time().time, 40.0);

  // Every room on the road was completed and saved; the path not taken was not.
  for (game::RoomData* room : {yard.rooms[0], yard.rooms[1], level.NodeAt(1)->joinedRoom, boss.joinedRoom})
    EXPECT_TRUE(room->isRoomCompleted()) << room->roomId;
  EXPECT_FALSE(fork.pathOptions[1]->rooms[0]->isRoomCompleted());
  EXPECT_EQ(player.choices, (std::vector<std::string>{"Repair", "Armory"}));
  EXPECT_EQ(fighter->kills, 3 + 2 + 2);
  // The level starts once from the home screen and once per room; each arrival fades once and
  // each completion once.
  EXPECT_EQ(levelStarts, 1 + 4);
  EXPECT_EQ(travel->levelStarts, 4);
  EXPECT_EQ(overlay->transitions, 8);
  EXPECT_EQ(paths->autoContinues, 4);
  // The markers of the rooms played have turned into their explosion.
  for (engine::GameObject* node : built.spawner->GetSpawnedNodes()) {
    for (auto* marker : node->GetComponentsInChildren<game::RoomController>()) {
      if (marker->GetRoomData() && marker->GetRoomData()->isRoomCompleted()) {
        EXPECT_TRUE(marker->HasBeenDestroyed()) << marker->gameObject().Name();
        EXPECT_TRUE(marker->roomExplosionFX->ActiveSelf()) << marker->gameObject().Name();
      }
    }
  }
}

TEST_F(NodeFlowRoad, ALevelWhoseFirstNodeIsASingleRoomStartsThatRoomFromTheHomeScreen) {
  game::LevelNode& depot = Single("depot", NodeType::JoinedRoom, RoomType::Combat);
  depot.joinedRoom->waves = {Wave(2)};
  Single("roundhouse", NodeType::BossRoom, RoomType::Boss).joinedRoom->waves = {Wave(1)};
  int completions = 0;
  subscriptions.push_back(GameManager::OnLevelComplete.Subscribe([&] { ++completions; }));
  Start();
  // The walk into the room is a travel: the travel screen fades it in and play starts the room.
  ASSERT_TRUE(RunUntil([this] { return RoomManager::Instance()->IsRoomInProgress(); }, 30.0));
  EXPECT_EQ(RoomManager::Instance()->GetCurrentRoomData(), depot.joinedRoom);
  EXPECT_EQ(travel->levelStarts, 1);

  Pilot player;
  ASSERT_TRUE(Play(player));
  EXPECT_EQ(Game().GameState(), GameStates::GameComplete);
  // Past the last node the level is completed once, whatever steps on from its end point.
  EXPECT_FALSE(Manager().ProgressToNext());
  scene.RunFor(5.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(game::GameData::CurrentGameLevel(), 1);
}

TEST_F(NodeFlowRoad, TheOtherPathLeadsThroughALuckyRoom) {
  game::LevelNode& fork = level.AddNode("sidings", "Sidings", NodeType::PathChoice);
  fork.pathOptions = {&Path("yard", {RoomType::Repair}), &Path("crossing", {RoomType::Lucky, RoomType::Repair})};
  Start();
  Pilot player;
  player.options = {1};
  ASSERT_TRUE(Play(player));
  EXPECT_EQ(Game().GameState(), GameStates::GameComplete);
  EXPECT_EQ(player.choices, (std::vector<std::string>{"Lucky", "Repair"}));
  EXPECT_FALSE(fork.pathOptions[0]->rooms[0]->isRoomCompleted());
}

TEST(NodeFlowShippedLevel, TheAutopilotPlaysTheFirstLevelToItsEndInTheGameScene) {
  // The whole game scene as a player meets it: the path selection screen, the train led along
  // the lanes, the rooms' own enemies fought by the character, the choice rooms' buttons; the
  // autopilot presses every button through the pointer.
  gametest::TempFolder temp;
  game::GameApp app;
  engine::content::ContentDiagnostics d;
  game::GameOptions options;
  options.dataDir = temp.path();
  options.analyticsInitDelaySteps = 2;
  options.flow = game::LevelFlow::Node;
  options.autopilot = true;
  options.seed = 3;
  ASSERT_TRUE(app.Init(options, d)) << d.Report();
  std::vector<std::string> rooms;
  int completions = 0;
  for (int frame = 0; frame < 60 * 900 && completions == 0; ++frame) {
    app.Step();
    if (!app.InGameScene()) continue;
    if (GameManager::Instance()->GameState() == GameStates::GameComplete) ++completions;
    const RoomManager* manager = RoomManager::IsInstanceNull() ? nullptr : RoomManager::Instance();
    const game::RoomData* room = manager ? manager->GetCurrentRoomData() : nullptr;
    if (room && (rooms.empty() || rooms.back() != room->roomId)) rooms.push_back(room->roomId);
  }
  ASSERT_EQ(completions, 1) << "stuck at node " << LevelManager::Instance()->GetCurrentNodeIndex() << ", room "
                            << LevelManager::Instance()->GetCurrentRoomIndex() << ", state "
                            << game::EnumName(GameManager::Instance()->GameState());
  EXPECT_EQ(game::GameData::CurrentGameLevel(), 1);
  // The Ashen Line: a fork, the junction's armory, a fork, the water stop, the roundhouse.
  ASSERT_GE(rooms.size(), 6u);
  EXPECT_EQ(rooms.back(), "boss_easy_01");
  for (const std::string& id : rooms) EXPECT_EQ(engine::Prefs::Store().GetInt(id, 0), 1) << id;
  EXPECT_EQ(app.Tally().Get("lanesChosen"), 2);
  EXPECT_EQ(app.Tally().Get("roomsCleared"), static_cast<long long>(rooms.size()));
  app.Shutdown();
}
