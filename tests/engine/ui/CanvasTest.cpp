/*
 * Checks what a canvas tree produces for drawing and pointer hits. Each test builds canvases and
 * panels through the shared fixture, sets the screen size or component state, then reads the draw
 * list, screen rectangles or raycast results. Scaling turns screen pixels into canvas units, and
 * groups, masks, sorting and active flags then decide which items are listed, in what order and
 * with what colour. The draw list runs from back to front, so a later item covers an earlier one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Canvas;
using engine::CanvasGroup;
using engine::CanvasScaler;
using engine::Image;
using engine::RectTransform;
using engine::UIDrawItem;
using uitest::ExpectRect;
using uitest::ExpectVec;
using uitest::UiFixture;

namespace {

// A screen size in pixels, the weight between matching width (0) and height (1), and the scale
// factor expected from them.
struct ScalerCase {
  glm::vec2 screen;
  float match;
  float scale;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ScalerCase. Without it, failures would print the parameter as raw bytes.
void PrintTo(const ScalerCase& c, std::ostream* os) {
  *os << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

class ScalerTest : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

// Reduces a draw list to object names, so that a single comparison checks both which items are
// present and their order.
std::vector<std::string> Names(const std::vector<UIDrawItem>& items) {
  std::vector<std::string> out;
  for (const UIDrawItem& i : items) out.push_back(i.graphic->gameObject().Name());
  return out;
}

}  // namespace

// Layouts authored at 1080×1920 fit other screens; the canvas then measures screen ÷ scale.
TEST_P(ScalerTest, ScaleFactorAndCanvasSize) {
  const ScalerCase c = GetParam();
  Canvas& canvas = NewCanvas();
  canvas.gameObject().AddComponent<CanvasScaler>().SetMatchWidthOrHeight(c.match);
  input.SetScreenSize(c.screen);
  // The step lets the scaler take in the new screen size before anything is measured.
  scene.Step();
  EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
  // For 1080×2400 matched to height the scale is 2400 / 1920 = 1.25, which makes the canvas
  // 864×1920 units.
  ExpectVec(canvas.CanvasSize(), c.screen / c.scale, 1e-2f);
  // A full-screen child covers the screen exactly, whatever the scale.
  RectTransform& full = RectTransform::Of(scene.CreateObject("full", &canvas.transform()));
  full.FillParent();
  ExpectRect(full.ScreenRect(), {{0, 0}, c.screen}, 1e-2f);
}

// In the mixed case the width ratio is 2160 / 1080 = 2 and the height ratio 960 / 1920 = 0.5. They
// combine to 1 as factors; a plain average would give 1.25.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerTest,
                         ::testing::Values(ScalerCase{{1080, 1920}, 0.0f, 1.0f}, ScalerCase{{540, 960}, 0.0f, 0.5f},
                                           ScalerCase{{1440, 2560}, 1.0f, 1440.0f / 1080.0f},
                                           ScalerCase{{1080, 2400}, 0.0f, 1.0f},           // tall phone, match width
                                           ScalerCase{{1080, 2400}, 1.0f, 1.25f},          // match height
                                           ScalerCase{{2160, 960}, 0.5f, 1.0f},            // ×2 and ÷2 cancel out
                                           ScalerCase{{1920, 1080}, 1.0f, 0.5625f}));     // landscape desktop

TEST_F(UiFixture, MinimisedWindowKeepsAUsableScale) {
  Canvas& canvas = NewCanvas();
  canvas.gameObject().AddComponent<CanvasScaler>();
  // Zero size would lead to a scale of 0 and then to 0 / 0 for the canvas size, so the scale has
  // to stay at 1 instead.
  input.SetScreenSize({0, 0});
  scene.Step();
  EXPECT_EQ(canvas.ScaleFactor(), 1.0f);
  EXPECT_FALSE(std::isnan(canvas.CanvasSize().x));
  EXPECT_TRUE(canvases.DrawList().empty());
}

TEST_F(UiFixture, WorldSpaceCanvasFollowsItsTransform) {
  engine::GameObject& enemy = scene.CreateObject("enemy");
  enemy.transform().SetPosition({10, 0, 5});
  Canvas& bar = NewCanvas("healthBar");
  bar.SetRenderMode(Canvas::RenderMode::WorldSpace);
  bar.transform().SetParent(&enemy.transform(), false);
  bar.transform().SetLocalPosition({0, 2, 0});
  bar.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
  RectTransform& rt = bar.rectTransform();
  // 200×20 canvas units at a scale of 0.01 make the bar 2 units wide and 0.2 high in the world.
  rt.SetSizeDelta({200, 20});
  Panel("fill", bar.gameObject(), {0, 0}, {100, 20});

  const std::vector<UIDrawItem> items = canvases.DrawList();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].canvas, &bar);
  // The fill covers the left half of a 2 × 0.2 bar centred 2 units above the enemy.
  EXPECT_NEAR(items[0].corners[0].x, 9.0f, 1e-4f);
  EXPECT_NEAR(items[0].corners[0].y, 1.9f, 1e-4f);
  EXPECT_NEAR(items[0].corners[2].x, 10.0f, 1e-4f);
  EXPECT_NEAR(items[0].corners[2].y, 2.1f, 1e-4f);
  EXPECT_NEAR(items[0].corners[2].z, 5.0f, 1e-4f);
  // It gets no pointer events.
  EXPECT_TRUE(canvases.RaycastAll({10, 2}).empty());
}

// World-space canvases first; overlay canvases by sorting order, then creation; inside a
// canvas parents before children, later siblings on top. Switched-off things are left out.
TEST_F(UiFixture, DrawOrder) {
  Canvas& hud = NewCanvas("hud", 5);
  Canvas& back = NewCanvas("back", 0);
  // Has the highest sorting order here but is still drawn first, since the render mode is
  // considered before the order.
  Canvas& world = NewCanvas("world", 100);
  world.SetRenderMode(Canvas::RenderMode::WorldSpace);
  Canvas& later = NewCanvas("later", 0);
  Canvas& off = NewCanvas("off", 9);
  Panel("o", off.gameObject(), {0, 0}, {10, 10});
  // Switching off the canvas object removes its panel from the list, although the panel itself
  // stays active.
  off.gameObject().SetActive(false);

  Panel("w", world.gameObject(), {0, 0}, {10, 10});
  Image& panel = Panel("panel", back.gameObject(), {0, 0}, {500, 500});
  Panel("first", panel.gameObject(), {0, 0}, {10, 10});
  Panel("second", panel.gameObject(), {0, 0}, {10, 10});
  Panel("hidden", panel.gameObject(), {0, 0}, {10, 10}).gameObject().SetActive(false);
  Panel("disabled", panel.gameObject(), {0, 0}, {10, 10}).SetEnabled(false);
  Panel("l", later.gameObject(), {0, 0}, {10, 10});
  Panel("h", hud.gameObject(), {0, 0}, {10, 10});

  EXPECT_EQ(Names(canvases.DrawList()), (std::vector<std::string>{"w", "panel", "first", "second", "l", "h"}));
  // Child 0 is "first"; as the last sibling it is drawn after "second". The list reflects this
  // without a scene step in between.
  panel.transform().GetChild(0)->SetAsLastSibling();
  EXPECT_EQ(Names(canvases.DrawList()), (std::vector<std::string>{"w", "panel", "second", "first", "l", "h"}));
  hud.SetSortingOrder(-1);
  // Index 1 and not 0: even an order of -1 keeps an overlay canvas above the world-space one.
  EXPECT_EQ(Names(canvases.DrawList()).at(1), "h");
}

// Canvas group alphas multiply down the tree (unless a group ignores its parents); the
// graphic's own alpha and its button's tint come on top; fully transparent graphics are left out.
TEST_F(UiFixture, EffectiveColours) {
  Canvas& canvas = NewCanvas();
  Image& screen = Panel("screen", canvas.gameObject(), {0, 0}, {1080, 1920});
  screen.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  Image& card = Panel("card", screen.gameObject(), {0, 0}, {100, 100});
  card.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  card.SetColor({1, 0, 0, 0.8f});
  card.SetGreyScale(1.0f);
  Image& badge = Panel("badge", card.gameObject(), {0, 0}, {10, 10});
  CanvasGroup& own = badge.gameObject().AddComponent<CanvasGroup>();
  own.SetAlpha(0.9f);
  // Cuts off the 0.5 × 0.5 from the two groups above, so the badge keeps 0.9 instead of 0.225.
  own.SetIgnoreParentGroups(true);
  engine::Button& button = MakeButton("button", screen.gameObject(), {200, 0}, {100, 100});
  button.SetInteractable(false);
  Panel("invisible", screen.gameObject(), {0, 0}, {10, 10}).SetAlpha(0.0f);

  const std::vector<UIDrawItem> items = canvases.DrawList();
  // Stops the test if the list differs, because the checks below index into it.
  ASSERT_EQ(Names(items), (std::vector<std::string>{"screen", "card", "badge", "button"}));
  EXPECT_NEAR(items[0].color.a, 0.5f, 1e-6f);
  EXPECT_NEAR(items[1].color.a, 0.2f, 1e-6f);  // 0.8 × 0.5 × 0.5
  EXPECT_EQ(glm::vec3(items[1].color), glm::vec3(1, 0, 0));
  EXPECT_EQ(items[1].greyScale, 1.0f);
  EXPECT_NEAR(items[2].color.a, 0.9f, 1e-6f);
  // A disabled button is drawn with the disabled tint: (0.78, 0.78, 0.78, 0.5) × 0.5.
  EXPECT_NEAR(items[3].color.r, 0.78f, 1e-6f);
  EXPECT_NEAR(items[3].color.a, 0.25f, 1e-6f);
  // The graphic's own query has to agree with the colour placed in the draw list.
  EXPECT_NEAR(card.EffectiveColor().a, 0.2f, 1e-6f);
}

TEST_F(UiFixture, MasksClipDrawingAndHits) {
  Canvas& canvas = NewCanvas();
  Image& viewport = Panel("viewport", canvas.gameObject(), {100, 100}, {200, 100});
  viewport.gameObject().AddComponent<engine::RectMask>();
  // With the viewport out of the hit test, the raycasts below can only be answered by its
  // children.
  viewport.SetRaycastTarget(false);
  Panel("inside", viewport.gameObject(), {150, 0}, {100, 100});  // half outside, to x = 350
  // Starts at x = 100 + 300 = 400, wholly beyond the mask's right edge at 300, so it is left out
  // of the list and not just clipped.
  Panel("outside", viewport.gameObject(), {300, 0}, {50, 50});

  const std::vector<UIDrawItem> items = canvases.DrawList();
  ASSERT_EQ(Names(items), (std::vector<std::string>{"viewport", "inside"}));
  EXPECT_TRUE(items[1].clipped);
  ExpectRect(items[1].clipRect, {{100, 100}, {200, 100}});
  EXPECT_EQ(canvases.Raycast({270, 150})->gameObject().Name(), "inside");
  // The panel's own rectangle covers x from 250 to 350, so without the mask this point would hit
  // it.
  EXPECT_EQ(canvases.Raycast({320, 150}), nullptr);  // the part clipped away
}

TEST_F(UiFixture, FilledImagesShowTheirPart) {
  Canvas& canvas = NewCanvas();
  Image& bar = Panel("bar", canvas.gameObject(), {0, 0}, {200, 40});
  bar.SetType(Image::Type::Filled);
  bar.SetFillAmount(0.25f);
  // A quarter of 200 is 50 units from the left, and the texture is cut by the same share so that
  // it is not squeezed.
  ExpectRect(bar.FilledRect(), {{0, 0}, {50, 40}});
  ExpectRect(bar.FilledUV(), {{0, 0}, {0.25f, 1}});
  // Origin 1 fills from the far end: the right for a horizontal fill, giving x from 150 to 200,
  // and the top for the vertical fill below.
  bar.SetFillOrigin(1);
  ExpectRect(bar.FilledRect(), {{150, 0}, {50, 40}});
  bar.SetFillMethod(Image::FillMethod::Vertical);
  bar.SetFillAmount(2.0f);  // clamped
  ExpectRect(bar.FilledRect(), {{0, 0}, {200, 40}});
  bar.SetFillAmount(0.5f);
  ExpectRect(bar.FilledRect(), {{0, 20}, {200, 20}});  // from the top
  // NaN is ignored and the previous amount stays, unlike 2.0, which was clamped to 1.
  bar.SetFillAmount(NAN);
  EXPECT_EQ(bar.FillAmount(), 0.5f);
}
