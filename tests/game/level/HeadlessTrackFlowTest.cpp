/*
 * Boots GameApp on an in-memory store and a temporary data folder, steps it into the game scene,
 * and checks that the train stands still before StartLevel and runs at a steady speed after it.
 * Time is counted in frames, 60 to the second, so the expected distance can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/level/Level.h"
#include "game/level/LevelSystem.h"
#include "game/scene/GameApp.h"
#include "game/train/ITrainUnit.h"
#include "game/train/TrainController.h"
#include "tests/game/GameTestSupport.h"

// The whole game as the headless runner drives it: boot, the game scene from the shipped
// content, then the level started as the home screen's play button does.
TEST(HeadlessTrackFlow, TheTrainRunsOnceTheGameIsPlaying) {
  engine::MemoryKeyValueStore store;
  // Set up before app is initialised; as app is declared later, it is also destroyed before the
  // store it uses.
  engine::ScopedPrefs prefs(store);
  game::LogCapture log;
  gametest::TempFolder temp;
  game::GameApp app;
  engine::content::ContentDiagnostics diag;
  game::GameOptions options;
  options.dataDir = temp.path();
  ASSERT_TRUE(app.Init(options, diag)) << diag.Report();
  for (int i = 0; i < 100 && !app.InGameScene(); ++i) app.Step();
  ASSERT_TRUE(app.InGameScene());

  engine::Scene& scene = app.scene();
  auto* train = scene.FindObjectOfType<game::TrainController>();
  auto* levels = scene.FindObjectOfType<game::LevelSystem>();
  auto* manager = scene.FindObjectOfType<game::GameManager>();
  ASSERT_TRUE(train && levels && manager);
  ASSERT_EQ(levels->TotalLevels(), 3);
  EXPECT_EQ(train->TrainUnitHandler().CargoCount(), 2);
  for (int i = 0; i < 60; ++i) app.Step();
  EXPECT_EQ(train->Movement().CurrentSpeed(), 0.0f);  // Idle: the home screen

  manager->StartLevel();
  const float start = train->Movement().DistanceTravelled();
  for (int i = 0; i < 24; ++i) app.Step();  // 0.4 s
  EXPECT_FLOAT_EQ(train->Movement().CurrentSpeed(), 2.0f);
  for (int i = 0; i < 600; ++i) app.Step();
  // 600 frames at 2 units per second give 20 units, and the 0.4 s start from rest adds about 0.4,
  // an average speed of 1.
  EXPECT_NEAR(train->Movement().DistanceTravelled() - start, 20.4f, 0.1f);
  EXPECT_EQ(train->Movement().Track(), levels->CurrentLevel()->Track());
  const auto units = train->TrainUnitHandler().AttachedUnits();
  for (std::size_t i = 0; i < units.size(); ++i) {
    // Unit i trails the head by i + 1 spacings along the track, so unit 0 is one spacing back.
    const float d = train->Movement().DistanceTravelled() - train->Movement().UnitSpacing() * static_cast<float>(i + 1);
    EXPECT_LT(glm::length(units[i]->Transform().Position() - train->Movement().GetPositionAtDistance(d)), 1.2f);
  }
  app.Shutdown();
}
