/*
 * Runs the game, or the renderer demo in its place, in a window or offscreen for a single PNG. Run
 * calls Start, which opens the window, loads fonts and sprites, installs the audio and haptics
 * backends and settles which scene is active; the interactive loop or the screenshot path follows.
 * Both use PrepareStep to give the scene its pixel size before StepActive, then BuildFrame to fill
 * frame_ for the renderer. ActiveScene returns the game's scene while game_ is set and
 * dereferences demo_ otherwise, so one of the two must exist before anything is stepped or drawn.
 */
#include "frontend/app/FrontendApp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "engine/app/FixedStepClock.h"
#include "engine/audio/AudioBackend.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "engine/haptics/HapticsBackend.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasSystem.h"
#include "frontend/audio/AudioDevice.h"
#include "frontend/debug/DevOverlay.h"
#include "frontend/demo/DemoScene.h"
#include "frontend/gl/OffscreenTarget.h"
#include "frontend/input/Gamepads.h"
#include "frontend/input/InputCollector.h"
#include "frontend/platform/Log.h"
#include "frontend/platform/Window.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/PngWriter.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/render/SceneCollector.h"
#include "frontend/text/FontAtlas.h"
#include "frontend/ui/CanvasRenderer.h"
#include "frontend/ui/JoystickOverlay.h"
#include "frontend/ui/SpriteAtlas.h"
#include "frontend/ui/UiPainter.h"
#include "game/core/EnumNames.h"
#include "game/scene/GameApp.h"
#include "game/scene/SessionRecording.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenManager.h"

namespace frontend {

namespace {

// An --on-screen shot waits this long after the screen opens: its opening bounce is over, and the
// autopilot has not pressed anything on it yet.
constexpr int kOnScreenSteps = 20;

// $RAILGUARD_FONT overrides the regular face; the bold one sits beside it.
std::string FontPath(bool bold) {
  // Each face has its own variable, so overriding the regular font leaves the bold one at its
  // default path. A variable set to an empty string counts as unset.
  const char* custom = std::getenv(bold ? "RAILGUARD_BOLD_FONT" : "RAILGUARD_FONT");
  if (custom && *custom) return custom;
  std::string path = RAILGUARD_DEFAULT_FONT;
  if (bold) {
    // The bold file name is derived by inserting "-Bold" before the last ".ttf": Sans.ttf gives
    // Sans-Bold.ttf. A default path without that suffix is returned unchanged for both faces.
    const std::size_t dot = path.rfind(".ttf");
    if (dot != std::string::npos) path.insert(dot, "-Bold");
  }
  return path;
}

}  // namespace

// Bad arguments print the message and the usage to stderr, while --help prints to stdout and
// returns 0 before any window opens. The app is a local, so its destructor has torn everything
// down before the exit code reaches the caller.
int FrontendApp::Main(int argc, char** argv) {
  std::string error;
  std::optional<LaunchOptions> options = LaunchOptions::Parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "railguard: %s\n%s", error.c_str(), LaunchOptions::Usage());
    return kBadArguments;
  }
  if (options->help) {
    std::fputs(LaunchOptions::Usage(), stdout);
    return 0;
  }
  FrontendApp app(std::move(*options));
  return app.Run();
}

FrontendApp::FrontendApp(LaunchOptions options) : options_(std::move(options)) {}

FrontendApp::~FrontendApp() {
  // The scenes first (they may still ask for sounds), then the backends they used, then
  // everything holding GL objects, then the window and its context.
  overlay_.reset();
  if (game_) game_->Shutdown();
  game_.reset();
  demo_.reset();
  // The engine was given raw pointers to these devices in Start, so it has to let go of them
  // before they are destroyed below.
  engine::Audio::Use(nullptr);
  engine::Haptics::Use(nullptr);
  audio_.reset();
  gamepads_.reset();
  renderer_.reset();
  window_.reset();
  SDL_Quit();
}

// Whenever this returns false, the reason has been logged and exitCode_ set, because Run returns
// that code as it stands.
bool FrontendApp::Start() {
  SDL_SetMainReady();
  const bool screenshot = options_.screenshotPath.has_value();
  WindowOptions w;
  w.width = screenshot ? 64 : options_.width;  // screenshots draw offscreen at their own size
  w.height = screenshot ? 64 : options_.height;
  w.hidden = screenshot;
  w.vsync = !screenshot;
  w.allowWindowless = screenshot;
  std::string error;
  bool noDisplay = false;
  window_ = Window::Open(w, error, &noDisplay);
  if (!window_) {
    Log::Info(noDisplay ? std::string(Window::kNoDisplayMessage) : error);
    exitCode_ = noDisplay ? kNoDisplay : kFailed;
    return false;
  }

  font_ = std::make_unique<FontAtlas>();
  // A font that fails to load is only a warning. The atlas object stays, so the renderer and the
  // canvas renderer receive a non-null pointer either way.
  if (!font_->Load(FontPath(false), error)) Log::Warn("text: " + error + "; texts will not show");
  bold_ = std::make_unique<FontAtlas>();
  if (!bold_->Load(FontPath(true), error)) Log::Warn("text: " + error + "; bold texts use the regular face");
  sprites_ = std::make_unique<SpriteAtlas>();
  sprites_->Build();
  renderer_ = std::make_unique<FrameRenderer>();
  if (!renderer_->Init(*sprites_, font_.get(), bold_.get(), error)) {
    Log::Info("cannot start the renderer: " + error);
    exitCode_ = kFailed;
    return false;
  }

  // Screenshots are silent and need no sound card: the engine's null backend stays in place.
  audio_ = std::make_unique<AudioDevice>();
  // audio_ exists even when it is not opened, because BuildFrame calls SetListener on it whenever
  // there is a view camera. If opening fails, the engine keeps its null backend, just as for a
  // screenshot.
  if (!screenshot && audio_->Open()) engine::Audio::Use(audio_.get());
  gamepads_ = std::make_unique<Gamepads>();
  engine::Haptics::Use(gamepads_.get());
  collector_ = std::make_unique<SceneCollector>();
  canvases_ = std::make_unique<CanvasRenderer>(*sprites_, font_.get(), bold_.get());
  frame_ = std::make_unique<RenderFrame>();

  input_ = std::make_unique<InputCollector>();
  // True from StartGame does not promise a running game: it also returns true after dropping a
  // game with nothing to show, and the null game_ then leads to the demo below.
  if (!options_.demo && !StartGame()) return false;
  if (!game_) {
    if (options_.demo) Log::Info("showing the renderer demo");
    demo_ = std::make_unique<engine::Scene>();
    if (options_.seed) demo_->random().Seed(*options_.seed);
    DemoScene::Build(*demo_);
    // The boot steps of a dropped game must not count toward --frames, and clearing measured_
    // makes PrepareStep install the text measurer in the demo's own canvas system.
    stepsTaken_ = 0;
    measured_ = nullptr;
  }
  // Only at this point is it settled whether the game's scene or the demo's receives the input.
  input_->SetTarget(&engine::Input::Of(ActiveScene()));
  if (game_) {
    overlay_ = std::make_unique<DevOverlay>();
    // The overlay is optional: if it cannot start, the pointer goes back to null, which the later
    // uses test for.
    if (overlay_->Init(*window_)) {
      overlay_->SetVisible(options_.overlay);
    } else {
      overlay_.reset();
    }
  }
  return true;
}

bool FrontendApp::StartGame() {
  game::GameOptions options;
  // An empty option leaves GameOptions' own default folder in place. The replay check below takes
  // its fingerprint from the resulting folder, not from the raw option.
  if (!options_.contentDir.empty()) options.contentDir = options_.contentDir;
  options.dataDir = options_.dataDir;
  if (options_.seed) options.seed = *options_.seed;
  // The game's own autopilot plays through the same input a player gives.
  options.autopilot = options_.autopilot;
  options.flow = options_.flow;
  if (!options_.replayPath.empty()) {
    std::string error;
    // Three things leave session empty: the file does not load, its session info cannot be read,
    // or it was recorded with another game version or other content. All three end in the same
    // exit below, with the cause in error.
    std::optional<engine::InputRecording> recording = engine::InputRecording::Load(options_.replayPath, &error);
    std::optional<game::SessionInfo> session;
    if (recording) session = game::SessionInfo::FromRecording(*recording, error);
    if (session) {
      if (auto mismatch =
              game::ReplayMismatch(*session, game::GameVersion(), game::ContentFingerprint(options.contentDir))) {
        error = options_.replayPath + ": " + *mismatch;
        session.reset();
      }
    } else if (recording) {
      error = options_.replayPath + ": " + error;
    }
    if (!session) {
      Log::Info("cannot replay: " + error);
      exitCode_ = kFailed;
      return false;
    }
    // The recording is moved from here, so later code has to read it through options.replay, as
    // the log line does.
    options.replay = std::make_shared<const engine::InputRecording>(std::move(*recording));
    Log::Info("replaying " + options_.replayPath + " (" + std::to_string(options.replay->Length()) + " steps)");
  }
  game_ = std::make_unique<game::GameApp>();
  engine::content::ContentDiagnostics diagnostics;
  if (!game_->Init(options, diagnostics)) {
    Log::Info("the game's content has problems:\n" + diagnostics.Report());
    game_.reset();
    exitCode_ = kFailed;
    return false;
  }
  // Recording is requested before the boot loop takes its first step. From here on, a game that is
  // given up needs Shutdown before the reset, since Init has succeeded.
  if (!options_.recordPath.empty()) {
    std::string error;
    if (!game_->StartRecording(options_.recordPath, error)) {
      Log::Info("cannot record: " + error);
      game_->Shutdown();
      game_.reset();
      exitCode_ = kFailed;
      return false;
    }
    Log::Info("recording the session into " + options_.recordPath);
  }
  // The boot scene waits for the publisher's services, then loads the game scene.
  const glm::ivec2 size =
      options_.screenshotPath ? glm::ivec2(options_.width, options_.height) : window_->DrawableSize();
  // Runs at most 600 steps, ten seconds of game time at 60 steps a second, without waiting for the
  // wall clock. PrepareStep is repeated for each step because a scene load can bring new cameras
  // and a new canvas system. Reaching the limit is not an error in itself; the check after the
  // loop decides what is shown.
  for (int i = 0; i < 600 && !game_->InGameScene(); ++i) {
    PrepareStep(size);
    StepActive();
  }
  if (!HasSomethingToShow(game_->scene())) {
    Log::Info("the game scene has nothing to show yet (no camera, no canvas); showing the renderer demo instead");
    game_->Shutdown();
    game_.reset();
  }
  return true;
}

// One camera or one canvas is enough. A scene without a CanvasSystem counts as having no canvases.
bool FrontendApp::HasSomethingToShow(engine::Scene& scene) {
  if (!engine::RenderSystem::For(scene).Cameras().empty()) return true;
  const auto* canvases = scene.GetSystem<engine::CanvasSystem>();
  return canvases && !canvases->Canvases().empty();
}

engine::Scene& FrontendApp::ActiveScene() { return game_ ? game_->scene() : *demo_; }

void FrontendApp::StepActive() {
  if (game_) {
    game_->Step();
  } else {
    demo_->Step();
  }
  // Boot steps pass through here too, so they are part of the total that RunScreenshot compares
  // with --frames.
  ++stepsTaken_;
}

int FrontendApp::Run() {
  if (!Start()) return exitCode_;
  return options_.screenshotPath ? RunScreenshot() : RunInteractive();
}

void FrontendApp::PrepareStep(glm::ivec2 drawable) {
  engine::Scene& scene = ActiveScene();
  engine::Input::Of(scene).SetScreenSize(glm::vec2(drawable));
  for (engine::Camera* camera : engine::RenderSystem::For(scene).Cameras())
    camera->SetPixelSize(drawable.x, drawable.y);
  // The interface measures texts with our fonts; its system may appear with a scene load.
  auto* canvases = scene.GetSystem<engine::CanvasSystem>();
  // Installs the measurer once per canvas system rather than on every step. measured_ is only
  // compared, never dereferenced, so it may outlive the system it points to.
  if (canvases && canvases != measured_) {
    canvases_->InstallMeasurer(scene);
    measured_ = canvases;
  }
}

void FrontendApp::BuildFrame(glm::ivec2 drawable) {
  engine::Scene& scene = ActiveScene();
  // The order sets what covers what: the scene is collected first, the canvases are added to the
  // same frame, and the joystick is painted last.
  collector_->Collect(scene, drawable, *frame_);
  canvases_->Draw(scene, *frame_);
  if (engine::Camera* camera = SceneCollector::ViewCamera(scene)) {
    audio_->SetListener(camera->transform().Position(), camera->transform().Right());
  }

  // The joystick over everything, where the engine's joystick says, in screen pixels.
  const engine::VirtualJoystick& stick = engine::Input::Of(scene).Joystick();
  JoystickView view;
  view.visible = stick.Active();
  view.center = stick.BasePosition();
  view.knob = stick.KnobPosition();
  view.radius = stick.Radius();
  UiPainter screen(frame_->screenUi, *sprites_, font_.get(), bold_.get());
  JoystickOverlay::Draw(screen, *sprites_, view);
}

// The manager is looked up on each call, so one that arrives with a scene load is found. A missing
// manager or screen gives false.
bool FrontendApp::OverlayOpen(game::eScreen screen) {
  const game::ScreenManager* screens = ActiveScene().FindObjectOfType<game::ScreenManager>();
  const game::ScreenBase* s = screens ? screens->GetScreen(screen) : nullptr;
  return s && s->IsOpen() && !s->IsClosing();
}

int FrontendApp::RunScreenshot() {
  const glm::ivec2 size{options_.width, options_.height};
  std::string error;
  OffscreenTarget target;
  if (!target.Create(size, error)) {
    Log::Info("cannot take the screenshot: " + error);
    return kFailed;
  }
  PrepareStep(size);
  // Steps the game's boot took count toward the total.
  if (stepsTaken_ == 0 && options_.frames == 0)
    engine::Input::Of(ActiveScene()).Sample();  // the interface sees the screen
  int shownFor = 0;
  // With --frames 100 and a boot of 40 steps, 60 more run here; after a boot of 100 or more, none
  // do. With --on-screen, the loop can end sooner, and --frames becomes the upper limit.
  while (stepsTaken_ < options_.frames && (!options_.onScreen || shownFor < kOnScreenSteps)) {
    StepActive();
    // The count restarts at 0 whenever the screen is closed or closing, so the 20 steps must be
    // consecutive.
    if (options_.onScreen) shownFor = OverlayOpen(*options_.onScreen) ? shownFor + 1 : 0;
  }
  // A picture of some other moment, under the name of the one asked for, would pass unnoticed.
  if (options_.onScreen && shownFor < kOnScreenSteps) {
    Log::Info("the screen " + game::EnumName(*options_.onScreen) + " did not show within " +
              std::to_string(stepsTaken_) + " steps: no screenshot written to " + *options_.screenshotPath);
    return kFailed;
  }
  // Everything up to Unbind acts on the offscreen target, including the readback. ReadPixels
  // therefore has to come before Unbind, and the overlay has to be drawn before ReadPixels to
  // appear in the file.
  target.Bind();
  BuildFrame(size);
  renderer_->Render(*frame_, size);
  // The overlay shows in screenshots only when asked for.
  if (overlay_ && options_.overlay) overlay_->Draw(*game_, size.x, size.y);
  const std::vector<std::uint8_t> pixels = renderer_->ReadPixels(size);
  OffscreenTarget::Unbind();
  if (!PngWriter::Write(*options_.screenshotPath, size.x, size.y, pixels, true, error)) {
    Log::Info(error);
    return kFailed;
  }
  Log::Info("wrote " + *options_.screenshotPath + " (" + std::to_string(size.x) + " x " + std::to_string(size.y) +
            ", " + std::to_string(stepsTaken_) + " steps; " + window_->Description() + ")");
  return 0;
}

void FrontendApp::PollInput(glm::ivec2 drawable) {
  input_->BeginFrame();
  // SDL reports mouse positions in window units, which differ from drawable pixels on high-DPI
  // displays: a window 540 units wide may have 1080 pixels. The collector gets both sizes for that
  // reason.
  const glm::vec2 windowSize(window_->WindowSize());
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // An event the overlay takes goes no further, so keys and clicks meant for it do not also
    // reach the gamepads or the game.
    if (overlay_ && overlay_->Handle(e)) continue;
    gamepads_->Handle(e);
    input_->Handle(e, windowSize, glm::vec2(drawable));
  }
  if (input_->QuitRequested()) quit_ = true;
  if (input_->FocusLost()) focused_ = false;
  if (input_->FocusGained()) focused_ = true;
}

int FrontendApp::RunInteractive() {
  Log::Info("window: " + window_->Description());
  engine::FixedStepClock clock(engine::Time::kStep);
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!quit_) {
    const glm::ivec2 drawable = window_->DrawableSize();
    PollInput(drawable);
    if (quit_) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / frequency;
    last = now;
    // Vsync intervals measure a little above or below the step; taken as exact, a 60 Hz display
    // runs one step every frame instead of now none, now two.
    for (int k = 1; k <= 2; ++k) {
      // An interval within 2 ms of one or two steps is replaced by exactly that many: 15.9 ms
      // becomes 16.67 ms and 34 ms becomes 33.33 ms. The 6.9 ms of a 144 Hz display matches
      // neither and is passed on as measured.
      if (std::abs(elapsed - k * engine::Time::kStep) < 0.002) elapsed = k * static_cast<double>(engine::Time::kStep);
    }
    // The clock advances even when the steps are discarded below, so time spent out of focus or on
    // hold does not pile up and run in a burst afterwards.
    int steps = clock.Advance(elapsed);
    if (!focused_ && !ActiveScene().time().runInBackground) steps = 0;
    // Tested after the focus rule, so that single steps asked for in the overlay run even while
    // the window is unfocused.
    if (overlay_ && overlay_->Holding()) steps = overlay_->TakeSingleSteps();
    // Needed even when no step runs: the window may have been resized, and the frame below is
    // drawn with the camera sizes set here.
    PrepareStep(drawable);
    const Uint64 stepStart = SDL_GetPerformanceCounter();
    for (int i = 0; i < steps; ++i) {
      StepActive();
    }
    const double stepMs = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - stepStart) / frequency;

    BuildFrame(drawable);
    renderer_->Render(*frame_, drawable);
    if (overlay_) {
      overlay_->Measure(1000.0 * elapsed, stepMs, steps);
      // overlay_ is created only when game_ is set, and game_ is not reset during the loop, so the
      // dereference holds.
      overlay_->Draw(*game_, drawable.x, drawable.y);
    }
    window_->Swap();

    // Without vsync, keep to the frame rate the game asks for instead of spinning.
    if (SDL_GL_GetSwapInterval() == 0) {
      const int target = ActiveScene().time().targetFrameRate;
      const int fps = target > 0 ? target : 60;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      // The time spent counts from this frame's clock reading. At 60 frames a second, 5 ms of work
      // leaves 11.67 ms, which the cast cuts to an 11 ms delay; a remainder of 1 ms or less is not
      // slept at all.
      const double wait = 1.0 / fps - spent;
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
  }
  return 0;
}

}  // namespace frontend
