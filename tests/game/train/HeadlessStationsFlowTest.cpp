#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/perks/CheckPointScreen.h"
#include "game/rooms/EnemySpawner.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameApp.h"
#include "game/train/LevelTrainStation.h"
#include "game/train/TrainCheckpoint.h"
#include "game/train/TrainController.h"
#include "game/train/TrainStates.h"
#include "tests/game/GameTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The shipped content with the first level cut down to a short stretch of its track without
// scenery, and four short waves of which the second and the third lead to a checkpoint.
void WriteShortFirstLevel(const fs::path& contentDir) {
  fs::copy(game::DefaultContentDir(), contentDir, fs::copy_options::recursive);
  const fs::path level = contentDir / "levels" / "pine_valley.json";
  nlohmann::json doc = nlohmann::json::parse(std::ifstream(level));
  doc["track"]["anchors"] = {{0, 0, -120}, {0, 0, -40}, {0, 0, 40}, {0, 0, 400}};
  doc["scenery"] = nlohmann::json::object();
  nlohmann::json waves = nlohmann::json::array();
  for (int i = 0; i < 4; ++i) {
    waves.push_back({{"waveName", "Wave " + std::to_string(i + 1)},
                     {"hasCheckPoint", i == 1 || i == 2},
                     {"timeBetweenWaves", 1},
                     {"enemies",
                      {{{"enemyVariant", "Zombie_Basic"}, {"count", 3}, {"EnemyOnScreenAtATime", 2}, {"spawnDelay", 0.3}},
                       {{"enemyVariant", "Zombie_Runner"}, {"count", 2}, {"EnemyOnScreenAtATime", 1}, {"spawnDelay", 0.5}}}}});
  }
  waves[3]["hasBossEnemy"] = true;
  waves[3]["bossEnemyType"] = "Zombie_Brute";
  doc["waves"] = waves;
  std::ofstream(level, std::ios::trunc) << doc.dump(2);
}

}  // namespace

// The track flow of the first level as the headless runner drives it: the level starts, its
// waves spawn their enemies around the train, the checkpoint waves stop the train at a perk
// station, and the end station completes the level. The test stands in for the parts not in the
// game yet: it kills every enemy as soon as it appears, and finishes each checkpoint's deal once
// the checkpoint screen offers it.
TEST(HeadlessStationsFlow, TheFirstLevelPlaysItsWavesStopsAtItsCheckpointsAndCompletes) {
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs(store);
  game::LogCapture log;
  gametest::TempFolder temp;
  WriteShortFirstLevel(temp.path() / "content");
  game::GameApp app;
  engine::content::ContentDiagnostics diag;
  game::GameOptions options;
  options.contentDir = temp.path() / "content";
  options.dataDir = temp.path() / "data";
  ASSERT_TRUE(app.Init(options, diag)) << diag.Report();
  for (int i = 0; i < 100 && !app.InGameScene(); ++i) app.Step();
  ASSERT_TRUE(app.InGameScene());

  engine::Scene& scene = app.scene();
  auto* manager = scene.FindObjectOfType<game::GameManager>();
  auto* spawner = scene.FindObjectOfType<game::EnemySpawner>();
  auto* train = scene.FindObjectOfType<game::TrainController>();
  auto* stations = scene.FindObjectOfType<game::LevelTrainStation>();
  ASSERT_TRUE(manager && spawner && train && stations);
  ASSERT_NE(scene.FindObjectOfType<game::TrainStates>(), nullptr);

  int wavesStarted = 0, wavesEnded = 0, checkpoints = 0, completed = 0;
  engine::Subscription a = game::EnemySpawner::OnWaveStarted.Subscribe([&] { ++wavesStarted; });
  engine::Subscription b = game::EnemySpawner::OnWaveEnded.Subscribe([&](const game::WaveData& w) {
    ++wavesEnded;
    if (w.hasCheckPoint) ++checkpoints;
  });
  engine::Subscription c = game::GameManager::OnLevelComplete.Subscribe([&] { ++completed; });

  manager->StartLevel();
  const int waves = spawner->GetTotalWave();
  ASSERT_GT(waves, 0);
  int spawned = 0, stops = 0;
  for (int step = 0; step < 60 * 120 && completed == 0; ++step) {
    app.Step();
    for (const auto& ref : std::vector<engine::Ref<engine::GameObject>>(spawner->activeEnemies)) {
      engine::GameObject* enemy = ref.Get();
      if (!enemy || enemy->IsDestroyRequested()) continue;
      ++spawned;
      // Around the train, outside the view: well away from the locomotive.
      EXPECT_GT(glm::length(enemy->transform().Position() - train->transform().Position()), 5.0f);
      auto* brain = enemy->GetComponent<game::EnemyAIController>();
      spawner->OnEnemyDead(*enemy, brain ? brain->enemyType : game::EnemyType::Normal,
                           brain ? brain->enemyVariant : game::EnemyVariant::Zombie_Basic);
      scene.Destroy(*enemy);
    }
    // The deal is done as soon as the checkpoint screen shows it at a perk station (the screen
    // pauses the game, so the train may not have come to a full stop yet).
    auto* deal = scene.FindObjectOfType<game::CheckPointScreen>();
    for (auto* station : scene.FindObjectsOfType<game::TrainCheckpoint>()) {
      if (station->_StationState == game::eTrainCheckpointState::Busy && deal && deal->IsOpen() && !deal->IsClosing()) {
        ++stops;
        deal->OnCheckPointComplete();
      }
    }
  }
  ASSERT_EQ(completed, 1);
  EXPECT_EQ(manager->GameState(), game::GameStates::GameComplete);
  EXPECT_EQ(wavesStarted, waves);
  EXPECT_EQ(wavesEnded, waves - 1);
  EXPECT_GT(checkpoints, 0);
  EXPECT_EQ(stops, checkpoints);
  EXPECT_GT(spawned, 0);
  EXPECT_TRUE(stations->_ActivationStation->ActiveSelf());
  app.Shutdown();
}
