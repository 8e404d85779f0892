// CPU cost of one frame of the front end: reading the scene into a frame description (camera,
// lights, meshes, world-space canvases), then submitting it to OpenGL. Goal: at most 2 ms each
// for 1,000 moving meshes and for 300 world-space health bars.
//
// The *Build* cases need no GPU. The *Submit* cases draw into an offscreen framebuffer of a
// hidden window (SDL's offscreen driver when there is no display) and wait for the GPU outside
// the measured time, so they count the command building and the driver calls, not the pixels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/gl/GlApi.h"
#include "frontend/gl/OffscreenTarget.h"
#include "frontend/platform/Window.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/render/SceneCollector.h"
#include "frontend/text/FontAtlas.h"
#include "frontend/ui/CanvasRenderer.h"
#include "frontend/ui/SpriteAtlas.h"

namespace {

using namespace frontend;

constexpr glm::ivec2 kSize{540, 960};

struct Graphics {
  std::unique_ptr<Window> window;
  FontAtlas font;
  SpriteAtlas sprites;
  std::unique_ptr<FrameRenderer> renderer;
  std::unique_ptr<OffscreenTarget> target;
  std::string error;

  Graphics() {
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
    if (!renderer->Init(sprites, &font, nullptr, error) || !target->Create(kSize, error)) window.reset();
  }
  bool HasGpu() const { return window != nullptr; }
};

Graphics& Gfx() {
  static Graphics g;
  return g;
}

// A scene of mesh renderers of four primitive kinds spread over the view; the last ones carry a
// health bar on a world-space canvas (a background and a fill image), as enemies do.
class BenchScene {
 public:
  BenchScene(int meshes, int healthBars) {
    scene_.Load([&](engine::Scene& s) {
      engine::EventSystem::Of(s);
      auto& cam = s.CreateObject("Main Camera");
      cam.SetTag("MainCamera");
      cam.transform().SetPosition({0, 25, -30});
      cam.transform().LookAt({0, 0, 0});
      cam.AddComponent<engine::Camera>();
      auto& sun = s.CreateObject("Sun");
      sun.transform().SetRotation(engine::math::Euler(50, -30, 0));
      sun.AddComponent<engine::Light>().type = engine::LightType::Directional;
      const engine::PrimitiveMesh kinds[] = {engine::PrimitiveMesh::Cube, engine::PrimitiveMesh::Sphere,
                                             engine::PrimitiveMesh::Capsule, engine::PrimitiveMesh::Cylinder};
      std::shared_ptr<engine::Material> paints[7];
      for (int k = 0; k < 7; ++k) {
        paints[k] = std::make_shared<engine::Material>();
        paints[k]->SetBaseColor({0.3f + 0.1f * static_cast<float>(k), 0.5f, 0.6f, 1.0f});
      }
      for (int i = 0; i < meshes + healthBars; ++i) {
        auto& go = s.CreateObject("Thing");
        go.AddComponent<engine::MeshRenderer>(kinds[i % 4]).SetSharedMaterial(paints[i % 7]);
        objects_.push_back(&go.transform());
        if (i < meshes) continue;
        auto& bar = s.CreateObject("Bar", &go.transform());
        bar.AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
        bar.transform().SetLocalPosition({0, 1.2f, 0});
        bar.transform().SetLocalScale(glm::vec3(0.01f));
        engine::RectTransform::Of(bar).SetSizeDelta({100, 14});
        bar.AddComponent<engine::Image>().SetColor({0.1f, 0.1f, 0.1f, 0.8f});
        auto& fillObject = s.CreateObject("Fill", &bar.transform());
        engine::RectTransform::Of(fillObject).FillParent();
        auto& fill = fillObject.AddComponent<engine::Image>();
        fill.SetType(engine::Image::Type::Filled);
        fill.SetFillAmount(0.3f + 0.07f * static_cast<float>(i % 10));
        fill.SetColor({0.4f, 0.9f, 0.3f, 1.0f});
      }
    });
    Move(0.0f);
  }

  // Every object moves, as enemies and projectiles do each frame.
  void Move(float t) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      const float a = 0.37f * static_cast<float>(i) + t;
      const float r = 2.0f + 0.012f * static_cast<float>(i);
      objects_[i]->SetLocalPosition({r * std::sin(a), 0.5f + 0.3f * std::sin(2.0f * a), r * std::cos(a)});
      objects_[i]->SetLocalRotation(engine::math::Euler(0.0f, 40.0f * a, 0.0f));
    }
  }

  engine::Scene& scene() { return scene_; }

 private:
  engine::Scene scene_;
  std::vector<engine::Transform*> objects_;
};

// Reads the scene and its canvases into a frame, as the window does every frame.
void BuildFrame(BenchScene& scene, SceneCollector& collector, const CanvasRenderer& canvases, RenderFrame& frame) {
  collector.Collect(scene.scene(), kSize, frame);
  canvases.Draw(scene.scene(), frame);
}

void Build(benchmark::State& state, int meshes, int bars) {
  Graphics& g = Gfx();
  BenchScene scene(meshes, bars);
  SceneCollector collector;
  CanvasRenderer canvases(g.sprites, &g.font, nullptr);
  RenderFrame frame;
  float t = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Move(t += 0.016f);
    state.ResumeTiming();
    BuildFrame(scene, collector, canvases, frame);
    benchmark::DoNotOptimize(frame.MeshCount());
  }
  state.counters["meshes"] = static_cast<double>(frame.MeshCount());
  state.counters["ui_vertices"] = static_cast<double>(frame.worldUi.Vertices().size());
}

void Submit(benchmark::State& state, int meshes, int bars) {
  Graphics& g = Gfx();
  if (!g.HasGpu()) {
    state.SkipWithError(("no OpenGL 3.3 context: " + g.error).c_str());
    return;
  }
  BenchScene scene(meshes, bars);
  SceneCollector collector;
  CanvasRenderer canvases(g.sprites, &g.font, nullptr);
  RenderFrame frame;
  g.target->Bind();
  float t = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Move(t += 0.016f);
    state.ResumeTiming();
    BuildFrame(scene, collector, canvases, frame);
    g.renderer->Render(frame, kSize);
    state.PauseTiming();
    gl.Finish();  // the GPU's (here llvmpipe's) work is not the CPU cost being measured
    state.ResumeTiming();
  }
  OffscreenTarget::Unbind();
  state.counters["meshes"] = static_cast<double>(frame.MeshCount());
}

void BM_BuildFrame_1000Meshes(benchmark::State& state) { Build(state, 1000, 0); }
void BM_BuildFrame_300HealthBars(benchmark::State& state) { Build(state, 0, 300); }
void BM_BuildAndSubmitFrame_1000Meshes(benchmark::State& state) { Submit(state, 1000, 0); }
void BM_BuildAndSubmitFrame_300HealthBars(benchmark::State& state) { Submit(state, 0, 300); }
void BM_BuildAndSubmitFrame_Empty(benchmark::State& state) { Submit(state, 0, 0); }

BENCHMARK(BM_BuildFrame_1000Meshes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildFrame_300HealthBars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildAndSubmitFrame_1000Meshes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildAndSubmitFrame_300HealthBars)->Unit(benchmark::kMicrosecond);
// The fixed cost of a frame: clear, sky, passes, with nothing in the scene.
BENCHMARK(BM_BuildAndSubmitFrame_Empty)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
