/*
 * Draws small UI scenes through the canvas renderer and checks what lands in a RenderFrame:
 * positions, colours, clip rectangles and draw mode. The fixture holds one scene, one renderer and
 * one frame; a test builds objects under a canvas, calls Draw(), then reads back screenUi or
 * worldUi. SetUp runs first and gives the scene its screen size and text measurer. Vertices are
 * expected four to a quad, in draw order, and the counts and indices in the tests rest on that.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/render/RenderFrame.h"
#include "frontend/text/FontAtlas.h"
#include "frontend/ui/CanvasRenderer.h"
#include "frontend/ui/SpriteAtlas.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using frontend::CanvasRenderer;
using frontend::RenderFrame;

// Built on the first call and then shared by the tests; it is not deleted, so a reference to it
// stays valid until the process ends.
const frontend::SpriteAtlas& Atlas() {
  static frontend::SpriteAtlas* atlas = [] {
    auto* a = new frontend::SpriteAtlas();
    a->Build();
    return a;
  }();
  return *atlas;
}

const frontend::FontAtlas& Font() {
  static frontend::FontAtlas* font = [] {
    auto* f = new frontend::FontAtlas();
    std::string error;
    f->Load(RAILGUARD_DEFAULT_FONT, error);
    return f;
  }();
  return *font;
}

// Lower corner of the box around vertices [first, first + count), ignoring z. The range must lie
// inside the batch; a count of zero returns the start value.
glm::vec2 MinOf(const frontend::UiBatch& b, std::size_t first, std::size_t count) {
  glm::vec2 m{1e9f};
  for (std::size_t i = first; i < first + count; ++i) m = glm::min(m, glm::vec2(b.Vertices()[i].position));
  return m;
}
glm::vec2 MaxOf(const frontend::UiBatch& b, std::size_t first, std::size_t count) {
  glm::vec2 m{-1e9f};
  for (std::size_t i = first; i < first + count; ++i) m = glm::max(m, glm::vec2(b.Vertices()[i].position));
  return m;
}

class CanvasRendererTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::EventSystem::Of(scene);
    input.SetScreenSize({540, 960});
    input.Sample();
    // Hooks the renderer's own text measuring into the scene, which the text test compares with
    // EstimateText.
    renderer.InstallMeasurer(scene);
  }
  // Anchors and pivot all sit at (0, 0), so the position is the element's minimum corner measured
  // from the parent's, and the size delta is its full size. Expected pixels then follow directly
  // from the arguments.
  RectTransform& Element(GameObject& parent, glm::vec2 position, glm::vec2 size) {
    GameObject& go = scene.CreateObject("Element", &parent.transform());
    auto& rt = RectTransform::Of(go);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
  }
  // Clearing first lets a test change the scene, draw again and count only the new vertices.
  void Draw() {
    frame.Clear();
    renderer.Draw(scene, frame);
  }

  // Must stay declared above the input, which is looked up from the scene during member
  // initialisation.
  engine::Scene scene;
  engine::Input& input = engine::Input::Of(scene);
  CanvasRenderer renderer{Atlas(), &Font(), nullptr};
  RenderFrame frame;
};

TEST_F(CanvasRendererTest, OverlayImagesLandOnTheirScreenPixelsScaledFromTheReference) {
  GameObject& hud = scene.CreateObject("HUD");
  hud.AddComponent<engine::Canvas>();
  hud.AddComponent<engine::CanvasScaler>();  // 1080 × 1920 reference on a 540 × 960 screen: half
  auto& bar = Element(hud, {100, 200}, {400, 60}).gameObject().AddComponent<engine::Image>();
  bar.SetType(engine::Image::Type::Filled);
  bar.SetFillAmount(0.25f);
  Draw();
  ASSERT_EQ(frame.screenUi.Vertices().size(), 4u);
  EXPECT_EQ(MinOf(frame.screenUi, 0, 4), glm::vec2(50, 100));
  // The full bar is 400 × 0.5 = 200 pixels wide and a fill of 0.25 leaves 50 of them; the height
  // of 60 becomes 30.
  EXPECT_EQ(MaxOf(frame.screenUi, 0, 4), glm::vec2(50 + 50, 100 + 30));
  EXPECT_TRUE(frame.worldUi.Empty());
}

TEST_F(CanvasRendererTest, WorldCanvasesGoToTheWorldInWorldUnits) {
  GameObject& holder = scene.CreateObject("Bar");
  holder.AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  holder.transform().SetPosition({3, 2, 1});
  holder.transform().SetLocalScale(glm::vec3(0.01f));
  RectTransform::Of(holder).SetSizeDelta({100, 20});
  holder.AddComponent<engine::Image>();
  Draw();
  ASSERT_EQ(frame.worldUi.Vertices().size(), 4u);
  const glm::vec2 lo = MinOf(frame.worldUi, 0, 4), hi = MaxOf(frame.worldUi, 0, 4);
  // The rect is 100 × 0.01 = 1 unit wide and 20 × 0.01 = 0.2 high, centred on the holder at (3,
  // 2): x runs from 2.5 to 3.5 and y starts at 1.9.
  EXPECT_NEAR(lo.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hi.x, 3.5f, 1e-4f);
  EXPECT_NEAR(lo.y, 1.9f, 1e-4f);
  EXPECT_NEAR(frame.worldUi.Vertices()[0].position.z, 1.0f, 1e-4f);
  EXPECT_TRUE(frame.screenUi.Empty());
}

TEST_F(CanvasRendererTest, TextsAreMeasuredAndDrawnWithTheFont) {
  GameObject& hud = scene.CreateObject("HUD");
  hud.AddComponent<engine::Canvas>();
  auto& label = Element(hud, {10, 10}, {500, 100}).gameObject().AddComponent<engine::Text>();
  label.SetText("Wave 3");
  label.SetFontSize(40);
  // The layout asks the front end how big the text is: the font's answer, not an estimate.
  const glm::vec2 measured = label.PreferredSize();
  EXPECT_NE(measured, engine::CanvasSystem::EstimateText(label, 0.0f));
  EXPECT_GT(measured.x, 60.0f);
  EXPECT_LT(measured.x, 200.0f);
  Draw();
  // "Wave 3" has six characters, but the space yields no quad.
  EXPECT_EQ(frame.screenUi.Vertices().size(), 5u * 4u) << "one quad per visible glyph";
  for (const auto& v : frame.screenUi.Vertices()) EXPECT_EQ(v.mode, frontend::kUiTextMode);
}

TEST_F(CanvasRendererTest, AnOutlinedTextDrawsItsRimUnderTheGlyphsAndFadesItWithThem) {
  GameObject& hud = scene.CreateObject("HUD");
  hud.AddComponent<engine::Canvas>();
  auto& label = Element(hud, {10, 10}, {500, 100}).gameObject().AddComponent<engine::Text>();
  label.SetText("-12");
  label.SetFontSize(40);
  label.SetColor(glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
  label.SetOutline(glm::vec4(0.0f, 0.0f, 0.0f, 0.8f), 3.0f);
  Draw();
  const auto& v = frame.screenUi.Vertices();
  // Eight shifted copies of the three glyphs first, then the glyphs themselves on top.
  ASSERT_EQ(v.size(), 9u * 3u * 4u);
  // Vertex colours are packed with alpha in the top byte and red in the lowest.
  auto alphaOf = [](std::uint32_t c) { return static_cast<int>(c >> 24); };
  auto redOf = [](std::uint32_t c) { return static_cast<int>(c & 0xFF); };
  // One copy takes 3 glyphs × 4 vertices = 12, so the rim fills vertices 0 to 95 and the glyphs 96
  // to 107.
  for (std::size_t i = 0; i < 8u * 12u; ++i) {
    EXPECT_EQ(redOf(v[i].color), 0);
    EXPECT_NEAR(alphaOf(v[i].color), 0.8 * 0.5 * 255, 1.5);  // the rim fades with the text
  }
  for (std::size_t i = 8u * 12u; i < v.size(); ++i) EXPECT_EQ(redOf(v[i].color), 255);
  // The first copy is shifted right by the rim's width (on a 1:1 canvas).
  EXPECT_NEAR(v[0].position.x - v[8u * 12u].position.x, 3.0f, 1e-3f);

  // The width stays at 3, so it is the zero alpha that removes the copies and leaves 12 vertices.
  label.SetOutline(glm::vec4(0.0f), 3.0f);  // no colour: no rim
  Draw();
  EXPECT_EQ(frame.screenUi.Vertices().size(), 3u * 4u);
}

TEST_F(CanvasRendererTest, MasksClipAndGreyScaleCarriesOver) {
  GameObject& hud = scene.CreateObject("HUD");
  hud.AddComponent<engine::Canvas>();
  GameObject& viewport = Element(hud, {0, 0}, {200, 100}).gameObject();
  viewport.AddComponent<engine::RectMask>();
  auto& inside = Element(viewport, {10, 10}, {50, 50}).gameObject().AddComponent<engine::Image>();
  inside.SetGreyScale(1.0f);
  Element(hud, {300, 0}, {50, 50}).gameObject().AddComponent<engine::Image>();  // outside the mask
  Draw();
  const auto& segments = frame.screenUi.Segments();
  // The two images differ in clipping, so they cannot share a segment.
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_TRUE(segments[0].clipped);
  EXPECT_EQ(segments[0].clip, glm::vec4(0, 0, 200, 100));
  EXPECT_FALSE(segments[1].clipped);
  EXPECT_EQ(frame.screenUi.Vertices()[0].grey, 1.0f);
  // The viewport has no image and adds no vertices, so the second image's quad starts at index 4.
  EXPECT_EQ(frame.screenUi.Vertices()[4].grey, 0.0f);
}

}  // namespace
