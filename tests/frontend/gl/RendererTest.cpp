// Draws small known frames with the real renderer into an offscreen target and reads the pixels
// back: winding and culling, blending, particles, world-space bars, text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/gl/OffscreenTarget.h"
#include "frontend/platform/Window.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/text/FontAtlas.h"
#include "frontend/ui/SpriteAtlas.h"
#include "frontend/ui/UiPainter.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Mesa, LLVM and SDL keep allocations of their own for the life of the process (and the
// driver is unloaded before the leak check, so its frames cannot even be named). Whatever is
// allocated while the driver works is left out of the leak report; our own code is checked
// everywhere else.
using DriverAllocations = __lsan::ScopedDisabler;
#else
struct DriverAllocations {
  DriverAllocations() {}  // user-provided, so a scope guard of it is not an unused variable
};
#endif

namespace {

using namespace frontend;

constexpr glm::ivec2 kSize{64, 64};

class RendererTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    DriverAllocations driver;
    // No display is needed: SDL's offscreen driver gives an EGL context where one is not set.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = options.height = 32;
    options.hidden = true;
    options.vsync = false;
    options.allowWindowless = true;
    std::string error;
    window_ = Window::Open(options, error).release();
    if (!window_) {
      skipReason_ = "no OpenGL 3.3 context here: " + error;
      return;
    }
    sprites_ = new SpriteAtlas();
    sprites_->Build();
    font_ = new FontAtlas();
    font_->Load(RAILGUARD_DEFAULT_FONT, error);
    renderer_ = new FrameRenderer();
    if (!renderer_->Init(*sprites_, font_, nullptr, error)) skipReason_ = "renderer: " + error;
    target_ = new OffscreenTarget();
    if (!target_->Create(kSize, error)) skipReason_ = "offscreen target: " + error;
  }
  static void TearDownTestSuite() {
    DriverAllocations driver;
    delete target_;
    delete renderer_;
    delete font_;
    delete sprites_;
    delete window_;
    target_ = nullptr;
    renderer_ = nullptr;
    font_ = nullptr;
    sprites_ = nullptr;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    // A black, unlit-looking world: camera at the origin looking along +Z, no sky gradient.
    frame_.Clear();
    frame_.camera.position = glm::vec3(0.0f);
    frame_.camera.forward = {0, 0, 1};
    frame_.camera.view = glm::mat4(1.0f);
    frame_.camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    frame_.environment.skyZenith = frame_.environment.skyHorizon = frame_.environment.groundColor = glm::vec3(0.0f);
    frame_.environment.fogStart = 1000.0f;
    frame_.environment.fogEnd = 2000.0f;
    frame_.environment.ambientSky = frame_.environment.ambientGround = glm::vec3(0.0f);
    frame_.clearColor = {0, 0, 0, 1};
  }

  // Renders and returns RGBA rows, bottom first.
  std::vector<std::uint8_t> Draw() {
    DriverAllocations driver;
    frame_.Finish();
    target_->Bind();
    renderer_->Render(frame_, kSize);
    std::vector<std::uint8_t> px = renderer_->ReadPixels(kSize);
    OffscreenTarget::Unbind();
    return px;
  }
  static glm::ivec4 At(const std::vector<std::uint8_t>& px, int x, int y) {
    const std::size_t i = static_cast<std::size_t>((y * kSize.x + x) * 4);
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
  }
  // Lit by a white ambient only, so a surface shows exactly its colour.
  void Ambient() { frame_.environment.ambientSky = frame_.environment.ambientGround = glm::vec3(1.0f); }

  static Window* window_;
  static SpriteAtlas* sprites_;
  static FontAtlas* font_;
  static FrameRenderer* renderer_;
  static OffscreenTarget* target_;
  static std::string skipReason_;
  RenderFrame frame_;
};

Window* RendererTest::window_ = nullptr;
SpriteAtlas* RendererTest::sprites_ = nullptr;
FontAtlas* RendererTest::font_ = nullptr;
FrameRenderer* RendererTest::renderer_ = nullptr;
OffscreenTarget* RendererTest::target_ = nullptr;
std::string RendererTest::skipReason_;

TEST_F(RendererTest, AQuadShowsItsFrontAndCullsItsBack) {
  Ambient();
  const glm::mat4 ahead = glm::translate(glm::mat4(1.0f), {0, 0, 3}) * glm::scale(glm::mat4(1.0f), glm::vec3(2.0f));
  frame_.AddMesh(PrimitiveMesh::Quad, ahead, {1, 0, 0, 1}, glm::vec3(0), false);
  auto px = Draw();
  const glm::ivec4 center = At(px, 32, 32);
  EXPECT_GT(center.r, 200);
  EXPECT_LT(center.g, 30);
  EXPECT_EQ(At(px, 1, 1), glm::ivec4(0, 0, 0, 255));

  // Turned around, the camera sees its back, which is culled.
  frame_.Clear();
  Ambient();
  frame_.clearColor = {0, 0, 0, 1};
  frame_.AddMesh(PrimitiveMesh::Quad, ahead * glm::rotate(glm::mat4(1.0f), glm::radians(180.0f), glm::vec3(0, 1, 0)),
                 {1, 0, 0, 1}, glm::vec3(0), false);
  px = Draw();
  EXPECT_EQ(At(px, 32, 32), glm::ivec4(0, 0, 0, 255));
}

TEST_F(RendererTest, SolidsShowTheirOutsideAndTheNearerOneWins) {
  Ambient();
  frame_.AddMesh(PrimitiveMesh::Cube,
                 glm::translate(glm::mat4(1.0f), {0, 0, 8}) * glm::scale(glm::mat4(1.0f), glm::vec3(4)), {0, 0, 1, 1},
                 glm::vec3(0), false);
  frame_.AddMesh(PrimitiveMesh::Sphere, glm::translate(glm::mat4(1.0f), {0, 0, 3}), {0, 1, 0, 1}, glm::vec3(0), false);
  const auto px = Draw();
  const glm::ivec4 center = At(px, 32, 32);
  EXPECT_GT(center.g, 200) << "the sphere in front";
  EXPECT_LT(center.b, 30);
  // Off the sphere's edge but within the cube: the cube.
  const glm::ivec4 side = At(px, 32 + 12, 32 + 12);
  EXPECT_GT(side.b, 200);
}

TEST_F(RendererTest, TheSunLightsFacesTurnedToIt) {
  frame_.sun.intensity = 1.0f;
  frame_.sun.color = glm::vec3(1.0f);
  frame_.sun.direction = {0, 0, 1};  // shining from behind the camera onto the quad
  frame_.AddMesh(PrimitiveMesh::Quad, glm::translate(glm::mat4(1.0f), {0, 0, 3}), {0.5f, 0.5f, 0.5f, 1}, glm::vec3(0),
                 false);
  const int lit = At(Draw(), 32, 32).r;
  frame_.Clear();
  frame_.clearColor = {0, 0, 0, 1};
  frame_.sun.intensity = 1.0f;
  frame_.sun.direction = {0, 0, -1};  // from behind the quad
  frame_.AddMesh(PrimitiveMesh::Quad, glm::translate(glm::mat4(1.0f), {0, 0, 3}), {0.5f, 0.5f, 0.5f, 1}, glm::vec3(0),
                 false);
  const int unlit = At(Draw(), 32, 32).r;
  EXPECT_GT(lit, 110);
  EXPECT_LT(unlit, 10);
}

TEST_F(RendererTest, BlendedMeshesMixWithWhatIsBehind) {
  Ambient();
  frame_.AddMesh(PrimitiveMesh::Quad,
                 glm::translate(glm::mat4(1.0f), {0, 0, 5}) * glm::scale(glm::mat4(1.0f), glm::vec3(10)), {0, 0, 1, 1},
                 glm::vec3(0), false);
  frame_.AddMesh(PrimitiveMesh::Quad, glm::translate(glm::mat4(1.0f), {0, 0, 3}), {1, 0, 0, 0.5f}, glm::vec3(0), true);
  const glm::ivec4 c = At(Draw(), 32, 32);
  EXPECT_NEAR(c.r, 128, 8);
  EXPECT_NEAR(c.b, 128, 8);
}

TEST_F(RendererTest, ParticlesAreSoftCameraFacingDots) {
  frame_.AddBillboard({{0, 0, 4}, 2.0f, {1, 1, 0, 1}});
  const auto px = Draw();
  const glm::ivec4 center = At(px, 32, 32);
  EXPECT_GT(center.r, 200);
  EXPECT_GT(center.g, 200);
  // Softer toward its rim than at its centre, and nothing outside it.
  EXPECT_LT(At(px, 32 + 12, 32).r, center.r);
  EXPECT_EQ(At(px, 2, 2).r, 0);
}

TEST_F(RendererTest, WorldCanvasesDrawFilledBarsInTheScene) {
  UiPainter world(frame_.worldUi, *sprites_, font_);
  world.SetTransform(glm::translate(glm::mat4(1.0f), {0, 0, 3}) * glm::scale(glm::mat4(1.0f), glm::vec3(0.01f)));
  FillSettings fill;
  fill.amount = 0.5f;
  world.FilledImage(UiRect::FromCenter({0, 0}, {200, 50}), sprites_->White(), {0, 1, 0, 1}, fill);
  const auto px = Draw();
  EXPECT_GT(At(px, 32 - 8, 32).g, 200) << "left half filled";
  EXPECT_EQ(At(px, 32 + 8, 32).g, 0) << "right half empty";
}

TEST_F(RendererTest, ScreenTextLandsInItsBox) {
  if (!font_->Loaded()) GTEST_SKIP() << "no font";
  UiPainter screen(frame_.screenUi, *sprites_, font_);
  TextStyle style;
  style.size = 20;
  style.wrap = false;
  // Pixels with y up: a box over the top half.
  screen.Text({{0, 32}, {64, 64}}, "WW", style, {1, 1, 1, 1});
  const auto px = Draw();
  int topInk = 0, bottomInk = 0;
  for (int y = 0; y < kSize.y; ++y) {
    for (int x = 0; x < kSize.x; ++x) (y >= 32 ? topInk : bottomInk) += At(px, x, y).r > 128;
  }
  EXPECT_GT(topInk, 20);
  EXPECT_EQ(bottomInk, 0);
}

TEST_F(RendererTest, TheSkyFillsWhatNothingCoversFromGroundToZenith) {
  frame_.environment.skyZenith = {0, 0, 1};
  frame_.environment.skyHorizon = {1, 1, 1};
  frame_.environment.groundColor = {0, 1, 0};
  frame_.clearColor = {1, 0, 0, 1};  // must not show anywhere
  frame_.AddMesh(PrimitiveMesh::Quad,
                 glm::translate(glm::mat4(1.0f), {0, 0, 3}) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f)),
                 {0, 0, 0, 1}, glm::vec3(0), false);
  const auto px = Draw();
  const glm::ivec4 top = At(px, 32, 63), bottom = At(px, 32, 0), middle = At(px, 2, 32);
  EXPECT_GT(top.b, top.r + 40) << "blue toward the zenith";
  EXPECT_GT(bottom.g, bottom.r + 40) << "ground colour below the horizon";
  EXPECT_GT(middle.r, 200) << "white at the horizon";
  EXPECT_GT(middle.g, 200);
  EXPECT_EQ(At(px, 32, 32), glm::ivec4(0, 0, 0, 255)) << "meshes stay in front of the sky";
}

TEST_F(RendererTest, VignetteDarkensTheEdgesNotTheMiddle) {
  frame_.environment.skyZenith = frame_.environment.skyHorizon = frame_.environment.groundColor = glm::vec3(1.0f);
  frame_.vignette = {0, 0, 0, 1};
  const auto px = Draw();
  EXPECT_EQ(At(px, 32, 32).r, 255);
  EXPECT_LT(At(px, 0, 0).r, 60);
}

// A lit wall ahead and a block to its left, the sun shining past the block onto the wall at
// 45°; everything raised off the ground plane, where the shadow map's view ends.
class ShadowScene {
 public:
  static constexpr float kHeight = 5.0f;
  static void Build(RenderFrame& frame, bool shadows) {
    frame.camera.position = {0, kHeight, 0};
    frame.camera.view = glm::translate(glm::mat4(1.0f), {0, -kHeight, 0});
    frame.sun.intensity = 1.0f;
    frame.sun.color = glm::vec3(1.0f);
    frame.sun.direction = glm::normalize(glm::vec3(1, 0, 1));
    frame.shadow.enabled = shadows;
    frame.shadow.strength = 0.8f;
    frame.CullToCamera();
    frame.FitShadows();
    auto box = [](glm::vec3 at, glm::vec3 size) {
      return glm::translate(glm::mat4(1.0f), at) * glm::scale(glm::mat4(1.0f), size);
    };
    frame.AddMesh(PrimitiveMesh::Cube, box({0, kHeight, 10}, {30, 30, 1}), {0.5f, 0.5f, 0.5f, 1}, glm::vec3(0), false);
    frame.AddMesh(PrimitiveMesh::Cube, box({-3, kHeight, 7}, {1.5f, 1.5f, 1.5f}), {0.5f, 0.5f, 0.5f, 1}, glm::vec3(0),
                  false);
  }
};

TEST_F(RendererTest, TheSunsShadowFallsWhereACasterHidesTheWallFromIt) {
  // The block's shadow lands 2.5 units to its right on the wall: near the middle of the view.
  ShadowScene::Build(frame_, true);
  const auto lit = Draw();
  const glm::ivec4 shaded = At(lit, 29, 32), open = At(lit, 52, 32);
  frame_.Clear();
  SetUp();
  ShadowScene::Build(frame_, false);
  const auto flat = Draw();
  EXPECT_GT(open.r, 70) << "the wall is lit where nothing stands in the way";
  EXPECT_GT(At(flat, 29, 32).r, 70) << "without shadows the spot behind the block is lit";
  EXPECT_LT(shaded.r, At(flat, 29, 32).r / 2) << "with them it is dark";
  EXPECT_NEAR(At(flat, 52, 32).r, open.r, 2) << "shadows change nothing where none falls";
}

TEST_F(RendererTest, OutlinedMeshesGetADarkRimThatPlainOnesDoNot) {
  frame_.environment.skyZenith = frame_.environment.skyHorizon = frame_.environment.groundColor = glm::vec3(1.0f);
  frame_.environment.outlineColor = glm::vec3(0.0f);
  frame_.environment.outlineWidth = 60.0f;  // 4 pixels of this 64-pixel drawable
  Ambient();
  const glm::mat4 ball = glm::translate(glm::mat4(1.0f), {0, 0, 4});
  frame_.AddMesh(PrimitiveMesh::Sphere, ball, {1, 0, 0, 1}, glm::vec3(0), false, true);
  const auto outlined = Draw();
  frame_.Clear();
  SetUp();
  frame_.environment.skyZenith = frame_.environment.skyHorizon = frame_.environment.groundColor = glm::vec3(1.0f);
  frame_.environment.outlineWidth = 60.0f;
  Ambient();
  frame_.AddMesh(PrimitiveMesh::Sphere, ball, {1, 0, 0, 1}, glm::vec3(0), false, false);
  const auto plain = Draw();
  // The ball is about 14 pixels across: its edge is 7 from the middle.
  EXPECT_GT(At(outlined, 32, 32).r, 200) << "the ball itself keeps its colour";
  EXPECT_LT(At(outlined, 32 + 8, 32).g, 40) << "a dark line just outside it";
  EXPECT_GT(At(plain, 32 + 8, 32).g, 200) << "only the sky there without the outline";
  EXPECT_GT(At(outlined, 32 + 14, 32).g, 200) << "and the line is thin";
}

TEST_F(RendererTest, GlowingParticlesAddTheirLightAndStreaksStretchAlongTheirAxis) {
  Ambient();
  const glm::mat4 wall = glm::translate(glm::mat4(1.0f), {0, 0, 6}) * glm::scale(glm::mat4(1.0f), glm::vec3(10));
  frame_.AddMesh(PrimitiveMesh::Quad, wall, {0.5f, 0.5f, 0.5f, 1}, glm::vec3(0), false);
  frontend::Billboard glow{{0, 0, 4}, 1.0f, {1, 1, 0, 0.5f}};
  frame_.AddGlow(glow);
  const auto added = Draw();
  frame_.Clear();
  SetUp();
  Ambient();
  frame_.AddMesh(PrimitiveMesh::Quad, wall, {0.5f, 0.5f, 0.5f, 1}, glm::vec3(0), false);
  frame_.AddBillboard(glow);
  const auto blended = Draw();
  EXPECT_GT(At(added, 32, 32).r, 240) << "grey plus half yellow";
  EXPECT_NEAR(At(added, 32, 32).b, 128, 6) << "adds nothing where it has no blue";
  EXPECT_NEAR(At(blended, 32, 32).b, 64, 6) << "blended, it covers half the grey";

  frame_.Clear();
  SetUp();
  frame_.AddGlow({{0, 0, 4}, 0.2f, {1, 1, 1, 1}, {3, 0, 0}});  // a streak 3 long across the view
  const auto streak = Draw();
  EXPECT_GT(At(streak, 32 + 12, 32).r, 30) << "lit along its axis";
  EXPECT_EQ(At(streak, 32, 32 + 12).r, 0) << "thin across it";
}

}  // namespace
