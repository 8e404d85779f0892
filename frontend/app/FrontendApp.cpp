#include "frontend/app/FrontendApp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/FixedStepClock.h"
#include "engine/core/Scene.h"
#include "frontend/audio/AudioDevice.h"
#include "frontend/demo/DemoScene.h"
#include "frontend/gl/GlApi.h"
#include "frontend/gl/OffscreenTarget.h"
#include "frontend/input/Gamepads.h"
#include "frontend/input/InputCollector.h"
#include "frontend/input/PointerJoystick.h"
#include "frontend/platform/Log.h"
#include "frontend/platform/Window.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/PngWriter.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/render/SceneCollector.h"
#include "frontend/text/FontAtlas.h"
#include "frontend/ui/JoystickOverlay.h"
#include "frontend/ui/ScreenScaler.h"
#include "frontend/ui/SpriteAtlas.h"
#include "frontend/ui/UiPainter.h"

namespace frontend {

namespace {

constexpr float kJoystickRadius = 150.0f;  // canvas units

std::string FontPath() {
  if (const char* custom = std::getenv("RAILGUARD_FONT"); custom && *custom) return custom;
  return RAILGUARD_DEFAULT_FONT;
}

}  // namespace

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
  // The scene first (it may still ask for sounds), then everything holding GL objects, then
  // the window and its context.
  scene_.reset();
  renderer_.reset();
  audio_.reset();
  gamepads_.reset();
  window_.reset();
  SDL_Quit();
}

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
  if (!font_->Load(FontPath(), error)) Log::Warn("text: " + error + "; texts will not show");
  sprites_ = std::make_unique<SpriteAtlas>();
  sprites_->Build();
  renderer_ = std::make_unique<FrameRenderer>();
  if (!renderer_->Init(*sprites_, font_.get(), error)) {
    Log::Info("cannot start the renderer: " + error);
    exitCode_ = kFailed;
    return false;
  }

  audio_ = std::make_unique<AudioDevice>();
  if (!screenshot) audio_->Open();  // screenshots are silent and need no sound card
  gamepads_ = std::make_unique<Gamepads>();
  input_ = std::make_unique<InputCollector>();
  joystick_ = std::make_unique<PointerJoystick>(kJoystickRadius);
  collector_ = std::make_unique<SceneCollector>(*sprites_, font_.get());
  frame_ = std::make_unique<RenderFrame>();

  scene_ = std::make_unique<engine::Scene>();
  if (options_.seed) scene_->random().Seed(*options_.seed);
  DemoScene::Build(*scene_);
  Log::Info("the game scene is not in this build yet; showing the renderer demo");
  return true;
}

int FrontendApp::Run() {
  if (!Start()) return exitCode_;
  return options_.screenshotPath ? RunScreenshot() : RunInteractive();
}

void FrontendApp::Steer(double gameTime) {
  if (options_.autopilot) {
    // The demo's pilot walks the character in slow circles.
    const auto t = static_cast<float>(gameTime);
    steering_ = glm::vec2(std::sin(t * 1.3f), std::cos(t * 1.3f)) * 0.8f;
  } else {
    const glm::vec2 stick = joystick_->Value();
    steering_ = glm::length(stick) > 0.0f ? stick : input_->Frame().MoveAxis();
  }
  DemoScene::Steer(*scene_, steering_);
}

void FrontendApp::BuildFrame(glm::ivec2 drawable) {
  collector_->Collect(*scene_, drawable, *frame_);
  const glm::vec2 size(drawable);
  const float scale = ScreenScaler::Scale(size);
  const glm::vec2 canvas = size / scale;
  UiPainter screen(frame_->screenUi, *sprites_, font_.get());
  screen.SetTransform(glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f)));
  DemoScene::DrawOverlay(screen, *sprites_, canvas, paused_, scene_->time().time);

  JoystickView view;
  view.radius = kJoystickRadius;
  if (options_.autopilot) {
    view.visible = true;
    view.center = {canvas.x * 0.5f, canvas.y * 0.2f};
    view.knob = view.center + steering_ * kJoystickRadius;
  } else if (joystick_->Active()) {
    view.visible = true;
    view.center = joystick_->Center();
    view.knob = joystick_->Knob();
  }
  JoystickOverlay::Draw(screen, *sprites_, view);
}

int FrontendApp::RunScreenshot() {
  const glm::ivec2 size{options_.width, options_.height};
  std::string error;
  OffscreenTarget target;
  if (!target.Create(size, error)) {
    Log::Info("cannot take the screenshot: " + error);
    return kFailed;
  }
  for (int i = 0; i < options_.frames; ++i) {
    Steer(scene_->time().time);
    scene_->Step();
  }
  target.Bind();
  BuildFrame(size);
  renderer_->Render(*frame_, size);
  const std::vector<std::uint8_t> pixels = renderer_->ReadPixels(size);
  OffscreenTarget::Unbind();
  if (!PngWriter::Write(*options_.screenshotPath, size.x, size.y, pixels, true, error)) {
    Log::Info(error);
    return kFailed;
  }
  Log::Info("wrote " + *options_.screenshotPath + " (" + std::to_string(size.x) + " x " + std::to_string(size.y) +
            ", " + std::to_string(options_.frames) + " steps; " + window_->Description() + ")");
  return 0;
}

void FrontendApp::PollInput(glm::ivec2 drawable) {
  input_->BeginFrame();
  const glm::vec2 windowSize(window_->WindowSize());
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    gamepads_->Handle(e);
    input_->Handle(e, windowSize, glm::vec2(drawable));
  }
  const InputFrame& in = input_->Frame();
  if (in.quitRequested) quit_ = true;
  if (in.focusLost) focused_ = false;
  if (in.focusGained) focused_ = true;
  if (in.pausePressed) {
    paused_ = !paused_;
    scene_->time().timeScale = paused_ ? 0.0f : 1.0f;
    audio_->Play("MenuOpen", 0.5f);
    gamepads_->Rumble(HapticKind::Selection);
  }
  // Pointers steer the joystick in canvas units.
  const float scale = ScreenScaler::Scale(glm::vec2(drawable));
  for (PointerEvent p : in.pointers) {
    p.position /= scale;
    if (p.phase == PointerEvent::Phase::Down) audio_->Play("MenuClick", 0.4f);
    joystick_->Handle(p);
  }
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
      if (std::abs(elapsed - k * engine::Time::kStep) < 0.002) elapsed = k * static_cast<double>(engine::Time::kStep);
    }
    int steps = clock.Advance(elapsed);
    if (!focused_ && !scene_->time().runInBackground) steps = 0;
    for (int i = 0; i < steps; ++i) {
      Steer(scene_->time().time);
      scene_->Step();
    }

    BuildFrame(drawable);
    renderer_->Render(*frame_, drawable);
    window_->Swap();

    // Without vsync, keep to the frame rate the game asks for instead of spinning.
    if (SDL_GL_GetSwapInterval() == 0) {
      const int fps = scene_->time().targetFrameRate > 0 ? scene_->time().targetFrameRate : 60;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
      const double wait = 1.0 / fps - spent;
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
  }
  return 0;
}

}  // namespace frontend
