// Cost of drawing one frame of the shipped game at the phone's 540 × 960, pixels included: the
// train on Pine Valley ten seconds after play, the character on its wagon, scenery around,
// with and without the sun's shadow map (and with and without outlines). Each iteration builds
// the frame from the scene, submits it and waits for the GPU (glFinish), so the figure is the
// whole frame; under Mesa's llvmpipe that is the CPU's rasteriser, on a phone its GPU.
//
//   BM_GameFrame/shadows:1/outlines:1   as shipped
//   BM_GameFrame/shadows:0/outlines:1   the shadow map's share is the difference
//   BM_GameFrame/shadows:1/outlines:0   the outlines' share likewise
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "frontend/gl/GlApi.h"
#include "frontend/gl/OffscreenTarget.h"
#include "frontend/platform/Window.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/render/SceneCollector.h"
#include "frontend/text/FontAtlas.h"
#include "frontend/ui/CanvasRenderer.h"
#include "frontend/ui/SpriteAtlas.h"
#include "game/scene/GameApp.h"

namespace {

using namespace frontend;

constexpr glm::ivec2 kSize{540, 960};
constexpr int kStepsAfterBoot = 600;  // ten seconds of game time: the autopilot has pressed play

struct Game {
  std::unique_ptr<Window> window;
  FontAtlas font;
  SpriteAtlas sprites;
  std::unique_ptr<FrameRenderer> renderer;
  std::unique_ptr<OffscreenTarget> target;
  std::unique_ptr<game::GameApp> app;
  std::string error;

  Game() {
    sprites.Build();
    std::string fontError;
    font.Load(RAILGUARD_DEFAULT_FONT, fontError);
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = options.height = 64;
    options.hidden = true;
    options.vsync = false;
    options.allowWindowless = true;
    window = Window::Open(options, error);
    if (!window) return;
    renderer = std::make_unique<FrameRenderer>();
    target = std::make_unique<OffscreenTarget>();
    if (!renderer->Init(sprites, &font, nullptr, error) || !target->Create(kSize, error)) {
      window.reset();
      return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "railguard_bench_render";
    std::filesystem::remove_all(data);
    game::GameOptions gameOptions;
    gameOptions.dataDir = data;
    gameOptions.autopilot = true;
    app = std::make_unique<game::GameApp>();
    engine::content::ContentDiagnostics diagnostics;
    if (!app->Init(gameOptions, diagnostics)) {
      error = diagnostics.Report();
      window.reset();
      return;
    }
    for (int i = 0; i < 600 && !app->InGameScene(); ++i) Step();
    for (int i = 0; i < kStepsAfterBoot; ++i) Step();
  }
  ~Game() {
    if (app) app->Shutdown();
  }
  void Step() {
    engine::Scene& scene = app->scene();
    engine::Input::Of(scene).SetScreenSize(glm::vec2(kSize));
    for (engine::Camera* camera : engine::RenderSystem::For(scene).Cameras()) camera->SetPixelSize(kSize.x, kSize.y);
    app->Step();
  }
  bool Ready() const { return window != nullptr; }
};

Game& TheGame() {
  static Game g;
  return g;
}

void BM_GameFrame(benchmark::State& state) {
  Game& g = TheGame();
  if (!g.Ready()) {
    state.SkipWithError(("no game to draw: " + g.error).c_str());
    return;
  }
  engine::RenderSettings& settings = engine::RenderSettings::For(g.app->scene());
  const engine::RenderSettings::Shadows shippedShadows = settings.shadows;
  const engine::RenderSettings::Outline shippedOutline = settings.outline;
  settings.shadows.enabled = state.range(0) != 0;
  if (state.range(1) == 0) settings.outline.width = 0.0f;
  SceneCollector collector;
  CanvasRenderer canvases(g.sprites, &g.font, nullptr);
  RenderFrame frame;
  g.target->Bind();
  for (auto _ : state) {
    collector.Collect(g.app->scene(), kSize, frame);
    canvases.Draw(g.app->scene(), frame);
    g.renderer->Render(frame, kSize);
    gl.Finish();
  }
  OffscreenTarget::Unbind();
  settings.shadows = shippedShadows;
  settings.outline = shippedOutline;
  std::size_t casters = 0;
  for (int k = 0; k < kPrimitiveMeshCount; ++k) casters += frame.Casters(static_cast<PrimitiveMesh>(k)).size();
  state.counters["meshes"] = static_cast<double>(frame.MeshCount());
  state.counters["casters_out_of_view"] = static_cast<double>(casters);
  state.counters["shadow_texels"] =
      frame.shadow.enabled ? static_cast<double>(frame.shadow.resolution) * frame.shadow.resolution : 0.0;
}

BENCHMARK(BM_GameFrame)
    ->ArgNames({"shadows", "outlines"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
