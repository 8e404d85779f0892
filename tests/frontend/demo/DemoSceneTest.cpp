/*
 * Builds the demo scene and plays it through simulated keys, mouse clicks and a dragged pointer.
 * Key and mouse events pass through the collector into the engine's input and take effect in the
 * following scene step. Recording backends stand in for sound and vibration, so a test can check
 * what the demo asked for.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/haptics/RecordingHapticsBackend.h"
#include "engine/input/Input.h"
#include "frontend/demo/DemoScene.h"
#include "frontend/input/InputCollector.h"

namespace {

// The demo is driven the way the window drives it: device events through the collector into
// the engine's input, then steps.
class DemoSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    frontend::DemoScene::Build(scene);
    input.SetScreenSize({540, 960});
    // The collector needs its target before Key or Click hand it any event.
    collector.SetTarget(&input);
    scene.Run(2);
  }
  // Sends press and release without a step between them, so the caller has to step, and a tap
  // shorter than one frame must still register.
  void Key(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    collector.Handle(e, {540, 960}, {540, 960});
    e.type = SDL_KEYUP;
    collector.Handle(e, {540, 960}, {540, 960});
  }
  // Takes y from the top, as SDL does. Unlike Key it steps after each half, so press and release
  // are seen in separate steps.
  void Click(int x, int yFromTop) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = yFromTop;
    collector.Handle(e, {540, 960}, {540, 960});
    scene.Step();
    e.type = SDL_MOUSEBUTTONUP;
    collector.Handle(e, {540, 960}, {540, 960});
    scene.Step();
  }

  engine::RecordingAudioBackend audio;
  // Each backend is declared before its guard, and both before the scene, so the scene is
  // destroyed while they are still installed.
  engine::ScopedAudioBackend audioInstalled{audio};
  engine::RecordingHapticsBackend haptics;
  engine::ScopedHapticsBackend hapticsInstalled{haptics};
  engine::Scene scene;
  engine::Input& input = engine::Input::Of(scene);
  frontend::InputCollector collector;
};

TEST_F(DemoSceneTest, ThePauseKeyFreezesTheDemoAndShowsThePanel) {
  engine::GameObject* panel = nullptr;
  // The panel starts out inactive, and the search has to find it all the same. With several
  // matches the last one is kept.
  for (engine::GameObject* go : scene.FindObjectsNameContains("PausePanel", true)) panel = go;
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->ActiveSelf());

  Key(SDL_SCANCODE_ESCAPE);
  scene.Step();
  EXPECT_EQ(scene.time().timeScale, 0.0f);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(audio.Clips(), std::vector<std::string>{"MenuOpen"}) << "pausing sounds";
  EXPECT_EQ(haptics.Calls(), std::vector<engine::HapticKind>{engine::HapticKind::Selection}) << "and vibrates";

  scene.Step();  // the key is seen released before it is pressed again
  Key(SDL_SCANCODE_ESCAPE);
  scene.Step();
  EXPECT_EQ(scene.time().timeScale, 1.0f);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(DemoSceneTest, ThePauseButtonIsClickedThroughTheInterface) {
  // The button sits in the top-right corner: 30 canvas units in, 130 down, 100 wide, at half
  // scale on this screen.
  Click(540 - 15 - 25, 65 + 25);
  // The button's right edge is at 540 - 15 = 525 and its width on screen is 50, so it covers x 475
  // to 525 and the click at 500 hits the middle.
  EXPECT_EQ(scene.time().timeScale, 0.0f);
}

TEST_F(DemoSceneTest, TheJoystickSteersThePlayer) {
  engine::GameObject* player = scene.Find(frontend::DemoScene::kPlayerName);
  ASSERT_NE(player, nullptr);
  const glm::vec3 before = player->transform().Position();
  // Set directly on the engine's input, past the collector. The first step registers the touch at
  // its starting point, from which the drag is measured.
  input.SetPointer({270, 150}, true);
  scene.Step();
  input.SetPointer({370, 150}, true);  // drag right
  // The pointer stays held 100 px to the right for all 30 steps, so the player keeps walking
  // without new input.
  scene.Run(30);
  EXPECT_GT(player->transform().Position().x - before.x, 0.3f);
}

}  // namespace
