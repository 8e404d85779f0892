/*
 * Checks how the level system picks a track level from the saved counter, shows it, puts the train
 * on its track and hands its waves to the spawner. A World is built from options that describe the
 * tracks and the saved state; building it already shows a level, and Play then starts the level
 * for real. Tests that look at the waves add a spawner between the two steps. The last tests
 * follow the counters after a completed level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "game/rooms/EnemySpawner.h"
#include "game/train/CargoUnit.h"
#include "tests/game/train/TrainTestWorld.h"

using traintest::World;
using traintest::WorldOptions;

namespace {

// The spawner the level hands its waves to (the level only looks one up).
void AddSpawner(World& w) { w.scene.CreateObject("EnemySpawner").AddComponent<game::EnemySpawner>(); }

// Three straight tracks side by side, 10 units apart.
WorldOptions ThreeLevels(int currentGameLevel) {
  WorldOptions o;
  // The tracks differ only in x, so an object's x position tells which level it is on: 0, 10 or
  // 20.
  o.tracks = {{{0, 0, 0}, {0, 0, 1000}}, {{10, 0, 0}, {10, 0, 1000}}, {{20, 0, 0}, {20, 0, 1000}}};
  o.currentGameLevel = currentGameLevel;
  return o;
}

// A saved counter and the index of the level it must lead to.
struct ChoiceCase {
  int currentGameLevel;
  int expectedIndex;
};
class LevelChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

}  // namespace

TEST_P(LevelChoiceTest, TheSavedCounterPicksTheLevelModuloTheirNumber) {
  World w(ThreeLevels(GetParam().currentGameLevel));
  // Has to exist before Play, because the waves are handed over when the level starts.
  AddSpawner(w);
  w.Play();
  const int expected = GetParam().expectedIndex;
  ASSERT_EQ(w.levelSystem->CurrentLevel(), w.levels[static_cast<std::size_t>(expected)]);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(w.levels[static_cast<std::size_t>(i)]->gameObject().ActiveSelf(), i == expected) << "level " << i;
  }
  const auto& waves = game::EnemySpawner::Instance()->Waves();
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(waves[0].waveName, "Level " + std::to_string(expected) + " wave");
  EXPECT_EQ(w.movement().Track(), w.levels[static_cast<std::size_t>(expected)]->Track());
}

// The result is never negative, unlike that of the % operator in C++. With three levels, 5 gives
// 2; -1 % 3 is -1 and becomes 2 by adding 3, and -4 % 3 is also -1 and gives 2 as well.
INSTANTIATE_TEST_SUITE_P(Counter, LevelChoiceTest,
                         ::testing::Values(ChoiceCase{0, 0}, ChoiceCase{1, 1}, ChoiceCase{2, 2}, ChoiceCase{3, 0},
                                           ChoiceCase{5, 2}, ChoiceCase{-1, 2}, ChoiceCase{-4, 2}));

// There is no Play here: building the world is enough. Counter 5 leads to level 2, so the train
// stands at x = 20, 100 units along the track.
TEST(LevelSystem, TheChosenLevelIsShownAndTheTrainStandsOnItBeforeTheLevelStarts) {
  World w(ThreeLevels(5));
  EXPECT_EQ(w.levelSystem->CurrentLevel(), w.levels[2]);
  EXPECT_FALSE(w.levels[0]->gameObject().ActiveSelf());
  EXPECT_TRUE(w.levels[2]->gameObject().ActiveSelf());
  EXPECT_NEAR(w.train->transform().Position().x, 20.0f, 1e-3f);
  EXPECT_NEAR(w.movement().DistanceTravelled(), 100.0f, 0.05f);
}

TEST(LevelSystem, AStartOnAnotherLevelMovesTheTrainAndItsWagonsOntoThatTrack) {
  WorldOptions o = ThreeLevels(2);
  // The preset level and the saved counter disagree on purpose. The preset holds until the start,
  // when the counter wins and the train has to change tracks.
  o.presetLevel = 0;  // set on the scene object
  World w(o);
  ASSERT_EQ(w.movement().Track(), w.levels[0]->Track());
  w.Play();
  w.scene.Step();
  EXPECT_EQ(w.movement().Track(), w.levels[2]->Track());
  EXPECT_NEAR(w.train->transform().Position().x, 20.0f, 1e-3f);
  // Wagons have positions of their own, so they must be moved along with the locomotive.
  for (game::ITrainUnit* unit : w.handler().AttachedUnits()) {
    EXPECT_NEAR(unit->Transform().Position().x, 20.0f, 1e-3f);
  }
}

TEST(LevelSystem, StartingTheSameLevelAgainSwitchesItOffAndOnButLeavesTheTrainWhereItIs) {
  World w(ThreeLevels(1));
  AddSpawner(w);
  w.Play();
  w.scene.RunFor(2.0);
  const float distance = w.movement().DistanceTravelled();
  const float speed = w.movement().CurrentSpeed();
  // The train begins at 100, so it has really moved by now, and a reset to the start would show in
  // the distance below.
  ASSERT_GT(distance, 101.0f);
  int offs = 0;
  struct Watch : engine::Component {
    int* offs = nullptr;
    void OnDisable() override { ++*offs; }
  };
  // Attached after the first start, so only the switching of the second one is counted.
  w.levels[1]->gameObject().AddComponent<Watch>().offs = &offs;

  w.Play();  // the node flow starts the level again at every room
  w.scene.Step();
  EXPECT_EQ(offs, 1);
  EXPECT_TRUE(w.levels[1]->gameObject().ActiveSelf());
  EXPECT_EQ(w.levelSystem->CurrentLevel(), w.levels[1]);
  EXPECT_EQ(game::EnemySpawner::Instance()->Waves().size(), 1u);
  EXPECT_EQ(w.movement().Track(), w.levels[1]->Track());
  // Exactly one frame of travel is added to the distance from before. A train placed on the track
  // afresh would be back near 100.
  EXPECT_NEAR(w.movement().DistanceTravelled(), distance + speed * traintest::kFrame, 1e-3f);
  EXPECT_NEAR(w.train->transform().Position().x, 10.0f, 1e-3f);
}

TEST(LevelSystem, AStartWithoutASpawnerCreatesNone) {
  // The node flow has no track spawner: starting a level there must not make one.
  World w(ThreeLevels(0));
  w.Play();
  w.scene.Step();
  EXPECT_TRUE(game::EnemySpawner::IsInstanceNull());
  // Asks the scene as well as the singleton, so a spawner that one of them misses is still found.
  EXPECT_EQ(w.scene.FindObjectOfType<game::EnemySpawner>(true), nullptr);
}

TEST(LevelSystem, WarpsTheCharacterToItsStartWheneverItIsSwitchedOn) {
  WorldOptions o;
  o.withPlayer = true;
  World w(o);
  EXPECT_EQ(w.player->transform().Position(), o.playerStart);

  w.player->transform().SetPosition({-30, 0, 4});
  w.levelSystem->SetEnabled(false);
  // Switching off must not move the character; only switching on does.
  EXPECT_EQ(w.player->transform().Position(), glm::vec3(-30, 0, 4));
  w.levelSystem->SetEnabled(true);
  EXPECT_EQ(w.player->transform().Position(), o.playerStart);
}

TEST(LevelSystem, WarpsTheCharactersAgentRatherThanMovingItsTransform) {
  WorldOptions o;
  o.withPlayer = true;
  World w(o);
  // Added after the world's first warp, so the off and on below is the first warp that meets an
  // agent.
  auto& agent = w.player->AddComponent<engine::NavMeshAgent>();
  agent.baseOffset = 1.0f;
  w.player->transform().SetPosition({-30, 0, 4});
  w.levelSystem->SetEnabled(false);
  w.levelSystem->SetEnabled(true);
  // The agent stands at the marker; its object rides baseOffset above it.
  EXPECT_EQ(w.player->transform().Position(), o.playerStart + glm::vec3(0, 1, 0));
  EXPECT_EQ(agent.Position(), o.playerStart);
}

TEST(LevelSystem, ASwitchedOffLevelSystemIgnoresTheLevelStart) {
  World w(ThreeLevels(0));
  w.levelSystem->SetEnabled(false);
  // The counter now asks for another level. If it still named level 0, an obeyed start and an
  // ignored one would look the same.
  game::GameData::SetCurrentGameLevel(1);
  w.Play();
  EXPECT_EQ(w.levelSystem->CurrentLevel(), w.levels[0]);
  EXPECT_TRUE(game::EnemySpawner::Instance()->Waves().empty());
}

TEST(LevelSystem, NoLevelsMeansNoLevelAndNoTrack) {
  WorldOptions o;
  // The counter is taken modulo the number of levels, so a number of zero has to be caught before
  // the division.
  o.tracks = {};
  World w(o);
  w.Play();
  EXPECT_EQ(w.levelSystem->TotalLevels(), 0);
  EXPECT_EQ(w.levelSystem->CurrentLevel(), nullptr);
  EXPECT_EQ(w.movement().Track(), nullptr);
}

TEST(LevelSystem, TrainIsTheLocomotivesTransform) {
  World w(WorldOptions{});
  EXPECT_EQ(w.levelSystem->Train(), &w.train->transform());
}

namespace {
// The saved counters before a level is completed, and what they must be afterwards.
struct CompletionCase {
  int highest;
  int current;
  int expectedHighest;
  int expectedCurrent;
};
class LevelCompletionTest : public ::testing::TestWithParam<CompletionCase> {};
}  // namespace

TEST_P(LevelCompletionTest, TheHighestLevelIsClampedToTheNumberOfTrackLevels) {
  const CompletionCase& c = GetParam();
  WorldOptions o = ThreeLevels(c.current);
  World w;
  // The world is made empty first, so that the highest level is already saved when Build sets up
  // the scene.
  game::GameData::SetHighestGameLevel(c.highest);
  w.Build(o);
  w.Play();
  w.gameManager->LevelCompleted();
  EXPECT_EQ(game::GameData::HighestGameLevel(), c.expectedHighest);
  EXPECT_EQ(game::GameData::CurrentGameLevel(), c.expectedCurrent);
}

// Completing a level raises the current counter by one, and the highest follows it up to the
// number of levels, here 3. A saved 5 comes down to 3, while 1 stays 1 when level 0 is completed.
// A current counter of 3 is valid, as the level choice wraps it around to level 0.
INSTANTIATE_TEST_SUITE_P(GameManager, LevelCompletionTest,
                         ::testing::Values(CompletionCase{5, 2, 3, 3}, CompletionCase{2, 2, 3, 3},
                                           CompletionCase{1, 0, 1, 1}));
