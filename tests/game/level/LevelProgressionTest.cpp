/*
 * Drives the level manager through forks, single rooms and level ends, and checks where the
 * player, the progress and the game state end up. A test describes its nodes with Fork and Single,
 * then calls Start, which builds the world, subscribes to the events and runs two frames. After
 * that it steers the manager, lets scene time pass and reads the getters and the shared event log.
 * The log keeps the order of events, so a step that is raised twice, too early or not at all gives
 * a different list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/path/PathCreator.h"
#include "game/core/GameData.h"
#include "tests/game/level/NodeFlowWorld.h"

using game::GameStates;
using game::LevelManager;
using game::NodeType;
using game::RoomData;
using game::RoomType;
using nodetest::Near;

namespace {

class LevelProgression : public nodetest::NodeFlowWorld {
 protected:
  // One line per event in the order raised, written by the handlers that Listen subscribes.
  std::vector<std::string> events;
  // Declared after the log, so it is destroyed first, while the vector its handlers write to still
  // exists.
  std::vector<engine::Subscription> subscriptions;

  // Needs the manager, so it can run only after Build. The last two events are static and belong
  // to no single manager object; the others are subscribed on the manager of this world.
  void Listen() {
    LevelManager& m = Manager();
    // Captures only the fixture pointer, so the copy held by each handler still writes to the one
    // shared log.
    auto log = [this](std::string what) { events.push_back(std::move(what)); };
    subscriptions.push_back(m.OnNodeChanged.Subscribe([log](int i) { log("node " + std::to_string(i)); }));
    subscriptions.push_back(m.OnPathSelected.Subscribe([log](int i) { log("path " + std::to_string(i)); }));
    subscriptions.push_back(m.OnRoomEntered.Subscribe([log](int i) { log("room " + std::to_string(i)); }));
    subscriptions.push_back(m.OnStartPointReached.Subscribe([log] { log("start"); }));
    subscriptions.push_back(m.OnEndPointReached.Subscribe([log] { log("end"); }));
    subscriptions.push_back(m.OnNodeTypeChanged.Subscribe([log](NodeType t) { log("type " + game::EnumName(t)); }));
    subscriptions.push_back(LevelManager::OnPlayerReachRoom.Subscribe([log] { log("reach"); }));
    subscriptions.push_back(
        game::GameManager::OnGameStateChange.Subscribe([log](GameStates s) { log("state " + game::EnumName(s)); }));
  }

  // Loads and runs the managers' first frames (the chain is spawned and its objects found).
  void Start() {
    // The handlers are in place before the first frame runs, so anything raised while the level
    // starts would be logged too. The expected lists below begin with the test's own first step,
    // which means that a quiet start is checked along with it.
    Build();
    Listen();
    scene.Run(2);
  }
  // Hands out the log and leaves it empty, so a second call in the same test sees only what
  // happened since the first.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  static glm::vec3 Forward(const engine::GameObject& o) { return o.transform().Forward(); }
};

}  // namespace

// Counters 0 and 1 both give the first level, and 2 gives the second. The values outside that
// range, 5 and -1, also give the second level, so the counter does not wrap around here: counted
// from 1, a wrap would turn 5 into the first level again.
TEST_F(LevelProgression, TheSavedLevelCounterChoosesTheLevel) {
  Fork("F", {1});
  struct Case {
    int counter;
    const game::LevelData* expected;
  };
  for (const Case& c : {Case{0, &level}, Case{1, &level}, Case{2, &level2}, Case{5, &level2}, Case{-1, &level2}}) {
    services.store.SetInt(game::GameData::kCurrentGameLevelKey, c.counter);
    RegisterAssets({&level, &level2});
    EXPECT_EQ(LevelManager::LevelForSavedCounter(), c.expected) << c.counter;
  }
}

TEST_F(LevelProgression, WithoutLevelDataTheManagerStaysIdle) {
  services.store.SetInt(game::GameData::kCurrentGameLevelKey, 3);  // Level2, which has no asset here
  Build();
  scene.Run(2);
  LevelManager& m = Manager();
  // Cleared by hand after the first frames, so the calls below are made with no level at all. The
  // queries must answer null, the steps must answer false, and the refresh must still write a
  // progress record, with the node name "Invalid".
  m.currentLevel = nullptr;
  EXPECT_EQ(m.GetCurrentNode(), nullptr);
  EXPECT_EQ(m.GetCurrentRoom(), nullptr);
  EXPECT_FALSE(m.ProgressToNext());
  EXPECT_FALSE(m.SelectPath(0));
  m.ForceUpdatePathManager();
  EXPECT_EQ(m.GetProgress().currentNodeName, "Invalid");
  EXPECT_FALSE(m.GetProgress().canProgress);
  EXPECT_TRUE(built.spawner->GetSpawnedNodes().empty());
}

// The second option has three rooms, so its positions run through indices 0, 1 and 2, and index 3,
// the room count, stands for the end point. The refused calls come first to show that they leave
// no trace in the log.
TEST_F(LevelProgression, AForkOfTwoPathsIsWalkedRoomByRoomToTheLevelsEnd) {
  Fork("Sidings", {2, 3});
  Start();
  LevelManager& m = Manager();
  EXPECT_FALSE(m.SelectPath(2));  // the option count
  EXPECT_FALSE(m.SelectPath(-1));
  EXPECT_FALSE(m.ProgressToNext());  // no path chosen
  ASSERT_TRUE(m.SelectPath(1));
  EXPECT_EQ(Builder(0)->GetSelectedPath(), Builder(0)->GetRightPath());

  const game::PathData& path = *m.GetCurrentPath();
  for (int room = 0; room < 3; ++room) {
    ASSERT_TRUE(m.ProgressToNext());
    // The index already names the new room while the player is still on the way; it changes when
    // the step is taken, not on arrival.
    EXPECT_EQ(m.GetCurrentRoomIndex(), room);
    EXPECT_TRUE(m.IsMoving());
    ASSERT_TRUE(RunUntilStill());
    EXPECT_TRUE(m.IsInRoom());
    EXPECT_EQ(m.GetCurrentRoom(), path.rooms[static_cast<std::size_t>(room)]);
    EXPECT_TRUE(Near(m.GetPlayerPosition(), path.rooms[static_cast<std::size_t>(room)]->GetRoomPosition()));
  }
  EXPECT_EQ(Take(), (std::vector<std::string>{"path 1", "room 0", "reach", "room 1", "reach", "room 2", "reach"}));

  ASSERT_TRUE(m.ProgressToNext());
  EXPECT_EQ(m.GetCurrentRoomIndex(), 3);
  EXPECT_TRUE(m.IsAtEndPoint());
  EXPECT_EQ(m.GetCurrentRoom(), nullptr);
  // True as soon as the end point of the last node is the current position. The game state follows
  // only after the travel, which is why the test then waits for GameComplete.
  EXPECT_TRUE(m.IsLevelComplete());  // the end point of the last node
  // Arrival at the end point steps on by itself: past the last node the level is completed.
  ASSERT_TRUE(RunUntil([&] { return Game().GameState() == GameStates::GameComplete; }));
  EXPECT_TRUE(Near(m.GetPlayerPosition(), Builder(0)->EndPoint()));
  // A walk to the end point logs "end" twice before the state changes. A player who already stands
  // there gets it once, as the test of a travel at its target shows.
  EXPECT_EQ(Take(), (std::vector<std::string>{"end", "end", "state GameComplete"}));
}

// The player starts 20 units before the start point, turned a quarter away from the direction of
// travel. Ten units in 2.0 s make a speed of 5 units per second, so the whole way takes 4.0 s: at
// 3.9 s the player still moves, at 4.05 s the travel is over. The turn must be complete at half
// way, when the position is not.
TEST_F(LevelProgression, AStraightTravelTakesItsDistanceOverTheSpeedAndTurnsByHalfWay) {
  Fork("Sidings", {1});
  Start();
  LevelManager& m = Manager();
  const glm::vec3 start = Builder(0)->StartPoint();
  Player().transform().SetPositionAndRotation(start - glm::vec3(0.0f, 0.0f, 20.0f),
                                              engine::math::Euler(0.0f, -90.0f, 0.0f));
  m.MoveToStartPoint();
  // The smoke effect runs exactly as long as the travel here: on after the move begins, off once
  // it has ended.
  auto* smoke = m.smokeFx.Get();
  ASSERT_NE(smoke, nullptr);
  EXPECT_TRUE(smoke->IsPlaying());
  scene.RunFor(2.0);
  EXPECT_TRUE(Near(Forward(Player()), {0.0f, 0.0f, 1.0f}, 1e-3f));
  EXPECT_TRUE(Near(m.GetPlayerPosition(), start - glm::vec3(0.0f, 0.0f, 10.0f), 0.1f));
  scene.RunFor(1.9);
  EXPECT_TRUE(m.IsMoving());
  scene.RunFor(0.15);
  EXPECT_FALSE(m.IsMoving());
  EXPECT_FALSE(smoke->IsPlaying());
  EXPECT_TRUE(Near(m.GetPlayerPosition(), start));
  EXPECT_EQ(Take(), (std::vector<std::string>{"start"}));
}

TEST_F(LevelProgression, ATravelAlreadyAtItsTargetEndsAtOnceWithoutAStepOfItsOwn) {
  Fork("Sidings", {1});
  // A second node gives the level somewhere to go. Without it the index would stay 0 even if the
  // end point had wrongly stepped on.
  Single("Junction", NodeType::JoinedRoom);
  Start();
  LevelManager& m = Manager();
  // Only 0.005 units off the target, which counts as being there: the move is over when the call
  // returns, and no frame is needed.
  Player().transform().SetPosition(Builder(0)->EndPoint() + glm::vec3(0.005f, 0.0f, 0.0f));
  m.SelectPath(0);
  m.MoveToEndPoint();
  EXPECT_FALSE(m.IsMoving());
  EXPECT_FALSE(m.smokeFx->IsPlaying());
  EXPECT_TRUE(Near(m.GetPlayerPosition(), Builder(0)->EndPoint()));
  scene.Run(5);
  EXPECT_EQ(m.GetCurrentNodeIndex(), 0);  // an arrival at the end point would have moved on
  EXPECT_EQ(Take(), (std::vector<std::string>{"path 0", "end"}));
}

// Two steps are taken with no frame between them, so the travel to room 0 is replaced before it
// has moved the player. Only the last target may be reached and announced.
TEST_F(LevelProgression, ATravelAlongALaneEndsOnTheRoomFacingAlongTheLane) {
  Fork("Sidings", {3, 3});
  Start();
  LevelManager& m = Manager();
  m.SelectPath(0);  // the left lane, which bends around its rooms
  Player().transform().SetPosition(Builder(0)->StartPoint());
  m.ProgressToNext();
  m.ProgressToNext();  // a new step stops the first travel and heads for room 1
  EXPECT_EQ(m.GetCurrentRoomIndex(), 1);
  ASSERT_TRUE(RunUntilStill());
  const RoomData* room = m.GetCurrentRoom();
  EXPECT_TRUE(Near(m.GetPlayerPosition(), room->GetRoomPosition()));
  const engine::VertexPath& lane = Builder(0)->GetLeftPath()->vertexPath();
  // The second of three rooms lies at the middle of the lane, time 0.5. The difference between the
  // points just before and just after it gives the lane's direction there, which the player must
  // face on arrival.
  const glm::vec3 along = glm::normalize(lane.GetPointAtTime(0.51f) - lane.GetPointAtTime(0.49f));
  EXPECT_TRUE(Near(Forward(Player()), along, 1e-3f));
  // "room 0" is missing although its step was taken, because the room event belongs to the arrival
  // and the first travel never arrived.
  EXPECT_EQ(Take(), (std::vector<std::string>{"path 0", "room 1", "reach"}));
}

// Covers the change from node to node. The end of a fork leads on to the next node, and a single
// room is entered from its start point with no call from the test. Leaving that room again takes a
// ProgressToNext.
TEST_F(LevelProgression, ASingleRoomNodeIsEnteredByItselfAndTheNextNodeFollowsItsEnd) {
  Fork("Sidings", {1});
  Single("Junction", NodeType::JoinedRoom);
  Single("Roundhouse", NodeType::BossRoom, RoomType::Boss);
  Start();
  LevelManager& m = Manager();
  m.SelectPath(0);
  m.ProgressToNext();
  ASSERT_TRUE(RunUntilStill());
  m.ProgressToNext();  // to the end point, and by itself on to the joined room
  // All three conditions are needed: the node index changes before the room is reached, and
  // IsInRoom already holds while the player is travelling to it.
  ASSERT_TRUE(RunUntil([&] { return m.GetCurrentNodeIndex() == 1 && m.IsInRoom() && !m.IsMoving(); }));
  EXPECT_EQ(m.GetCurrentRoom(), level.NodeAt(1)->joinedRoom);
  EXPECT_TRUE(Near(m.GetPlayerPosition(), level.NodeAt(1)->joinedRoom->GetRoomPosition()));
  EXPECT_EQ(Take(), (std::vector<std::string>{"path 0", "room 0", "reach", "end", "end", "node 1", "type JoinedRoom",
                                              "start", "room 0", "reach"}));
  EXPECT_EQ(m.GetProgress().currentPositionDescription, "In JoinedRoom room");

  m.ProgressToNext();
  ASSERT_TRUE(RunUntil([&] { return m.GetCurrentNodeIndex() == 2 && m.IsInRoom() && !m.IsMoving(); }));
  EXPECT_EQ(m.GetProgress().currentNodeType, NodeType::BossRoom);
  m.ProgressToNext();
  ASSERT_TRUE(RunUntil([&] { return Game().GameState() == GameStates::GameComplete; }));
  // The closing node is never entered.
  EXPECT_GT(glm::distance(m.GetPlayerPosition(), built.spawner->GetEndLevelNode()->transform().Position()), 20.0f);
}

// The cases share one world. No path is chosen between them, so the progress stays at the fork's
// start and the state set before the refresh is the only thing that differs. Even GameComplete and
// Paused give way to the path selection; only Idle is left alone.
TEST_F(LevelProgression, TheRefreshAtAForksStartOpensThePathSelectionInEveryStateButIdle) {
  Fork("Sidings", {1});
  struct Case {
    GameStates state;
    GameStates after;
  };
  Start();
  for (const Case& c : {Case{GameStates::Idle, GameStates::Idle}, Case{GameStates::Playing, GameStates::PathSelection},
                        Case{GameStates::Transitioning, GameStates::PathSelection},
                        Case{GameStates::GameComplete, GameStates::PathSelection},
                        Case{GameStates::Paused, GameStates::PathSelection}}) {
    Game().SetGameState(c.state);
    Manager().ForceUpdatePathManager();
    EXPECT_EQ(Game().GameState(), c.after) << game::EnumName(c.state);
  }
}

TEST_F(LevelProgression, ThePathSelectionWithNoRoomUnderWaySendsThePlayerToTheStartPoint) {
  Fork("Sidings", {1});
  Start();
  Player().transform().SetPosition(glm::vec3(5.0f, 0.2f, -30.0f));
  Game().SetGameState(GameStates::PathSelection);
  // The change of state starts the travel by itself, within the call, since no frame has run yet.
  EXPECT_TRUE(Manager().IsMoving());
  ASSERT_TRUE(RunUntilStill());
  EXPECT_TRUE(Near(Manager().GetPlayerPosition(), Builder(0)->StartPoint()));
}

TEST_F(LevelProgression, PlayFromTheHomeScreenOpensTheFirstForksPathSelection) {
  Fork("Sidings", {1, 2});
  Start();
  Game().StartLevel();
  scene.Step();
  EXPECT_EQ(Game().GameState(), GameStates::PathSelection);
  ASSERT_TRUE(RunUntilStill());
  EXPECT_TRUE(Near(Manager().GetPlayerPosition(), Builder(0)->StartPoint()));
}

// Follows the four progress texts and the room list from the start of a fork to a node whose room
// is taken away. The texts are read right after a step, without waiting for the player to arrive.
TEST_F(LevelProgression, ProgressTextsDescribeWhereThePlayerObjectStands) {
  Fork("Sidings", {2});
  Single("Junction", NodeType::JoinedRoom);
  Start();
  LevelManager& m = Manager();
  auto texts = [&] {
    const auto& p = m.GetProgress();
    return std::vector<std::string>{p.currentNodeName, p.currentPathName, p.currentRoomName,
                                    p.currentPositionDescription};
  };
  EXPECT_EQ(texts(), (std::vector<std::string>{"Sidings", "No Path Selected", "Start Point",
                                               "At node start point - select a path"}));
  EXPECT_TRUE(m.currentPathRooms.empty());
  m.SelectPath(0);
  EXPECT_EQ(texts(), (std::vector<std::string>{"Sidings", "Path Sidings0", "Start Point", "At node start point"}));
  m.ProgressToNext();
  m.ProgressToNext();
  // No frame has run since the two steps, so the texts name the room being travelled to. Room
  // index 1 is written as "room 2 of 2".
  EXPECT_EQ(texts(), (std::vector<std::string>{"Sidings", "Path Sidings0", "Room Sidings0_1", "In room 2 of 2"}));
  // The number in brackets is the position index: -2 for the start point, 0 and 1 for the rooms,
  // and the room count, here 2, for the end point. In the single node below, the end point is
  // therefore 1.
  EXPECT_EQ(m.currentPathRooms, (std::vector<std::string>{"[-2] Start Point", "[0] Room Sidings0_0",
                                                          "[1] Room Sidings0_1 <- CURRENT", "[2] End Point"}));
  m.MoveToEndPoint();
  EXPECT_EQ(texts(), (std::vector<std::string>{"Sidings", "Path Sidings0", "End Point", "At node end point"}));
  ASSERT_TRUE(RunUntil([&] { return m.GetCurrentNodeIndex() == 1; }));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Junction", "Single Path", "Start Point", "At node start point"}));
  EXPECT_EQ(m.currentPathRooms,
            (std::vector<std::string>{"[-2] Start Point <- CURRENT", "[0] Room Junction", "[1] End Point"}));
  level.NodeAt(1)->joinedRoom = nullptr;
  // The room was removed behind the manager's back, so a refresh is needed before the texts are
  // compared.
  m.ForceUpdatePathManager();
  EXPECT_EQ(texts(),
            (std::vector<std::string>{"Junction", "Single Path", "No Room Assigned", "No room data available"}));
}

// The option index depends on the number of lanes. In a fork of three, option 0 is the center, 1
// the left and 2 the right; in a fork of two, 0 is the left and 1 the right.
TEST_F(LevelProgression, TheLaneShortcutsSelectTheOptionThatLiesOnThatLane) {
  Fork("Three", {1, 1, 1});
  Fork("Two", {1, 1});
  Start();
  LevelManager& m = Manager();
  m.SelectLeftPath();
  EXPECT_EQ(m.GetSelectedPathIndex(), 1);
  EXPECT_EQ(Builder(0)->GetSelectedPath(), Builder(0)->GetLeftPath());
  m.SelectRightPath();
  EXPECT_EQ(m.GetSelectedPathIndex(), 2);
  m.SelectCenterPath();
  EXPECT_EQ(m.GetSelectedPathIndex(), 0);
  EXPECT_EQ(Builder(0)->GetSelectedPath(), Builder(0)->GetCenterPath());

  // Jumps to the second fork by writing the progress directly, with -1 for no path chosen. The
  // refresh then brings the manager in line with the new node.
  m.progress.currentNodeIndex = 1;
  m.progress.selectedPathIndex = -1;
  m.ForceUpdatePathManager();
  m.SelectCenterPath();  // no center lane in a fork of two
  EXPECT_EQ(m.GetSelectedPathIndex(), -1);
  m.SelectLeftPath();
  EXPECT_EQ(m.GetSelectedPathIndex(), 0);
  m.SelectRightPath();
  EXPECT_EQ(m.GetSelectedPathIndex(), 1);
  EXPECT_EQ(Builder(1)->GetSelectedPath(), Builder(1)->GetRightPath());
}

// The selection also works in the other direction, from the builder to the manager. The single
// "path 1" shows that repeating a selection raises no second event, so the two cannot keep
// notifying each other.
TEST_F(LevelProgression, ALaneSelectedOnTheBuilderIsTheChosenPath) {
  Fork("Sidings", {1, 1});
  Start();
  Builder(0)->SelectPath(1);
  EXPECT_EQ(Manager().GetSelectedPathIndex(), 1);
  Builder(0)->SelectPath(1);  // the same again changes nothing
  EXPECT_EQ(Take(), (std::vector<std::string>{"path 1"}));
}

TEST_F(LevelProgression, APathWithoutRoomsLeadsStraightToItsEnd) {
  game::LevelNode& fork = Fork("Sidings", {1});
  // Added before Start, because the world is built from the node's options as they are then.
  fork.pathOptions.push_back(&level.AddPath("empty", "Empty"));
  Start();
  LevelManager& m = Manager();
  m.SelectPath(1);
  m.ProgressToNext();
  EXPECT_TRUE(m.IsAtEndPoint());
  // With no rooms the room count is 0, so index 0 already means the end point, just as index 3
  // does on a path of three rooms.
  EXPECT_EQ(m.GetCurrentRoomIndex(), 0);
  ASSERT_TRUE(RunUntil([&] { return Game().GameState() == GameStates::GameComplete; }));
}

TEST_F(LevelProgression, WithoutNodeObjectsSelectionStillCountsButNobodyTravels) {
  Fork("Sidings", {2});
  Start();
  LevelManager& m = Manager();
  // Progress is kept in the manager, while travelling needs the spawned nodes for its positions.
  // With the spawner gone the steps still count and return true, and the position must stay
  // exactly the same, hence the comparison without tolerance.
  m.levelSpawner = nullptr;
  m.ForceUpdatePathManager();
  const glm::vec3 before = m.GetPlayerPosition();
  EXPECT_TRUE(m.SelectPath(0));
  EXPECT_TRUE(m.ProgressToNext());
  EXPECT_EQ(m.GetCurrentRoomIndex(), 0);
  EXPECT_FALSE(m.IsMoving());
  scene.Run(10);
  EXPECT_EQ(m.GetPlayerPosition(), before);
}

TEST_F(LevelProgression, TheAutomaticModeMovesOnAfterEachArrivalAndEachCompletedRoom) {
  Fork("Sidings", {2});
  Start();
  LevelManager& m = Manager();
  m.SelectPath(0);
  m.CompleteCurrentRoom();  // not automatic: nothing
  EXPECT_TRUE(m.IsAtStartPoint());
  // From here on a completed room takes the next step. One call at the start point leads to room
  // 0, and the arrivals then carry the player through the rest of the level with no further call.
  m.autoMoveToNextRoom = true;
  m.CompleteCurrentRoom();
  EXPECT_EQ(m.GetCurrentRoomIndex(), 0);
  ASSERT_TRUE(RunUntil([&] { return Game().GameState() == GameStates::GameComplete; }));
}

TEST_F(LevelProgression, ALevelResumesInTheRoomMarkedCurrent) {
  Fork("Sidings", {1});
  game::LevelNode& second = Fork("Coal", {1, 2});
  // The parts of Start are spelled out because the mark has to be set between the load and the
  // first frame, which is where the manager looks for the room to resume in.
  Build();
  Listen();
  second.pathOptions[1]->rooms[1]->SetCurrentRoom(true);  // after the run reset of the load
  scene.Step();
  LevelManager& m = Manager();
  EXPECT_EQ(m.GetCurrentNodeIndex(), 1);
  EXPECT_EQ(m.GetSelectedPathIndex(), 1);
  EXPECT_EQ(m.GetCurrentRoomIndex(), 1);
  EXPECT_TRUE(m.IsInRoom());
  ASSERT_TRUE(RunUntil([&] { return !events.empty() && events.back() == "reach"; }, 1.0));
  EXPECT_TRUE(Near(m.GetPlayerPosition(), second.pathOptions[1]->rooms[1]->GetRoomPosition()));
  EXPECT_EQ(Builder(1)->GetSelectedPath(), Builder(1)->GetRightPath());
  // The arrival is not announced in the very first frame: the scene clock has reached at least 0.1
  // s by the time it is seen.
  EXPECT_GE(scene.time().time, 0.1);
}
