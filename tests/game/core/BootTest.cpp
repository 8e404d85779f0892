/*
 * Drives the boot scene through a world that steps the scene and then applies any pending scene
 * load, so a switch lands between steps. The tests flip the analytics service's initialised state
 * and check when the loader leaves Boot for Game, and that Game is built once.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/core/BootLoader.h"
#include "game/core/SceneLoader.h"
#include "tests/game/GameTestSupport.h"

using engine::Scene;
using game::BootLoader;
using game::SceneLoader;

namespace {

// The boot scene and a stand-in game scene, stepped the way the application loop does.
struct BootWorld {
  gametest::Services services;
  Scene scene;
  // Members initialise in declaration order, so the scene must stay above this reference, which is
  // taken from it.
  SceneLoader& loader = scene.AddSystem<SceneLoader>();
  int gameBuilds = 0;

  BootWorld() {
    loader.AddScene("Boot", [](Scene& s) { s.CreateObject("BootLoader").AddComponent<BootLoader>(); });
    loader.AddScene("Game", [this](Scene& s) {
      ++gameBuilds;
      s.CreateObject("GameManager");
    });
  }
  void Start() {
    loader.LoadScene(0);
    loader.ApplyPending();
    // The second call applies a load requested while Boot was being built; with the SDK already
    // initialised, Start alone then ends in Game.
    loader.ApplyPending();
  }
  void Step() {
    scene.Step();
    loader.ApplyPending();
  }
};

}  // namespace

TEST(Boot, WaitsForTheSdkBeforeBuildingTheGameScene) {
  BootWorld w;
  w.services.analytics.initialized = false;
  w.Start();
  for (int i = 0; i < 10; ++i) w.Step();
  EXPECT_EQ(w.loader.ActiveSceneName(), "Boot");
  EXPECT_EQ(w.gameBuilds, 0);
  w.services.analytics.Initialize();
  EXPECT_EQ(w.loader.ActiveSceneName(), "Boot");  // the switch happens between steps
  w.Step();
  EXPECT_EQ(w.loader.ActiveSceneName(), "Game");
  EXPECT_EQ(w.gameBuilds, 1);
  EXPECT_EQ(w.scene.Find("BootLoader"), nullptr);
  EXPECT_NE(w.scene.Find("GameManager"), nullptr);
}

TEST(Boot, GoesOnAtOnceWhenTheSdkIsAlreadyInitialised) {
  BootWorld w;
  w.Start();
  EXPECT_EQ(w.loader.ActiveSceneName(), "Game");
  EXPECT_EQ(w.gameBuilds, 1);
}

TEST(Boot, ALoaderSwitchedOffNoLongerListens) {
  BootWorld w;
  w.services.analytics.initialized = false;
  w.Start();
  auto* boot = w.scene.Find("BootLoader");
  ASSERT_NE(boot, nullptr);
  boot->SetActive(false);
  w.services.analytics.Initialize();
  // This step would apply a queued load, so still being in Boot afterwards shows that the inactive
  // loader requested none.
  w.Step();
  EXPECT_EQ(w.loader.ActiveSceneName(), "Boot");
  // Switched on again, it sees the SDK ready and goes on.
  boot->SetActive(true);
  w.Step();
  EXPECT_EQ(w.loader.ActiveSceneName(), "Game");
  EXPECT_EQ(w.gameBuilds, 1);
}

TEST(SceneLoader, UnknownScenesAreIgnored) {
  BootWorld w;
  // Only indexes 0 and 1 are registered.
  w.loader.LoadScene(7);
  w.loader.LoadScene("Nowhere");
  EXPECT_FALSE(w.loader.HasPending());
  EXPECT_FALSE(w.loader.ApplyPending());
}
