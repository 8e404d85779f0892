#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "frontend/app/LaunchOptions.h"

namespace engine {
class CanvasSystem;
class Scene;
}  // namespace engine

namespace game {
class GameApp;
}

namespace frontend {

class AudioDevice;
class DevOverlay;
class CanvasRenderer;
class FontAtlas;
class FrameRenderer;
class Gamepads;
class InputCollector;
class RenderFrame;
class SceneCollector;
class SpriteAtlas;
class Window;

// The windowed game: opens the window and devices, installs the sound card and the gamepads'
// rumble as the engine's audio and haptics, starts the game (its boot scene hands over to the
// game scene), then runs the loop — input delivered to the engine as it arrives, simulation in
// fixed 60 Hz steps of wall-clock time, one render per displayed frame — until the window
// closes. While the game scene has nothing to show (no camera, no canvas), or with --demo, the
// renderer demo runs instead, and says so. With --screenshot it runs a fixed number of steps,
// draws one frame offscreen, writes it as PNG and returns. With --autopilot the game's autopilot
// plays (game::Autopilot): it presses the screens' buttons and steers the character.
class FrontendApp {
 public:
  // Exit codes besides 0.
  static constexpr int kFailed = 1;
  static constexpr int kBadArguments = 2;  // as every executable of the project
  static constexpr int kNoDisplay = 3;

  // Parses the command line, runs, returns the process's exit code.
  static int Main(int argc, char** argv);

  explicit FrontendApp(LaunchOptions options);
  ~FrontendApp();
  FrontendApp(const FrontendApp&) = delete;
  FrontendApp& operator=(const FrontendApp&) = delete;

  int Run();

 private:
  bool Start();
  // Starts the game; false when its content is broken (said, with every problem).
  bool StartGame();
  engine::Scene& ActiveScene();
  void StepActive();
  // Whether the active scene shows that overlay screen (open, not closing).
  bool OverlayOpen(game::eScreen screen);
  static bool HasSomethingToShow(engine::Scene& scene);
  int RunScreenshot();
  int RunInteractive();
  void PollInput(glm::ivec2 drawable);
  // Tells the scene the drawable's size (input screen, cameras) before it steps.
  void PrepareStep(glm::ivec2 drawable);
  void BuildFrame(glm::ivec2 drawable);

  LaunchOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<FontAtlas> font_, bold_;
  std::unique_ptr<SpriteAtlas> sprites_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<Gamepads> gamepads_;
  std::unique_ptr<InputCollector> input_;
  std::unique_ptr<game::GameApp> game_;
  std::unique_ptr<DevOverlay> overlay_;       // over the game, never over the demo
  std::unique_ptr<engine::Scene> demo_;       // when the game is not shown
  engine::CanvasSystem* measured_ = nullptr;  // where the text measurer is installed
  int stepsTaken_ = 0;
  std::unique_ptr<SceneCollector> collector_;
  std::unique_ptr<CanvasRenderer> canvases_;
  std::unique_ptr<RenderFrame> frame_;
  bool quit_ = false;
  bool focused_ = true;
  int exitCode_ = 0;
};

}  // namespace frontend
