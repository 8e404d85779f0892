/*
 * Checks the perk station, the end station and the loading of their settings by raising the
 * spawner's and the checkpoint screen's events by hand, instead of playing waves or deals. A
 * raised event places a station ahead of the train. The test then steps the scene until the
 * locomotive arrives, and reads target speeds, station state, wave index and game state. The
 * world's own waves pause far longer than a test runs, so a change in the wave index comes from a
 * station. Checks of a delay look shortly before and shortly after the moment it should end.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/math/Math.h"
#include "game/core/GameData.h"
#include "game/perks/CheckPointScreen.h"
#include "game/perks/Chest.h"
#include "tests/game/train/StationsTestWorld.h"

using game::eTrainCheckpointState;
using stationtest::World;

namespace {

// Asks the level's stations anew at each call, since each checkpoint wave may bring a different
// pooled object. Null until a first one has been placed.
game::TrainCheckpoint* StationOf(World& w) {
  engine::GameObject* station = w.levelStation->LastPerkStation();
  return station ? station->GetComponent<game::TrainCheckpoint>() : nullptr;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A world whose train has been running for a second, with a perk station placed ahead of it.
struct Arrival {
  World w;
  game::TrainCheckpoint* station = nullptr;
  // The train has to be running before the wave ends, because the station's place is measured from
  // where the locomotive is at that moment. No step follows the event, so a test starts with the
  // station still idle and the train on its way.
  Arrival() {
    w.Play();
    w.scene.RunFor(1.0);
    game::EnemySpawner::OnWaveEnded.Raise(World::Wave(true));
    station = StationOf(w);
  }
  // Busy begins when the locomotive arrives, which is before the train has rolled to a full stop.
  // Tests that need it standing also wait for TrainState::Stopped.
  bool Arrived() { return station->_StationState == eTrainCheckpointState::Busy; }
};

}  // namespace

TEST(PerkStation, OnlyAWaveLeadingToACheckpointPlacesOneAheadOfTheTrain) {
  World w;
  w.Play();
  w.scene.RunFor(1.0);
  game::EnemySpawner::OnWaveEnded.Raise(World::Wave(false));
  EXPECT_EQ(w.levelStation->LastPerkStation(), nullptr);
  EXPECT_EQ(w.movement().TargetSpeed(), w.sheet.TrainMaxSpeed);

  // Read before the event, as the station goes 40 units beyond the distance at that moment: with
  // the locomotive at 100 it stands at 140.
  const float travelled = w.movement().DistanceTravelled();
  game::EnemySpawner::OnWaveEnded.Raise(World::Wave(true));
  engine::GameObject* station = w.levelStation->LastPerkStation();
  ASSERT_NE(station, nullptr);
  EXPECT_TRUE(station->ActiveInHierarchy());
  ExpectNear(station->transform().Position(), w.movement().GetPositionAtDistance(travelled + 40.0f));
  const glm::vec3 euler = engine::math::ToEuler(station->transform().Rotation());
  EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
  // A roll of 270 degrees lays the root's own up axis on its side, so the check below looks at the
  // first child, which has to undo that roll.
  EXPECT_NEAR(euler.z, 270.0f, 1e-3f);
  // Whatever the placement's roll, the model stands up.
  engine::Transform* upright = station->transform().Children().front();
  ExpectNear(upright->Up(), glm::vec3(0, 1, 0));
  EXPECT_EQ(w.movement().TargetSpeed(), w.sheet.TrainBoostSpeed);
  EXPECT_EQ(station->GetComponent<game::TrainCheckpoint>()->_StationState, eTrainCheckpointState::Idle);
}

TEST(PerkStation, NearTheTracksEndItStandsAtTheEnd) {
  traintest::WorldOptions o = World::Defaults();
  // The track is 120 long and the train starts at z = 100, so 40 units ahead would be 140, past
  // the end. The station is held at 120 instead.
  o.tracks = {{{0, 0, 0}, {0, 0, 60}, {0, 0, 120}}};
  o.endOfPath = engine::EndOfPathInstruction::Stop;
  World w(o);
  game::EnemySpawner::OnWaveEnded.Raise(World::Wave(true));
  ASSERT_NE(w.levelStation->LastPerkStation(), nullptr);
  ExpectNear(w.levelStation->LastPerkStation()->transform().Position(), {0, 0, 120}, 0.05f);
}

TEST(PerkStation, TheLocomotiveStopsThereAndTheScreenOpensHalfARealSecondLater) {
  Arrival a;
  World& w = a.w;
  // At half speed a wait counted in game time would last a full real second and miss the 0.5
  // expected below.
  w.scene.time().timeScale = 0.5f;  // the wait is real time
  ASSERT_TRUE(w.RunUntil([&] { return a.Arrived(); }));
  EXPECT_EQ(w.movement().TargetSpeed(), 0.0f);
  const double arrivedAt = w.scene.time().unscaledTime;
  ASSERT_TRUE(w.RunUntil([&] { return w.checkPointScreen->opened > 0; }, 2.0));
  EXPECT_NEAR(w.scene.time().unscaledTime - arrivedAt, 0.5, 0.05);
  w.scene.time().timeScale = 1.0f;
  // Arrival only sets the target speed to zero, so the train still needs time to brake.
  ASSERT_TRUE(w.RunUntil([&] { return w.movement().State() == game::TrainState::Stopped; }));
  // The wagons rolling into the gate behind the locomotive neither stop it again nor reopen
  // the screen.
  w.scene.RunFor(3.0);
  EXPECT_EQ(w.checkPointScreen->opened, 1);
}

TEST(PerkStation, AFinishedDealSendsTheTrainOnAndStartsTheNextWave) {
  Arrival a;
  World& w = a.w;
  ASSERT_TRUE(w.RunUntil([&] { return a.Arrived(); }));
  // Longer than the half second before the screen opens, so the deal ends with the screen already
  // opened once.
  w.scene.RunFor(1.0);
  game::EnemySpawner* spawner = w.Spawner();
  ASSERT_NE(spawner, nullptr);
  const int wave = spawner->CurrentWaveIndex();

  // The treasure deal's chest completes first, then the checkpoint: one release only.
  game::Chest::ChestRewardComplete.Raise();
  game::CheckPointScreen::OnCheckPointFinished.Raise();
  EXPECT_EQ(a.station->_StationState, eTrainCheckpointState::Completed);
  EXPECT_EQ(w.movement().TargetSpeed(), w.sheet.TrainBoostSpeed);
  // The release has a second part: the train boosts away first, and only between 1.4 and 1.6
  // seconds after the deal does it drop to its normal speed, start the next wave and give the
  // station back.
  w.scene.RunFor(1.4);
  EXPECT_EQ(w.movement().TargetSpeed(), w.sheet.TrainBoostSpeed);
  EXPECT_EQ(spawner->CurrentWaveIndex(), wave);
  w.scene.RunFor(0.2);
  EXPECT_EQ(w.movement().TargetSpeed(), w.sheet.TrainMaxSpeed);
  EXPECT_EQ(spawner->CurrentWaveIndex(), wave + 1);
  EXPECT_FALSE(a.station->gameObject().ActiveInHierarchy());  // back in the pool
  // The wagons passing where it stood change nothing.
  w.scene.RunFor(5.0);
  EXPECT_GT(w.movement().CurrentSpeed(), 0.0f);
  EXPECT_EQ(w.checkPointScreen->opened, 1);
  EXPECT_EQ(spawner->CurrentWaveIndex(), wave + 1);
}

TEST(PerkStation, ACompletionWhileNoStationHoldsTheTrainChangesNothing) {
  Arrival a;
  World& w = a.w;
  const int wave = w.Spawner()->CurrentWaveIndex();
  game::CheckPointScreen::OnCheckPointFinished.Raise();
  game::Chest::ChestRewardComplete.Raise();
  EXPECT_EQ(a.station->_StationState, eTrainCheckpointState::Idle);
  EXPECT_EQ(w.movement().TargetSpeed(), w.sheet.TrainBoostSpeed);
  // Two seconds outlast the delayed part of a release, so one wrongly begun here would show in the
  // wave index or in a station gone from the track.
  w.scene.RunFor(2.0);
  EXPECT_EQ(w.Spawner()->CurrentWaveIndex(), wave);
  EXPECT_TRUE(a.station->gameObject().ActiveInHierarchy());
}

TEST(PerkStation, ItsLampsBlinkInTurn) {
  Arrival a;
  auto lamp = [&](int i) { return a.station->_Lights[static_cast<std::size_t>(i)]->ActiveSelf(); };
  EXPECT_TRUE(lamp(0));
  EXPECT_FALSE(lamp(1));
  // With the default interval of 0.5 seconds the lamps change at 0.5 and at 1.0. The checks fall
  // at 0.55 and 1.05, just past each change.
  a.w.scene.RunFor(0.55);
  EXPECT_FALSE(lamp(0));
  EXPECT_TRUE(lamp(1));
  a.w.scene.RunFor(0.5);
  EXPECT_TRUE(lamp(0));
}

TEST(EndStation, AppearsAfterTheLastWaveAndCompletesTheLevelOnce) {
  World w;
  // Unlike the pooled perk stations, this one exists from the start and stays inactive until it is
  // needed.
  engine::GameObject* station = w.levelStation->_ActivationStation.Get();
  ASSERT_NE(station, nullptr);
  EXPECT_FALSE(station->ActiveSelf());
  int completions = 0;
  engine::Subscription sub = game::GameManager::OnLevelComplete.Subscribe([&] { ++completions; });
  // Taken before the level completes, because completing it moves the saved level on by one.
  const int level = game::GameData::CurrentGameLevel();
  w.Play();
  w.scene.RunFor(1.0);
  const float travelled = w.movement().DistanceTravelled();
  game::EnemySpawner::OnAllWaveFinished.Raise();
  EXPECT_TRUE(station->ActiveSelf());
  ExpectNear(station->transform().Position(), w.movement().GetPositionAtDistance(travelled + 20.0f));
  EXPECT_EQ(w.movement().TargetSpeed(), w.sheet.TrainBoostSpeed);

  ASSERT_TRUE(w.RunUntil([&] { return w.levelStation->IsCompleting(); }));
  EXPECT_EQ(w.movement().TargetSpeed(), 0.0f);
  // Completion comes about two seconds after arrival: not yet at 1.9, done by 2.1.
  w.scene.RunFor(1.9);
  EXPECT_EQ(completions, 0);
  w.scene.RunFor(0.2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(w.gameManager->GameState(), game::GameStates::GameComplete);
  // The wagons reaching the station, and more time, complete nothing more.
  w.movement().SetSpeed(5.0f);
  w.scene.RunFor(5.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(game::GameData::CurrentGameLevel(), level + 1);
}

TEST(EndStation, NearTheTracksEndItStandsAtTheEnd) {
  traintest::WorldOptions o = World::Defaults();
  // Starting at z = 100, the usual 20 units ahead would be 120, but this track ends at 110.
  o.tracks = {{{0, 0, 0}, {0, 0, 60}, {0, 0, 110}}};
  o.endOfPath = engine::EndOfPathInstruction::Stop;
  World w(o);
  game::EnemySpawner::OnAllWaveFinished.Raise();
  ExpectNear(w.levelStation->_ActivationStation->transform().Position(), {0, 0, 110}, 0.05f);
}

// A train that reaches the end of a track that stops it, with waves still to play, meets the
// end station there and the level completes: it does not stand at the end for good. A track that
// loops has no end to reach.
TEST(EndStation, TheEndOfAStoppingTrackEndsTheLevelWithWavesStillToPlay) {
  struct Case {
    engine::EndOfPathInstruction mode;
    bool completes;
  };
  for (const Case c :
       {Case{engine::EndOfPathInstruction::Stop, true}, Case{engine::EndOfPathInstruction::Loop, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    traintest::WorldOptions o = World::Defaults();
    o.tracks = {{{0, 0, 0}, {0, 0, 60}, {0, 0, 140}}};
    o.endOfPath = c.mode;
    World w(o);
    int completions = 0;
    engine::Subscription sub = game::GameManager::OnLevelComplete.Subscribe([&] { ++completions; });
    w.Play();
    w.movement().SetSpeed(8.0f);
    const float length = w.movement().TrackLength();
    // From 100 to the end at 140 is 40 units, about five seconds at speed 8, so 12 seconds of game
    // time are ample. The time condition also ends the wait for the looping track, where no
    // station is expected, and the next line tells the two outcomes apart.
    ASSERT_TRUE(w.RunUntil([&] { return w.levelStation->IsEndStationShown() || w.scene.time().time > 12.0; }, 20));
    EXPECT_EQ(w.levelStation->IsEndStationShown(), c.completes);
    w.scene.RunFor(20.0);
    EXPECT_EQ(completions, c.completes ? 1 : 0);
    if (!c.completes) continue;
    ExpectNear(w.levelStation->_ActivationStation->transform().Position(), w.movement().GetPositionAtDistance(length),
               0.05f);
    EXPECT_EQ(w.gameManager->GameState(), game::GameStates::GameComplete);
    EXPECT_EQ(w.movement().CurrentSpeed(), 0.0f);
    // Every wave was still to play: the spawner is still in its first pause.
    EXPECT_EQ(w.Spawner()->CurrentWaveIndex(), 1);
  }
}

// A character that fell while the train pulled into the end station has lost the level.
TEST(EndStation, ALevelLostWhileTheTrainPullsInIsNotCompleted) {
  World w;
  int completions = 0;
  engine::Subscription sub = game::GameManager::OnLevelComplete.Subscribe([&] { ++completions; });
  w.Play();
  w.scene.RunFor(1.0);
  game::EnemySpawner::OnAllWaveFinished.Raise();
  ASSERT_TRUE(w.RunUntil([&] { return w.levelStation->IsCompleting(); }));
  w.gameManager->LevelFailed();
  // Runs past the two seconds after which an arrival would otherwise complete the level.
  w.scene.RunFor(3.0);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(w.gameManager->GameState(), game::GameStates::GameOver);
}

TEST(StationsContent, ProblemsAreReportedWithTheirFields) {
  engine::content::ContentDiagnostics diagnostics;
  const auto doc = engine::content::ContentDocument::Parse(R"({
    "perkStation": {"template": "", "distanceAhead": -4, "lampInterval": 0, "gate": {"size": [6, 0, 2]},
                    "lamps": [{"colour": "#FFFFFF"}], "parts": [{"name": "Post"}]},
    "endStation": {"parts": []},
    "depot": {}
  })",
                                                           "content/stations.json", diagnostics);
  game::StationsContent stations;
  stations.Load(doc.Root());
  std::vector<std::string> paths;
  for (const auto& i : diagnostics.Issues()) paths.push_back(i.path);
  // The whole list is compared, so the order of the reports matters too. It follows the loader and
  // not the text: "depot" stands last in the document but is reported first.
  EXPECT_EQ(paths, (std::vector<std::string>{"depot", "perkStation.template", "perkStation.distanceAhead",
                                             "perkStation.lampInterval", "perkStation.gate.size",
                                             "perkStation.lamps[0].colour", "perkStation.lamps", "endStation.gate",
                                             "endStation.parts"}))
      << diagnostics.Report();
  // A rejected value leaves the field's default in place: the empty name, -4 and 0 give way to
  // "PerkStation", 40 and 0.5.
  EXPECT_EQ(stations.perkStation.templateName, "PerkStation");
  EXPECT_EQ(stations.perkStation.distanceAhead, 40.0f);
  EXPECT_EQ(stations.perkStation.lampInterval, 0.5f);
}

TEST(PerkStation, AStationBackFromThePoolWorksAgainForTheNextCheckpoint) {
  Arrival a;
  World& w = a.w;
  // Three rounds against a pool set up with two stations, so that a used one has to serve again.
  for (int round = 0; round < 3; ++round) {
    game::TrainCheckpoint* station = StationOf(w);
    ASSERT_NE(station, nullptr);
    ASSERT_TRUE(w.RunUntil([&] { return station->_StationState == eTrainCheckpointState::Busy; })) << round;
    ASSERT_TRUE(w.RunUntil([&] { return w.movement().State() == game::TrainState::Stopped; })) << round;
    game::CheckPointScreen::OnCheckPointFinished.Raise();
    ASSERT_TRUE(w.RunUntil([&] { return !station->gameObject().ActiveInHierarchy(); })) << round;
    w.scene.RunFor(2.0);
    // Places the station for the next round. The one placed after the last round is never reached,
    // so the count below stays at three.
    game::EnemySpawner::OnWaveEnded.Raise(World::Wave(true));
  }
  EXPECT_EQ(w.checkPointScreen->opened, 3);
}
