#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::InputFrame;
using engine::Key;
using engine::Scene;

namespace {

// Portrait reference screen: the joystick radius is 0.12 × 1080 = 129.6 px and its area ends at
// y = 1280.
constexpr float kRadius = 0.12f * 1080.0f;

struct InputFixture : ::testing::Test {
  Scene scene;
  Input& input = Input::Of(scene);

  void Pointer(glm::vec2 position, bool down) {
    input.SetPointer(position, down, down);
    scene.Step();
  }
};

void ExpectVec(glm::vec2 actual, glm::vec2 expected, float eps = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

}  // namespace

// Knob offset over the radius, clamped to length 1; the base stays where the finger landed.
struct DragCase {
  glm::vec2 offset;
  glm::vec2 value;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << "offset " << c.offset.x << "," << c.offset.y; }

class JoystickDragTest : public InputFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDragTest, ValueIsKnobOffsetOverRadius) {
  const DragCase c = GetParam();
  const glm::vec2 base(500, 400);
  Pointer(base, true);
  ASSERT_TRUE(input.Joystick().Active());
  Pointer(base + c.offset, true);
  ExpectVec(input.Joystick().Value(), c.value);
  EXPECT_LE(glm::length(input.Axes()), 1.0f + 1e-6f);
  ExpectVec(input.Axes(), c.value);
  ExpectVec(input.Joystick().BasePosition(), base);
  ExpectVec(input.Joystick().KnobPosition(), base + c.value * kRadius, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, JoystickDragTest,
    ::testing::Values(DragCase{{0, 0}, {0, 0}},                          // pressed, not moved
                      DragCase{{kRadius / 2, 0}, {0.5f, 0}},              // half way right
                      DragCase{{0, -kRadius}, {0, -1}},                  // exactly at the rim
                      DragCase{{3 * kRadius, 0}, {1, 0}},                // far beyond: clamped
                      DragCase{{-4 * kRadius, 4 * kRadius}, {-0.70710678f, 0.70710678f}}));  // diagonal

TEST_F(InputFixture, ReleaseReturnsJoystickToZero) {
  Pointer({500, 400}, true);
  Pointer({700, 400}, true);
  EXPECT_GT(input.Horizontal(), 0.9f);
  Pointer({700, 400}, false);
  EXPECT_FALSE(input.Joystick().Active());
  ExpectVec(input.Axes(), {0, 0});
  // Moving the released pointer changes nothing.
  Pointer({900, 100}, false);
  ExpectVec(input.Axes(), {0, 0});
}

// Only a press in the lower two thirds of the screen starts the joystick; a hold that starts
// above does not turn into one by moving down.
struct AreaCase {
  glm::vec2 press;
  bool starts;
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << "press " << c.press.x << "," << c.press.y; }

class JoystickAreaTest : public InputFixture, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(JoystickAreaTest, LowerTwoThirdsOnly) {
  const AreaCase c = GetParam();
  Pointer(c.press, true);
  EXPECT_EQ(input.Joystick().Active(), c.starts);
  Pointer(c.press + glm::vec2(0, -100), true);
  EXPECT_EQ(input.Joystick().Active(), c.starts);
  EXPECT_EQ(input.Vertical() < 0.0f, c.starts);
}

INSTANTIATE_TEST_SUITE_P(Presses, JoystickAreaTest,
                         ::testing::Values(AreaCase{{540, 10}, true}, AreaCase{{540, 1279}, true},
                                           AreaCase{{540, 1280}, true},    // the boundary belongs to the area
                                           AreaCase{{540, 1281}, false}, AreaCase{{540, 1900}, false},
                                           AreaCase{{-5, 300}, false},      // off screen
                                           AreaCase{{1085, 300}, false}));

TEST_F(InputFixture, AreaFollowsTheScreenSize) {
  input.SetScreenSize({800, 600});
  Pointer({400, 450}, true);  // the area now ends at 600 × 2/3 = 400
  EXPECT_FALSE(input.Joystick().Active());
  Pointer({400, 450}, false);
  Pointer({400, 390}, true);
  EXPECT_TRUE(input.Joystick().Active());
  EXPECT_FLOAT_EQ(input.Joystick().Radius(), 0.12f * 600.0f);
}

TEST_F(InputFixture, PointerOverInterfaceDoesNotStartJoystick) {
  // A button in the lower left corner.
  input.SetPointerBlocker([](glm::vec2 p) { return p.x < 200 && p.y < 200; });
  Pointer({100, 100}, true);
  EXPECT_TRUE(input.PointerOverUI());
  EXPECT_FALSE(input.Joystick().Active());
  // Sliding off the button during the same hold does not start it either.
  Pointer({600, 600}, true);
  EXPECT_FALSE(input.PointerOverUI());
  EXPECT_FALSE(input.Joystick().Active());
  ExpectVec(input.Axes(), {0, 0});
  Pointer({600, 600}, false);
  Pointer({600, 600}, true);
  EXPECT_TRUE(input.Joystick().Active());
}

TEST_F(InputFixture, SwitchedOffJoystickIgnoresPresses) {
  Pointer({500, 400}, true);
  input.Joystick().SetEnabled(false);
  EXPECT_FALSE(input.Joystick().Active());
  Pointer({700, 400}, true);
  ExpectVec(input.Axes(), {0, 0});
}

// Keyboard and gamepad feed the same axes; the longest vector wins.
struct AxesCase {
  std::uint64_t keys;
  glm::vec2 stick;
  glm::vec2 joystickOffset;  // in radii; zero = no touch
  glm::vec2 axes;
};

void PrintTo(const AxesCase& c, std::ostream* os) {
  *os << "keys " << c.keys << " stick " << c.stick.x << "," << c.stick.y << " joystick " << c.joystickOffset.x;
}

class AxesTest : public InputFixture, public ::testing::WithParamInterface<AxesCase> {};

TEST_P(AxesTest, LongestInputWins) {
  const AxesCase c = GetParam();
  const bool touch = c.joystickOffset != glm::vec2(0);
  if (touch) Pointer({500, 400}, true);
  InputFrame f = input.Pending();
  f.keys = c.keys;
  f.stick = c.stick;
  if (touch) f.pointer.position = glm::vec2(500, 400) + c.joystickOffset * kRadius;
  input.Submit(f);
  scene.Step();
  ExpectVec(input.Axes(), c.axes);
}

constexpr std::uint64_t Bits(std::initializer_list<Key> keys) {
  std::uint64_t b = 0;
  for (Key k : keys) b |= engine::KeyBit(k);
  return b;
}

INSTANTIATE_TEST_SUITE_P(
    Sources, AxesTest,
    ::testing::Values(AxesCase{Bits({Key::D}), {}, {}, {1, 0}}, AxesCase{Bits({Key::Left}), {}, {}, {-1, 0}},
                      AxesCase{Bits({Key::W, Key::D}), {}, {}, {0.70710678f, 0.70710678f}},  // diagonal normalised
                      AxesCase{Bits({Key::A, Key::D}), {}, {}, {0, 0}},                     // opposite keys cancel
                      AxesCase{Bits({Key::Up, Key::S}), {}, {}, {0, 0}},
                      AxesCase{0, {0.3f, -0.4f}, {}, {0.3f, -0.4f}},
                      AxesCase{0, {2.0f, 0.0f}, {}, {1, 0}},                                // stick clamped
                      AxesCase{0, {0.9f, 0.9f}, {}, {0.70710678f, 0.70710678f}},
                      AxesCase{Bits({Key::D}), {0, -0.5f}, {}, {1, 0}},                      // keys longer
                      AxesCase{0, {0, -0.8f}, {0.5f, 0}, {0, -0.8f}},                       // stick longer than joystick
                      AxesCase{0, {0, -0.3f}, {0.5f, 0}, {0.5f, 0}}));                      // joystick longer

TEST_F(InputFixture, EdgesLastExactlyOneStep) {
  input.SetKey(Key::Escape, true);
  input.SetPointer({10, 10}, true);
  scene.Step();
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  EXPECT_TRUE(input.GetKey(Key::Escape));
  EXPECT_TRUE(input.PointerPressed());
  scene.Step();
  EXPECT_FALSE(input.GetKeyDown(Key::Escape));
  EXPECT_TRUE(input.GetKey(Key::Escape));
  EXPECT_FALSE(input.PointerPressed());
  EXPECT_TRUE(input.PointerDown());
  input.SetKey(Key::Escape, false);
  input.SetPointer({10, 10}, false);
  scene.Step();
  EXPECT_TRUE(input.GetKeyUp(Key::Escape));
  EXPECT_TRUE(input.PointerReleased());
  scene.Step();
  EXPECT_FALSE(input.GetKeyUp(Key::Escape));
  EXPECT_FALSE(input.PointerReleased());
}

// A tap or key press shorter than a step is not lost: the next step sees it held, the one
// after sees it released.
TEST_F(InputFixture, PressAndReleaseBetweenStepsIsSeenForOneStep) {
  input.SetPointer({100, 200}, true);
  input.SetPointer({110, 205}, false, false);
  input.SetKey(Key::P, true);
  input.SetKey(Key::P, false);
  scene.Step();
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(100, 200));
  EXPECT_TRUE(input.GetKeyDown(Key::P));
  scene.Step();
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(110, 205));
  EXPECT_TRUE(input.GetKeyUp(Key::P));
  scene.Step();
  EXPECT_FALSE(input.PointerDown());
  EXPECT_FALSE(input.GetKey(Key::P));
}

TEST_F(InputFixture, ValuesStayFixedWithinAStep) {
  Pointer({500, 400}, true);
  input.SetPointer({700, 400}, true);  // written mid-step by a device callback
  EXPECT_EQ(input.PointerPosition(), glm::vec2(500, 400));
  ExpectVec(input.Axes(), {0, 0});
  scene.Step();
  EXPECT_GT(input.Horizontal(), 0.9f);
}

TEST_F(InputFixture, NonFiniteInputIsReplacedByZero) {
  InputFrame f;
  f.stick = {NAN, INFINITY};
  f.pointer = {{NAN, 5.0f}, true, true};
  input.Submit(f);
  scene.Step();
  EXPECT_EQ(input.Frame().stick, glm::vec2(0));
  EXPECT_EQ(input.PointerPosition(), glm::vec2(0, 5));
  EXPECT_FALSE(std::isnan(input.Horizontal()));
}
