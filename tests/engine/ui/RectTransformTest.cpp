#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

using engine::RectTransform;
using engine::UIRect;
using uitest::ExpectRect;
using uitest::ExpectVec;
using uitest::UiFixture;

namespace {

struct PlacementCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  UIRect screen;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class PlacementTest : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

}  // namespace

// On a 1080×1920 overlay canvas the rectangle lands where anchors, pivot, position and size say.
TEST_P(PlacementTest, ScreenRectangle) {
  const PlacementCase c = GetParam();
  engine::Canvas& canvas = NewCanvas();
  RectTransform& rt = RectTransform::Of(scene.CreateObject("e", &canvas.transform()));
  rt.SetAnchors(c.anchorMin, c.anchorMax);
  rt.SetPivot(c.pivot);
  rt.SetSizeDelta(c.sizeDelta);
  rt.SetAnchoredPosition(c.anchoredPosition);
  ExpectRect(rt.ScreenRect(), c.screen);
  // The Transform stands at the pivot, in screen pixels.
  const glm::vec2 pivotOnScreen = c.screen.position + c.screen.size * c.pivot;
  ExpectVec(glm::vec2(rt.transform().Position()), pivotOnScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, PlacementTest,
    ::testing::Values(
        PlacementCase{"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {{490, 910}, {100, 100}}},
        PlacementCase{"lowerLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {{10, 20}, {30, 40}}},
        PlacementCase{"upperRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 50}, {{870, 1860}, {200, 50}}},
        PlacementCase{"stretchInset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {{10, 20}, {1060, 1880}}},
        PlacementCase{"bottomBar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 150}, {{0, 30}, {1080, 150}}},
        PlacementCase{"topCentre", {.5f, 1}, {.5f, 1}, {.5f, 1}, {0, -100}, {400, 80}, {{340, 1740}, {400, 80}}},
        PlacementCase{"stretchOffset", {0, 0}, {1, 1}, {0, 0}, {100, 0}, {-200, 0}, {{100, 0}, {880, 1920}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiFixture, NestedRectanglesFollowTheirParents) {
  engine::Canvas& canvas = NewCanvas();
  RectTransform& panel = RectTransform::Of(scene.CreateObject("panel", &canvas.transform()));
  panel.SetSizeDelta({500, 300});  // centred: (290, 810)–(790, 1110)
  RectTransform& inner = RectTransform::Of(scene.CreateObject("inner", &panel.transform()));
  inner.FillParent();
  inner.SetOffsetMin({10, 20});
  inner.SetOffsetMax({-30, -40});
  RectTransform& badge = RectTransform::Of(scene.CreateObject("badge", &inner.transform()));
  badge.SetAnchors({0, 1}, {0, 1});
  badge.SetPivot({0, 1});
  badge.SetSizeDelta({50, 50});
  badge.SetAnchoredPosition({5, -5});

  ExpectRect(inner.ScreenRect(), {{300, 830}, {460, 240}});
  ExpectRect(badge.ScreenRect(), {{305, 1015}, {50, 50}});

  // Resizing the panel carries the stretched child and the corner badge along.
  panel.SetSizeDelta({700, 300});
  ExpectRect(inner.ScreenRect(), {{200, 830}, {660, 240}});
  ExpectRect(badge.ScreenRect(), {{205, 1015}, {50, 50}});
  ExpectVec(glm::vec2(badge.transform().Position()), {205, 1065});

  // Scale applies around the panel's pivot (the screen centre).
  panel.transform().SetLocalScale({2, 2, 1});
  ExpectRect(inner.ScreenRect(), {{-140, 700}, {1320, 480}});
}

TEST_F(UiFixture, MovingTheTransformMovesTheAnchoredPosition) {
  engine::Canvas& canvas = NewCanvas();
  RectTransform& rt = RectTransform::Of(scene.CreateObject("e", &canvas.transform()));
  rt.SetAnchors({1, 0}, {1, 0});  // anchored at the lower-right corner (1080, 0)
  rt.SetAnchoredPosition({-100, 100});
  // A tween of the world position (as the tab icons and flying coins do).
  rt.transform().SetPosition({900, 300, 0});
  ExpectVec(rt.AnchoredPosition(), {-180, 300});
  // A tween of the local position.
  rt.transform().SetLocalPosition(rt.transform().LocalPosition() + glm::vec3(10, 0, 0));
  ExpectVec(rt.AnchoredPosition(), {-170, 300});
  // A smaller screen (no scaler: one canvas unit per pixel) keeps it by the lower-right corner.
  input.SetScreenSize({720, 1280});
  scene.Step();
  ExpectVec(rt.AnchoredPosition(), {-170, 300});
  ExpectVec(glm::vec2(rt.transform().Position()), {550, 300});
}

TEST_F(UiFixture, ReparentKeepsScreenPlaceOrLayoutData) {
  engine::Canvas& canvas = NewCanvas();
  RectTransform& left = Element("left", canvas.gameObject(), {0, 0}, {400, 400});
  RectTransform& right = Element("right", canvas.gameObject(), {600, 1000}, {400, 400});
  RectTransform& a = Element("a", left.gameObject(), {50, 60}, {10, 10});
  RectTransform& b = Element("b", left.gameObject(), {50, 60}, {10, 10});

  a.transform().SetParent(&right.transform(), true);
  ExpectRect(a.ScreenRect(), {{50, 60}, {10, 10}});
  ExpectVec(a.AnchoredPosition(), {-550, -940});

  b.transform().SetParent(&right.transform(), false);
  ExpectVec(b.AnchoredPosition(), {50, 60});
  ExpectRect(b.ScreenRect(), {{650, 1060}, {10, 10}});
}

TEST_F(UiFixture, ScreenPointsOnRotatedAndCollapsedElements) {
  engine::Canvas& canvas = NewCanvas();
  RectTransform& bar = RectTransform::Of(scene.CreateObject("bar", &canvas.transform()));
  bar.SetSizeDelta({400, 100});  // centred on (540, 960)
  EXPECT_TRUE(bar.ContainsScreenPoint({720, 960}));
  EXPECT_FALSE(bar.ContainsScreenPoint({540, 1100}));
  bar.transform().SetLocalEulerAngles({0, 0, 90});  // now 100 wide, 400 high on screen
  EXPECT_FALSE(bar.ContainsScreenPoint({720, 960}));
  EXPECT_TRUE(bar.ContainsScreenPoint({540, 1100}));
  // Scaled to nothing (a notification before it pops in): nothing is inside, nothing breaks.
  bar.transform().SetLocalScale({0, 0, 0});
  glm::vec2 local;
  EXPECT_FALSE(bar.ScreenPointToLocal({540, 960}, local));
  EXPECT_FALSE(bar.ContainsScreenPoint({540, 960}));
}

// Elements keep their parts and placement between steps; changes to the structure must still
// show: parts added or destroyed later, a reparenting that resizes a stretched element, a
// rectangle given to a plain object in between.
TEST_F(UiFixture, StructureChangesShowAfterLayout) {
  engine::Canvas& canvas = NewCanvas();
  RectTransform& a = Element("a", canvas.gameObject(), {0, 0}, {400, 400});
  RectTransform& b = Element("b", canvas.gameObject(), {500, 0}, {200, 200});
  RectTransform& stretched = RectTransform::Of(scene.CreateObject("stretched", &a.transform()));
  stretched.FillParent();
  RectTransform& dot = Element("dot", stretched.gameObject(), {10, 10}, {5, 5});
  dot.gameObject().AddComponent<engine::Image>();
  const auto alphaOfDot = [&] {
    for (const engine::UIDrawItem& item : canvases.DrawList()) {
      if (item.graphic->gameObject().Name() == "dot") return item.color.a;
    }
    return -1.0f;
  };
  scene.Step();
  EXPECT_FLOAT_EQ(alphaOfDot(), 1.0f);

  engine::CanvasGroup& group = a.gameObject().AddComponent<engine::CanvasGroup>();
  group.SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(alphaOfDot(), 0.5f);

  stretched.transform().SetParent(&b.transform(), false);
  ExpectRect(stretched.ScreenRect(), {{500, 0}, {200, 200}});
  ExpectRect(dot.ScreenRect(), {{510, 10}, {5, 5}});
  EXPECT_FLOAT_EQ(alphaOfDot(), 1.0f);

  engine::CanvasGroup& other = b.gameObject().AddComponent<engine::CanvasGroup>();
  other.SetAlpha(0.25f);
  EXPECT_FLOAT_EQ(alphaOfDot(), 0.25f);
  scene.Destroy(other);
  scene.Step();
  EXPECT_FLOAT_EQ(alphaOfDot(), 1.0f);

  engine::GameObject& plain = scene.CreateObject("plain", &canvas.transform());
  RectTransform& inner = Element("inner", plain, {0, 0}, {10, 10});
  ExpectRect(inner.ScreenRect(), {{540, 960}, {10, 10}});  // placed by the plain object alone
  RectTransform::Of(plain).SetSizeDelta({100, 100});         // now anchored to its lower-left
  ExpectRect(inner.ScreenRect(), {{490, 910}, {10, 10}});
}

// A reparenting reaches elements deep below, even those whose Transforms are not told of it
// (transforms mark their subtree dirty only down to the first already-dirty level).
TEST_F(UiFixture, ReparentingResizesDeepDescendants) {
  engine::Canvas& canvas = NewCanvas();
  RectTransform& small = Element("small", canvas.gameObject(), {0, 0}, {100, 100});
  RectTransform& big = Element("big", canvas.gameObject(), {0, 0}, {1000, 1000});
  RectTransform& outer = RectTransform::Of(scene.CreateObject("outer", &small.transform()));
  outer.FillParent();
  RectTransform& middle = RectTransform::Of(scene.CreateObject("middle", &outer.transform()));
  middle.FillParent();
  RectTransform& corner = RectTransform::Of(scene.CreateObject("corner", &middle.transform()));
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetSizeDelta({10, 10});
  ExpectRect(corner.ScreenRect(), {{95, 95}, {10, 10}});
  middle.transform().SetLocalScale({1, 1, 1});  // leaves `middle` dirty
  corner.AnchoredPosition();                    // places `corner` without reading world values
  outer.transform().SetParent(&big.transform(), false);
  ExpectRect(corner.ScreenRect(), {{995, 995}, {10, 10}});
}
