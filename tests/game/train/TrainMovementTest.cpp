/*
 * Checks how the locomotive's speed, target, state and distance develop along a track. Tests build
 * a World, set a target speed through a command or a spawner event and, where movement matters,
 * call Play and let the scene run. The commands change only the target; the current speed then
 * moves towards it at 5 units per second squared. The expected figures follow from that rate on a
 * sheet with a cruise speed of 2 and a boost speed of 10.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/rooms/EnemySpawner.h"
#include "tests/game/train/TrainTestWorld.h"

using game::TrainState;
using traintest::kFrame;
using traintest::World;
using traintest::WorldOptions;

namespace {

// One change of speed at a constant rate of 5. The time is the speed difference over 5, and the
// distance is the average speed times that time: boost to cruise takes (10 - 2) / 5 = 1.6 s and
// covers 6 * 1.6 = 9.6 units.
struct SpeedCase {
  const char* name;
  // Null starts the case from rest.
  std::function<void(World&)> before;   // brings the train to its starting speed
  // Null leaves the target at cruise, which a new train already has.
  std::function<void(World&)> command;  // the speed command under test
  float target;
  double seconds;
  float distance;  // travelled while changing speed
  TrainState during;
  TrainState finalState;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's bytes.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class TrainSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

// Lets the scene run until the boost speed is reached. It returns void because ASSERT_GT can only
// be used in functions that return nothing.
void ToBoost(World& w) {
  w.movement().SetSpeed(w.sheet.TrainBoostSpeed);
  ASSERT_GT(w.TimeToReach(w.sheet.TrainBoostSpeed), 0.0);
}

}  // namespace

// The start distance, the subscription and the timing all begin after the command, so the run up
// to boost counts for none of them. No frame passes between the command and the subscription, so
// the first change of state is still caught.
TEST_P(TrainSpeedTest, ReachesItsTargetInTimeAndDistance) {
  const SpeedCase& c = GetParam();
  World w(WorldOptions{});
  w.Play();
  if (c.before) c.before(w);
  if (c.command) c.command(w);
  const float startDistance = w.movement().DistanceTravelled();
  // Braking is fastest at its beginning and accelerating at its end, so the larger of the two
  // speeds bounds what one frame can cover. At boost, a frame of 1/60 s gives a margin of 10 / 60
  // * 1.5 = 0.25 units.
  const float topSpeed = std::max(w.movement().CurrentSpeed(), c.target);
  std::vector<TrainState> states;
  engine::Subscription s = w.movement().OnStateChanged.Subscribe([&](TrainState st) { states.push_back(st); });

  EXPECT_NEAR(w.TimeToReach(c.target), c.seconds, kFrame * 1.01);
  // Frame by frame the distance is within a frame and a half at top speed of the exact figure.
  const float margin = topSpeed * kFrame * 1.5f;
  EXPECT_NEAR(w.movement().DistanceTravelled() - startDistance, c.distance, margin);
  // The state is checked one frame after the speed has arrived.
  w.scene.Step();
  EXPECT_EQ(w.movement().State(), c.finalState);
  EXPECT_FLOAT_EQ(w.movement().CurrentSpeed(), c.target);
  // Raised on changes only: once on the way, once on arrival.
  EXPECT_EQ(states, (std::vector<TrainState>{c.during, c.finalState}));
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Sheet, TrainSpeedTest,
    ::testing::Values(SpeedCase{"RestToCruise", nullptr, nullptr, 2.0f, 0.4, 0.4f, TrainState::Accelerating,
                                TrainState::Moving},
                      SpeedCase{"RestToBoost", nullptr, [](World& w) { w.movement().SpeedUp(w.sheet.TrainBoostSpeed); },
                                10.0f, 2.0, 10.0f, TrainState::Accelerating, TrainState::Moving},
                      SpeedCase{"BoostToStop", ToBoost, [](World& w) { w.movement().Stop(); }, 0.0f, 2.0, 10.0f,
                                TrainState::Slowing, TrainState::Stopped},
                      SpeedCase{"BoostBackToCruise", ToBoost, [](World& w) { w.movement().ResumeMoving(); }, 2.0f, 1.6,
                                9.6f, TrainState::Slowing, TrainState::Moving}),
    [](const ::testing::TestParamInfo<SpeedCase>& p) { return std::string(p.param.name); });

// The start lies 3 units off the track, so x must come back as 0 while the distance follows from
// the z of 120. The expected height of 0.5 does not come from the start position, whose y is 0.
TEST(TrainMovement, StartsStandingOnTheTrackAtTheClosestPointAndHeadsForCruise) {
  WorldOptions o;
  o.start = {3, 0, 120};  // beside a straight track along +Z
  World w(o);
  EXPECT_NEAR(w.movement().DistanceTravelled(), 120.0f, 0.01f);
  EXPECT_EQ(w.movement().CurrentSpeed(), 0.0f);
  EXPECT_EQ(w.movement().TargetSpeed(), w.sheet.TrainMaxSpeed);
  EXPECT_EQ(w.movement().State(), TrainState::Stopped);
  const glm::vec3 p = w.train->transform().Position();
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.y, 0.5f, 1e-3f);
  EXPECT_NEAR(p.z, 120.0f, 0.01f);
}

// The target is cruise from the beginning, so only the missing Play holds the train here. The
// default start lies 100 units along the track.
TEST(TrainMovement, StandsStillUntilTheLevelIsPlayed) {
  World w(WorldOptions{});
  w.scene.RunFor(1.0);
  EXPECT_EQ(w.movement().CurrentSpeed(), 0.0f);
  EXPECT_NEAR(w.movement().DistanceTravelled(), 100.0f, 0.01f);
}

TEST(TrainMovement, PausingKeepsSpeedsAndDistanceAndPlayingResumesFromThem) {
  World w(WorldOptions{});
  w.Play();
  // 12 frames of 1/60 s at a rate of 5 give a speed of 1, which leaves 0.2 s of acceleration for
  // after the pause.
  w.scene.Run(12);  // half way to cruise
  const float speed = w.movement().CurrentSpeed();
  const float distance = w.movement().DistanceTravelled();
  ASSERT_GT(speed, 0.5f);
  ASSERT_LT(speed, 1.5f);

  w.gameManager->PauseTheGame();
  w.scene.RunFor(2.0);
  // Compared exactly, because a paused train may not move on by even one frame.
  EXPECT_EQ(w.movement().CurrentSpeed(), speed);
  EXPECT_EQ(w.movement().TargetSpeed(), w.sheet.TrainMaxSpeed);
  EXPECT_EQ(w.movement().DistanceTravelled(), distance);
  EXPECT_EQ(w.movement().State(), TrainState::Accelerating);

  w.gameManager->ResumeTheGame();
  EXPECT_NEAR(w.TimeToReach(w.sheet.TrainMaxSpeed), 0.2, kFrame * 1.01);
}

// A cruise speed copied at creation would still be 2 here. ResumeMoving takes the sheet's new
// value as the target, and 4 / 5 gives the 0.8 s.
TEST(TrainMovement, SpeedsFollowTheSheetLive) {
  World w(WorldOptions{});
  w.sheet.TrainMaxSpeed = 4.0f;  // an upgrade or a designer's change after creation
  w.movement().ResumeMoving();
  w.Play();
  EXPECT_NEAR(w.TimeToReach(4.0f), 0.8, kFrame * 1.01);
}

namespace {
struct TargetCase {
  const char* name;
  float target;
  std::function<void(game::TrainMovement&)> command;
  float expected;
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
class TrainTargetTest : public ::testing::TestWithParam<TargetCase> {};
}  // namespace

// The level is never played, so the current speed stays 0 and only the command's effect on the
// target shows.
TEST_P(TrainTargetTest, SetsOnlyTheTargetSpeed) {
  World w(WorldOptions{});
  // Gives the command a known target to work on. From 2, SlowDown(0.5) leaves 1.5, SlowDown(7.5)
  // ends at 0 instead of -5.5, and SpeedUp(3) gives 3 rather than 5.
  w.movement().SetSpeed(GetParam().target);
  GetParam().command(w.movement());
  EXPECT_FLOAT_EQ(w.movement().TargetSpeed(), GetParam().expected);
  EXPECT_EQ(w.movement().CurrentSpeed(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, TrainTargetTest,
    ::testing::Values(TargetCase{"SlowDownPart", 2.0f, [](game::TrainMovement& m) { m.SlowDown(0.5f); }, 1.5f},
                      TargetCase{"SlowDownExactlyAll", 2.0f, [](game::TrainMovement& m) { m.SlowDown(2.0f); }, 0.0f},
                      TargetCase{"SlowDownMoreThanAll", 2.0f, [](game::TrainMovement& m) { m.SlowDown(7.5f); }, 0.0f},
                      TargetCase{"SpeedUpSetsNotAdds", 2.0f, [](game::TrainMovement& m) { m.SpeedUp(3.0f); }, 3.0f},
                      TargetCase{"ResumeGoesToCruise", 7.0f, [](game::TrainMovement& m) { m.ResumeMoving(); }, 2.0f},
                      TargetCase{"Stop", 7.0f, [](game::TrainMovement& m) { m.Stop(); }, 0.0f}),
    [](const ::testing::TestParamInfo<TargetCase>& p) { return std::string(p.param.name); });

namespace {
struct WaveCase {
  const char* name;
  // Takes no World, since the spawner's events are static and reach the train that is listening.
  std::function<void()> raise;
  float expectedTarget;  // on a 2 / 10 sheet
};
void PrintTo(const WaveCase& c, std::ostream* os) { *os << c.name; }
class TrainWaveTest : public ::testing::TestWithParam<WaveCase> {};
}  // namespace

TEST_P(TrainWaveTest, BoostsOnlyForACheckpointOrTheEnd) {
  World w(WorldOptions{});
  w.Play();
  // Cruise is reached after 0.4 s, so the event meets a train that already runs steadily. A plain
  // wave must then leave the target at the 2 it had before.
  w.scene.RunFor(0.5);
  GetParam().raise();
  EXPECT_FLOAT_EQ(w.movement().TargetSpeed(), GetParam().expectedTarget);
}

INSTANTIATE_TEST_SUITE_P(Spawner, TrainWaveTest,
                         ::testing::Values(WaveCase{"WaveWithoutCheckpoint",
                                                    [] {
                                                      game::EnemySpawner::OnWaveEnded.Raise(game::WaveData{"w", false});
                                                    },
                                                    2.0f},
                                           WaveCase{"WaveWithCheckpoint",
                                                    [] {
                                                      game::EnemySpawner::OnWaveEnded.Raise(game::WaveData{"w", true});
                                                    },
                                                    10.0f},
                                           WaveCase{"AllWavesFinished",
                                                    [] { game::EnemySpawner::OnAllWaveFinished.Raise(); }, 10.0f}),
                         [](const ::testing::TestParamInfo<WaveCase>& p) { return std::string(p.param.name); });

// Either of the first two events would raise the target to 10 if it were heard. The repeated event
// at the end shows that the train listens again once it is switched on.
TEST(TrainMovement, ASwitchedOffTrainIgnoresTheSpawner) {
  World w(WorldOptions{});
  w.train->SetEnabled(false);
  game::EnemySpawner::OnWaveEnded.Raise(game::WaveData{"w", true});
  game::EnemySpawner::OnAllWaveFinished.Raise();
  EXPECT_FLOAT_EQ(w.movement().TargetSpeed(), 2.0f);
  w.train->SetEnabled(true);
  game::EnemySpawner::OnAllWaveFinished.Raise();
  EXPECT_FLOAT_EQ(w.movement().TargetSpeed(), 10.0f);
}

// No endOfPath is set, so this also relies on looping being the default.
TEST(TrainMovement, LoopWrapsPastTheEndToTheStart) {
  WorldOptions o;
  o.tracks = {{{0, 0, 0}, {0, 0, 20}}};
  o.start = {0, 0, 19};
  World w(o);
  w.movement().SetSpeed(5.0f);
  w.Play();
  w.scene.RunFor(1.0);
  // 1 unit to the end; about 2.5 units gone by (accelerating at 5 for 1 s).
  EXPECT_NEAR(w.movement().DistanceTravelled(), 19.0f + 2.5f - 20.0f, 0.1f);
  // Under looping the travelled distance itself wraps, 21.5 becoming 1.5, so on this straight
  // track from the origin it equals z.
  EXPECT_NEAR(w.train->transform().Position().z, w.movement().DistanceTravelled(), 0.01f);
  // Passing from the end to the start does not cost any speed.
  EXPECT_GT(w.movement().CurrentSpeed(), 4.9f);
}

TEST(TrainMovement, StopHoldsAtTheEndAndBrakesToAHalt) {
  WorldOptions o;
  o.tracks = {{{0, 0, 0}, {0, 0, 20}}};
  o.start = {0, 0, 15};
  o.endOfPath = engine::EndOfPathInstruction::Stop;
  World w(o);
  w.movement().SetSpeed(10.0f);
  w.Play();
  // The end is 5 units away. From rest at a rate of 5 that takes about 1.41 s and ends at a speed
  // of about 7.1, so at 1.5 s the train is held at 20 while its speed is still falling. Braking
  // needs about 1.4 s, which the next 2 s cover.
  w.scene.RunFor(1.5);
  EXPECT_FLOAT_EQ(w.movement().DistanceTravelled(), 20.0f);
  EXPECT_EQ(w.movement().TargetSpeed(), 0.0f);
  EXPECT_EQ(w.movement().State(), TrainState::Slowing);
  w.scene.RunFor(2.0);
  EXPECT_EQ(w.movement().CurrentSpeed(), 0.0f);
  EXPECT_EQ(w.movement().State(), TrainState::Stopped);
  EXPECT_FLOAT_EQ(w.movement().DistanceTravelled(), 20.0f);
  EXPECT_NEAR(w.train->transform().Position().z, 20.0f, 1e-3f);
}

TEST(TrainMovement, ReverseRunsBackFromTheEnd) {
  WorldOptions o;
  o.tracks = {{{0, 0, 0}, {0, 0, 20}}};
  o.start = {0, 0, 18};
  o.endOfPath = engine::EndOfPathInstruction::Reverse;
  World w(o);
  w.movement().SetSpeed(4.0f);
  w.Play();
  w.scene.RunFor(2.0);
  // 0.8 s up to 4, then 1.2 s at 4: 6.4 units on from 18, so 4.4 back from the end.
  EXPECT_NEAR(w.movement().DistanceTravelled(), 24.4f, 0.05f);
  // Unlike looping, the distance counts on beyond the track's 20 units and only the position is
  // folded back: 40 - 24.4 = 15.6.
  EXPECT_NEAR(w.train->transform().Position().z, 15.6f, 0.05f);
}

TEST(TrainMovement, TurnsAlongACurve) {
  WorldOptions o;
  o.tracks = {{{0, 0, 0}, {0, 0, 40}, {40, 0, 80}, {80, 0, 80}}};
  o.start = {0, 0, 0};
  World w(o);
  w.movement().SetSpeed(10.0f);
  w.Play();
  w.scene.RunFor(20.0);
  const float d = w.movement().DistanceTravelled();
  const glm::vec3 forward = w.train->transform().Forward();
  // The expected direction is read from the path at the distance reached, so the comparison does
  // not depend on the exact shape of the curve. The check on x then rules out the opening straight
  // along +Z, where a train that never turned would also pass.
  const glm::vec3 expected = w.movement().GetForwardAtDistance(d);
  EXPECT_GT(glm::dot(forward, expected), 0.9999f);
  EXPECT_GT(forward.x, 0.5f);  // well into the right-hand bend
}

TEST(TrainMovement, NoTrackLeavesTheLocomotiveWhereItIs) {
  WorldOptions o;
  o.tracks = {};
  o.start = {7, 0, 7};
  World w(o);
  w.Play();
  w.scene.RunFor(1.0);
  EXPECT_EQ(w.movement().Track(), nullptr);
  EXPECT_EQ(w.movement().CurrentSpeed(), 0.0f);
  // Without a track the train is neither moved to a closest point nor raised to the height of 0.5.
  EXPECT_EQ(w.train->transform().Position(), glm::vec3(7, 0, 7));
  // A position query without a track answers with the zero vector.
  EXPECT_EQ(w.movement().GetPositionAtDistance(50.0f), glm::vec3(0.0f));
}

TEST(TrainMovement, AtItsTargetTheSpeedIsNeitherChangedNorAnnounced) {
  World w(WorldOptions{});
  w.Play();
  std::vector<float> announced;
  engine::Subscription s = w.movement().OnSpeedChanged.Subscribe([&](float v) { announced.push_back(v); });
  ASSERT_GT(w.TimeToReach(w.sheet.TrainMaxSpeed), 0.0);
  const std::size_t onTheWay = announced.size();
  EXPECT_GT(onTheWay, 0u);
  // The last value announced is the target itself, so the final change lands on it and does not
  // overshoot.
  EXPECT_FLOAT_EQ(announced.back(), w.sheet.TrainMaxSpeed);

  w.scene.RunFor(1.0);
  // A second at a steady speed adds no announcement to those made on the way.
  EXPECT_EQ(announced.size(), onTheWay);
  EXPECT_EQ(w.movement().CurrentSpeed(), w.sheet.TrainMaxSpeed);
  EXPECT_EQ(w.movement().State(), TrainState::Moving);
}

TEST(TrainMovement, UnderStopATrainHaltedAtTheEndStaysThereWhenToldToMoveOn) {
  WorldOptions o;
  o.tracks = {{{0, 0, 0}, {0, 0, 20}}};
  o.start = {0, 0, 18};
  o.endOfPath = engine::EndOfPathInstruction::Stop;
  World w(o);
  w.Play();
  // With 2 units to go, the train needs 0.4 s to reach cruise over 0.4 units, 0.8 s for the other
  // 1.6 and 0.4 s to brake, so it has halted well before 4 s.
  w.scene.RunFor(4.0);
  ASSERT_EQ(w.movement().State(), TrainState::Stopped);
  // Elsewhere this sets the target to 2. At the end of a track that stops, the target is 0 again
  // after the run.
  w.movement().ResumeMoving();
  w.scene.RunFor(1.0);
  EXPECT_FLOAT_EQ(w.movement().DistanceTravelled(), 20.0f);
  EXPECT_EQ(w.movement().TargetSpeed(), 0.0f);
  EXPECT_EQ(w.movement().CurrentSpeed(), 0.0f);
  EXPECT_EQ(w.movement().State(), TrainState::Stopped);
  EXPECT_NEAR(w.train->transform().Position().z, 20.0f, 1e-3f);
}
