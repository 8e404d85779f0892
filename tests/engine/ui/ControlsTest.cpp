/*
 * Checks how buttons, sliders and toggles react both to simulated pointer input and to direct
 * calls. Each test builds its controls on a new canvas, drives them, then compares state, tint,
 * geometry or recorded notifications. The slider tests share a fixture that wires up a fill bar
 * and logs value changes, and one of them runs over a table of ranges. Listeners are held by
 * Subscription objects declared after the counters and vectors they write to, so they are
 * destroyed first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Button;
using engine::Canvas;
using engine::Image;
using engine::RectTransform;
using engine::Selectable;
using engine::Slider;
using engine::Toggle;
using uitest::ExpectRect;
using uitest::UiFixture;

TEST_F(UiFixture, ButtonTintFollowsThePointer) {
  Canvas& canvas = NewCanvas();
  Button& button = MakeButton("b", canvas.gameObject(), {100, 100}, {200, 100});
  Image& image = *button.gameObject().GetComponent<Image>();
  EXPECT_EQ(button.TargetGraphic(), &image);
  EXPECT_EQ(button.CurrentState(), Selectable::SelectionState::Normal);
  input.SetPointer({150, 150}, false, true);  // a mouse over it
  scene.Step();
  EXPECT_EQ(button.CurrentState(), Selectable::SelectionState::Highlighted);
  // The button spans (100, 100) to (300, 200), so this press lands on it.
  Touch({150, 150}, true);
  EXPECT_EQ(button.CurrentState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(image.TintColor(), button.Colors().pressed);
  Touch({500, 500}, true);  // dragged off while held
  EXPECT_EQ(button.CurrentState(), Selectable::SelectionState::Normal);
  // The group sits on the canvas, not on the button: interactability is inherited from ancestors,
  // and the state changes without another step.
  canvas.gameObject().AddComponent<engine::CanvasGroup>().SetInteractable(false);
  EXPECT_EQ(button.CurrentState(), Selectable::SelectionState::Disabled);
  EXPECT_EQ(image.TintColor(), button.Colors().disabled);
  // With no transition the disabled tint must not linger; it goes back to white.
  button.SetTransition(Selectable::Transition::None);
  EXPECT_EQ(image.TintColor(), glm::vec4(1.0f));
}

// The Button has no Image to find when it is added, so the target graphic must still be picked up
// afterwards.
TEST_F(UiFixture, ButtonAddedBeforeItsImageStillTintsIt) {
  Canvas& canvas = NewCanvas();
  engine::GameObject& go = Element("b", canvas.gameObject(), {0, 0}, {10, 10}).gameObject();
  Button& button = go.AddComponent<Button>();
  Image& image = go.AddComponent<Image>();
  button.SetInteractable(false);
  EXPECT_EQ(image.TintColor(), button.Colors().disabled);
}

TEST_F(UiFixture, PressFromCodeRespectsInteractable) {
  Canvas& canvas = NewCanvas();
  Button& button = MakeButton("b", canvas.gameObject(), {0, 0}, {10, 10});
  int clicks = 0;
  engine::Subscription sub = button.OnClick().Subscribe([&] { ++clicks; });
  button.Press();
  button.SetInteractable(false);
  button.Press();
  // Interactable again, so that only the inactive object can stop the third press. Of the three,
  // just the first counts.
  button.SetInteractable(true);
  button.gameObject().SetActive(false);
  button.Press();
  EXPECT_EQ(clicks, 1);
}

namespace {

// Members initialise in declaration order, and each relies on earlier ones: the slider on the
// canvas, the fill on its area, the subscription on the slider.
struct SliderFixture : UiFixture {
  Canvas& canvas = NewCanvas();
  Slider& slider = Panel("slider", canvas.gameObject(), {100, 100}, {400, 40}).gameObject().AddComponent<Slider>();
  RectTransform& fillArea = RectTransform::Of(scene.CreateObject("fillArea", &slider.transform()));
  RectTransform& fill = Panel("fill", fillArea.gameObject(), {0, 0}, {0, 0}).rectTransform();
  std::vector<float> changes;
  engine::Subscription sub = slider.OnValueChanged().Subscribe([this](float v) { changes.push_back(v); });

  SliderFixture() {
    fillArea.FillParent();
    slider.SetFillRect(&fill);
    // A zero size delta leaves the fill exactly as large as its anchors span, which the exact
    // rectangles expected below depend on.
    fill.SetSizeDelta({0, 0});
  }
};

// One range and input, followed by the expected stored value and its 0 to 1 position in the range.
struct ValueCase {
  float min, max;
  bool whole;
  float set;
  float value;
  float normalized;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << "range " << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set;
}

class SliderValueTest : public SliderFixture, public ::testing::WithParamInterface<ValueCase> {};

}  // namespace

TEST_P(SliderValueTest, ClampsRoundsAndNormalises) {
  const ValueCase c = GetParam();
  // The maximum goes first because the slider starts at 0..1: for 5..5, setting the minimum first
  // would briefly put it above the maximum.
  slider.SetMaxValue(c.max);
  slider.SetMinValue(c.min);
  slider.SetWholeNumbers(c.whole);
  changes.clear();
  slider.SetValue(c.set);
  EXPECT_FLOAT_EQ(slider.Value(), c.value);
  // For -50..50 set to 0 this is 50 / 100 = 0.5, a fill 200 wide. An empty range yields 0 instead
  // of dividing by zero.
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), c.normalized);
  // The fill covers the value's share of the bar.
  ExpectRect(fill.ScreenRect(), {{100, 100}, {400 * c.normalized, 40}});
}

INSTANTIATE_TEST_SUITE_P(Values, SliderValueTest,
                         ::testing::Values(ValueCase{0, 1, false, 0.25f, 0.25f, 0.25f},
                                           ValueCase{0, 1, false, 3.0f, 1.0f, 1.0f},
                                           ValueCase{0, 1, false, -3.0f, 0.0f, 0.0f},
                                           ValueCase{0, 100, false, 40.0f, 40.0f, 0.4f},
                                           ValueCase{0, 10, true, 2.5f, 2.0f, 0.2f},   // halves to even
                                           ValueCase{0, 10, true, 3.5f, 4.0f, 0.4f},
                                           ValueCase{5, 5, false, 9.0f, 5.0f, 0.0f},   // empty range
                                           ValueCase{-50, 50, false, 0.0f, 0.0f, 0.5f}));

// Just two calls notify: the first 0.5, and 2.0, which clamps to 1. The silent 0.7 and the NaN
// leave no entry.
TEST_F(SliderFixture, NotifiesOnlyOnChange) {
  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  slider.SetValueWithoutNotify(0.7f);
  slider.SetValue(NAN);
  slider.SetValue(2.0f);
  slider.SetValue(5.0f);  // still clamped to 1: no change
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(slider.Value(), 1.0f);
}

// A Filled image shows the value through its fill amount, so its rectangle keeps the full 400
// width.
TEST_F(SliderFixture, FilledImageFollowsTheValue) {
  Image& image = *fill.gameObject().GetComponent<Image>();
  image.SetType(Image::Type::Filled);
  slider.SetValue(0.3f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);
  ExpectRect(fill.ScreenRect(), {{100, 100}, {400, 40}});
}

TEST_F(SliderFixture, PressAndDragSetTheValueWhenInteractable) {
  Touch({200, 120}, true);  // a quarter along
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
  Touch({203, 120}, true);  // sliders follow at once, no drag threshold
  // The bar starts at x = 100 and is 400 wide: (203 - 100) / 400 = 0.2575.
  EXPECT_NEAR(slider.Value(), 0.2575f, 1e-5f);
  Touch({900, 120}, true);  // past the end
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
  // Lifting the finger makes the next touch a new press, which would set 0.25 if the slider still
  // responded.
  Touch({900, 120}, false);
  slider.SetInteractable(false);
  Touch({200, 120}, true);
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
}

TEST_F(UiFixture, ToggleFlipsOnClick) {
  Canvas& canvas = NewCanvas();
  engine::GameObject& go = Panel("toggle", canvas.gameObject(), {0, 0}, {100, 100}).gameObject();
  Toggle& toggle = go.AddComponent<Toggle>();
  Image& check = Panel("check", go, {10, 10}, {80, 80});
  toggle.SetCheckmark(&check);
  // Assigning the checkmark applies the current off state at once.
  EXPECT_FALSE(check.enabled());
  std::vector<bool> values;
  engine::Subscription sub = toggle.OnValueChanged().Subscribe([&](bool v) { values.push_back(v); });
  Tap({50, 50});
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(check.enabled());
  // The checkmark is now enabled and covers this point, yet the tap still has to reach the toggle
  // beneath it.
  Tap({50, 50});
  toggle.SetIsOn(false);  // no change
  EXPECT_EQ(values, (std::vector<bool>{true, false}));
}
