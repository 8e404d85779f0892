#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavMeshAgent.h"
#include "game/economy/ResourcesManager.h"
#include "game/services/RunTally.h"
#include "tests/game/rooms/SpawnerTestWorld.h"

using game::EnemyAIController;
using spawnertest::Entry;
using spawnertest::Options;
using spawnertest::Wave;
using spawnertest::World;

namespace {

float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A world whose enemies walk on a 120 × 120 ground, with the recovery's thresholds set here; one
// wave of `count` enemies, all on screen at once, that stand where they are put. New enemies
// appear at most about 39 away from the character (the view's edge and the margin).
struct Fixture {
  explicit Fixture(int count = 1, float groundSize = 120.0f, bool gameManager = false)
      : w(Options{.walkers = true, .groundSize = groundSize, .gameManager = gameManager}) {
    game::EnemyRecoverySettings& r = w.spawner->settings.recovery;
    r.checkInterval = 0.5f;
    r.leftBehindDistance = 60.0f;
    r.offMeshSeconds = 2.0f;
    r.engagedDistance = 42.0f;
    r.stuckSeconds = 8.0f;
    r.stuckProgress = 1.0f;
    r.placementRadius = 12.0f;
    r.maxRecoveries = 2;
    w.Start({Wave({Entry(count, count, 0.0f)}), Wave({Entry(1, 1, 0.0f)})});
    w.scene.RunFor(0.2);
    for (engine::GameObject* e : w.Alive()) Hold(*e);
  }
  // Its brain keeps it where it is.
  static void Hold(engine::GameObject& enemy) {
    EnemyAIController& brain = World::Brain(enemy);
    brain.baseSpeed = brain.moveSpeed = 0.0f;
  }
  engine::GameObject& Only() { return *w.Alive().at(0); }
  // The train moves on: the character, and the camera that follows it.
  void MoveCharacter(const glm::vec3& to) {
    w.character->transform().SetPosition(to);
    w.camera->transform().SetPosition(to + glm::vec3(0, 30, 0));
  }
  bool WaveOver() const { return !w.ended.empty(); }

  game::RunTally tally;
  game::ScopedRunTally scopedTally{tally};
  World w;
};

}  // namespace

// An enemy left behind, off the ground or stuck out of the fight comes back near the character
// as a new enemy would, and the wave goes on with it.
TEST(StrandedEnemies, AreBroughtBackNearTheCharacter) {
  struct Case {
    const char* name;
    void (*strand)(Fixture&);
    double within;  // seconds
  };
  const Case cases[] = {
      {"left behind",
       [](Fixture& f) {
         f.MoveCharacter({10, 0, 10});
         f.Only().GetComponent<engine::NavMeshAgent>()->Warp({-45, 0, -45});
       },
       1.0},
      {"off the ground",
       [](Fixture& f) {
         f.Only().GetComponent<engine::NavMeshAgent>()->Warp({0, 50, 0});
       },
       3.0},
      {"stuck out of the fight",
       [](Fixture& f) {
         f.Only().GetComponent<engine::NavMeshAgent>()->Warp({48, 0, 0});
       },
       9.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    engine::GameObject& enemy = f.Only();
    c.strand(f);
    const glm::vec3 stranded = enemy.transform().Position();
    ASSERT_TRUE(f.w.RunUntil([&] { return f.tally.Get("enemiesRecovered") > 0; }, c.within + 1.0));
    EXPECT_GE(f.w.scene.time().time, 0.2 + c.within - 1.0) << "not before its time";
    EXPECT_EQ(f.w.Alive().size(), 1u);
    EXPECT_EQ(f.w.Alive()[0], &enemy) << "the same enemy, brought back";
    EXPECT_NE(enemy.transform().Position(), stranded);
    EXPECT_TRUE(enemy.GetComponent<engine::NavMeshAgent>()->isOnNavMesh());
    EXPECT_LT(FlatDistance(enemy.transform().Position(), f.w.character->transform().Position()), 42.0f);
    EXPECT_EQ(World::Brain(enemy).startPosition, enemy.transform().Position()) << "its new post";
    EXPECT_FALSE(f.WaveOver());
  }
}

// The wave's last enemies stranded where nothing can bring them back: they leave the fight
// without loot, count as ended, and the wave ends as after their deaths.
TEST(StrandedEnemies, AWaveWhoseLastEnemiesAreStrandedEnds) {
  Fixture f(2, 40.0f);
  int deaths = 0;
  engine::Subscription s = EnemyAIController::OnEnemyDeathGlobal.Subscribe([&](EnemyAIController&) { ++deaths; });
  // The train has moved on beyond the end of the ground: no spot near it to come back to.
  f.MoveCharacter({200, 0, 0});
  ASSERT_TRUE(f.w.RunUntil([&] { return f.WaveOver(); }, 3.0));
  EXPECT_TRUE(f.w.Alive().empty());
  EXPECT_EQ(f.tally.Get("enemiesRecovered"), 2);
  EXPECT_EQ(f.w.spawner->TotalEnemiesInWaveKilled(), 0) << "reset as the wave ended";
  EXPECT_EQ(deaths, 0);
  EXPECT_FLOAT_EQ(game::ResourcesManager::AvailableAmount(game::ResourceType::XP), 0.0f);
}

TEST(StrandedEnemies, AnEnemyStrandedTooOftenLeavesTheFight) {
  Fixture f;
  engine::GameObject& enemy = f.Only();
  for (int i = 1; i <= 3; ++i) {
    enemy.GetComponent<engine::NavMeshAgent>()->Warp({0, 50, 0});
    ASSERT_TRUE(f.w.RunUntil([&] { return f.tally.Get("enemiesRecovered") == i; }, 4.0)) << i;
  }
  // Brought back twice (the limit), removed the third time; its wave ends.
  EXPECT_TRUE(f.w.Alive().empty());
  f.w.scene.Step();
  EXPECT_TRUE(f.WaveOver());
}

TEST(StrandedEnemies, EnemiesInTheFightAreLeftAlone) {
  Fixture f(3);
  f.w.scene.RunFor(20.0);
  EXPECT_EQ(f.tally.Get("enemiesRecovered"), 0);
  EXPECT_EQ(f.w.Alive().size(), 3u);
}

// The time an enemy spends held by a pause is not time out of the fight: after a long pause it
// is not brought back at once, only once it has stood stuck for the threshold in play.
TEST(StrandedEnemies, APauseIsNotTimeSpentStuck) {
  Fixture f(1, 120.0f, true);
  game::GameManager& game = *game::GameManager::Instance();
  game.SetGameState(game::GameStates::Playing);
  f.Only().GetComponent<engine::NavMeshAgent>()->Warp({48, 0, 0});
  f.w.scene.RunFor(4.0);
  game.PauseTheGame();
  f.w.scene.RunFor(30.0);
  game.ResumeTheGame();
  f.w.scene.RunFor(2.0);
  EXPECT_EQ(f.tally.Get("enemiesRecovered"), 0);
  const double resumed = f.w.scene.time().time - 2.0;
  ASSERT_TRUE(f.w.RunUntil([&] { return f.tally.Get("enemiesRecovered") > 0; }, 10.0));
  // Stuck for 8 s of play: 4 before the pause and about 4 after it.
  EXPECT_NEAR(f.w.scene.time().time - resumed, 4.0, 1.0);
}
