/*
 * Drives a horizontal ScrollRect with position setters and simulated touches, then checks where
 * the content lands on screen. The fixture builds the viewport, the content row and a change
 * subscription anew for each test. Setter tests read the result at once, while drag tests feed one
 * pointer sample per scene step and let further steps run the glide or the pull back. The
 * content's left edge in screen pixels is the main measure, and the recorded change events are the
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using engine::RectTransform;
using engine::ScrollRect;
using uitest::ExpectVec;
using uitest::UiFixture;

namespace {

// A 1000-wide viewport at x 40 with a 3000-wide content row of ten 280-wide items.
struct ScrollFixture : UiFixture {
  engine::Canvas& canvas = NewCanvas();
  // Covers x 40 to 1040 and y 500 to 900 on screen, so a touch has to start in that area to reach
  // the scroll view.
  engine::Image& view = Panel("viewport", canvas.gameObject(), {40, 500}, {1000, 400});
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  // 3000 of content in a 1000-wide view leaves 2000 px of travel, the factor behind the expected
  // offsets: position 0.25 is 500 px.
  RectTransform& content = Element("content", view.gameObject(), {0, 0}, {3000, 400});
  std::vector<glm::vec2> changes;
  engine::Subscription sub;

  ScrollFixture() {
    view.gameObject().AddComponent<engine::RectMask>();
    auto& row = content.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // Ten items of 280, nine gaps of 20 and 10 of padding at each end add up to exactly 3000, the
    // width of the content.
    row.SetSpacing(20);
    row.SetPadding({10, 10, 0, 0});
    for (int i = 0; i < 10; ++i) {
      Panel("item" + std::to_string(i), content.gameObject(), {0, 0}, {280, 400});
    }
    scroll.SetContent(&content);
    scroll.SetVertical(false);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    // Subscribed last, so changes reported during the set-up calls are not counted. The callback
    // writes to changes, which is declared before sub and therefore outlives it.
    sub = scroll.OnValueChanged().Subscribe([this](glm::vec2 p) { changes.push_back(p); });
  }

  float ContentX() { return content.ScreenRect().XMin(); }
};

}  // namespace

TEST_F(ScrollFixture, NormalisedPositionMapsToContentOffset) {
  EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0.0f);
  scroll.SetHorizontalNormalizedPosition(1.0f);
  EXPECT_NEAR(ContentX(), 40 - 2000, 1e-2f);
  scroll.SetHorizontalNormalizedPosition(0.25f);
  EXPECT_NEAR(ContentX(), 40 - 500, 1e-2f);
  EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.25f, 1e-5f);
  // Reported at once, also while the scroll view is switched off (a tween moving the strip).
  scroll.SetEnabled(false);
  scroll.SetHorizontalNormalizedPosition(0.5f);
  // One event for each of the three sets so far: 1.0, 0.25 and 0.5. The assert also guards the
  // back() below against an empty vector.
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_NEAR(changes.back().x, 0.5f, 1e-5f);
  // The same position again is no movement.
  scroll.SetHorizontalNormalizedPosition(0.5f);
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(ScrollFixture, ContentNarrowerThanTheViewSitsAtTheStart) {
  // 600 is less than the 1000-wide view, so there is no travel: the position reads 0 and setting
  // 0.7 moves nothing.
  content.SetSizeDelta({600, 400});
  content.gameObject().GetComponent<engine::HorizontalLayoutGroup>()->SetEnabled(false);
  EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0.0f);
  scroll.SetHorizontalNormalizedPosition(0.7f);
  EXPECT_NEAR(ContentX(), 40, 1e-3f);
}

TEST_F(ScrollFixture, DragMovesTheContentAlongAllowedAxesOnly) {
  Touch({600, 700}, true);
  Touch({580, 720}, true);  // 20 px left: past the threshold, drag begins
  Touch({300, 760}, true);
  EXPECT_TRUE(scroll.Dragging());
  // The finger is 300 px left of where it touched, but only the stretch after the drag began
  // counts: 580 - 300 = 280.
  EXPECT_NEAR(ContentX(), 40 - 280, 1e-2f);           // moved with the finger
  EXPECT_NEAR(content.ScreenRect().YMin(), 500, 1e-3f);  // not vertically
  EXPECT_FALSE(changes.empty());
  // Dragging right past the start is held at the edge (clamped).
  Touch({1500, 760}, true);
  // The finger went 1200 px right with only 280 px left to the start.
  EXPECT_NEAR(ContentX(), 40, 1e-2f);
  Touch({1500, 760}, false);
  EXPECT_FALSE(scroll.Dragging());
}

TEST_F(ScrollFixture, ReleasedDragGlidesAndSlowsDownInRealTime) {
  scene.time().timeScale = 0.0f;  // a paused game: the menus still scroll
  Touch({900, 700}, true);
  // Ten even samples of 20 px build up a steady speed; the release then happens at the last point,
  // so it adds no movement.
  for (int x = 880; x >= 700; x -= 20) Touch({static_cast<float>(x), 700}, true);
  Touch({700, 700}, false);
  const float released = ContentX();
  const float speed = std::abs(scroll.Velocity().x);
  EXPECT_GT(speed, 100.0f);
  scene.Run(10);
  const float after10 = ContentX();
  EXPECT_LT(after10, released);  // still moving left
  EXPECT_LT(std::abs(scroll.Velocity().x), speed);
  scene.Run(600);
  // Compared exactly: the glide has to end in a true zero, not just fade towards it, or the
  // content would keep creeping.
  EXPECT_EQ(scroll.Velocity(), glm::vec2(0.0f));
  const float rest = ContentX();
  scene.Run(5);
  EXPECT_EQ(ContentX(), rest);
  EXPECT_GE(rest, 40.0f - 2000.0f - 1e-3f);
}

TEST_F(ScrollFixture, ElasticPullsBackAfterOverscroll) {
  scroll.SetMovementType(ScrollRect::MovementType::Elastic);
  Touch({200, 700}, true);
  Touch({500, 700}, true);
  Touch({800, 700}, true);
  const float over = ContentX();
  EXPECT_GT(over, 40.0f);           // dragged past the start
  EXPECT_LT(over, 40.0f + 600.0f);  // but less than the finger moved
  Touch({800, 700}, false);
  scene.Run(120);
  EXPECT_NEAR(ContentX(), 40.0f, 0.5f);
}

TEST_F(ScrollFixture, ButtonsInTheContentStillClickWithoutDrag) {
  // The first item covers x 50 to 330. In the drag below the clamped content cannot move right, so
  // the finger is still over this button at 300 when it lifts, and it is the drag that cancels the
  // click.
  engine::Button& b = content.transform().GetChild(0)->gameObject().AddComponent<engine::Button>();
  int clicks = 0;
  engine::Subscription s = b.OnClick().Subscribe([&] { ++clicks; });
  Tap({100, 700});
  EXPECT_EQ(clicks, 1);
  Touch({100, 700}, true);
  Touch({300, 700}, true);
  Touch({300, 700}, false);
  EXPECT_EQ(clicks, 1);
}
