/*
 * Feeds hand-built SDL events to an InputCollector and checks what the game then sees in the
 * scene's engine::Input. The fixture links the two with SetTarget, and Feed hands over an event
 * together with fixed window and drawable sizes. Input's answers are read after Sample(), which
 * stands for one game step, while the collector's own PausePressed, PointerPressed and Stick are
 * read right after the event. The cases cover keys, the gamepad, the mouse and fingers.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "frontend/input/InputCollector.h"

namespace {

using engine::Key;
using frontend::InputCollector;

const glm::vec2 kWindow{540, 960};
const glm::vec2 kDrawable{1080, 1920};  // a high-density screen: two pixels per window unit

// Shares its name with engine::Key. Before `::` name lookup ignores functions, so Key::Escape
// still means the engine's type, while Key(...) calls this helper.
SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event Axis(Uint8 axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = axis;
  e.caxis.value = value;
  return e;
}

// SDL_Event is a union, so the type decides whether motion or button is filled in. `which` stays
// 0, so the event counts as a real mouse unless a test sets SDL_TOUCH_MOUSEID.
SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards, not
// in window units as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class InputCollectorTest : public testing::Test {
 protected:
  void SetUp() override { collector.SetTarget(&input); }
  void Feed(const SDL_Event& e) { collector.Handle(e, kWindow, kDrawable); }

  engine::Scene scene;
  // Bound to the scene above, so scene must stay declared before it: members are initialised in
  // declaration order.
  engine::Input& input = engine::Input::Of(scene);
  InputCollector collector;
};

TEST_F(InputCollectorTest, KeysReachTheGameAndSteerIt) {
  struct Case {
    std::vector<SDL_Scancode> held;
    glm::vec2 axes;
  };
  const Case cases[] = {
      {{SDL_SCANCODE_W}, {0, 1}},
      {{SDL_SCANCODE_RIGHT}, {1, 0}},
      {{SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}},  // opposite keys cancel
      {{SDL_SCANCODE_SPACE}, {0, 0}},
  };
  for (const Case& c : cases) {
    // The keys of a case go down before the one Sample, so A and D are really held together.
    for (SDL_Scancode s : c.held) Feed(Key(SDL_KEYDOWN, s));
    input.Sample();
    EXPECT_EQ(input.Axes(), c.axes);
    for (SDL_Scancode s : c.held) {
      // KeyOf returns an optional and is dereferenced unchecked, so a scancode added to the table
      // must have a mapping.
      EXPECT_TRUE(input.GetKey(*InputCollector::KeyOf(s)));
      Feed(Key(SDL_KEYUP, s));
    }
    input.Sample();
    EXPECT_EQ(input.Axes(), glm::vec2(0));
  }
  EXPECT_FALSE(InputCollector::KeyOf(SDL_SCANCODE_Z).has_value());
}

TEST_F(InputCollectorTest, EscapeAndStartRaiseThePauseKey) {
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  EXPECT_TRUE(collector.PausePressed());
  input.Sample();
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  // The pause flag outlives the key's release; BeginFrame is what clears it.
  Feed(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
  collector.BeginFrame();
  EXPECT_FALSE(collector.PausePressed());
  // Escape was released above, so only the repeat flag tells this event from a new press.
  Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true));  // auto-repeat is no new press
  EXPECT_FALSE(collector.PausePressed());

  // A tap of start between two steps is still seen for one step.
  input.Sample();
  SDL_Event start{};
  start.type = SDL_CONTROLLERBUTTONDOWN;
  start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  Feed(start);
  start.type = SDL_CONTROLLERBUTTONUP;
  Feed(start);
  EXPECT_TRUE(collector.PausePressed());
  input.Sample();
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  // Press and release both came before the previous Sample, which still showed the key down; the
  // release shows only in this one.
  input.Sample();
  EXPECT_FALSE(input.GetKey(Key::Escape));
}

TEST_F(InputCollectorTest, StickHasADeadZoneAndReachesFullTilt) {
  // 3000 of 32767 is about 9% of full tilt, and must read as exactly zero.
  Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000));  // a resting stick's drift
  EXPECT_EQ(collector.Stick(), glm::vec2(0));
  Feed(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
  // SDL's stick y is negative when pushed up and the engine's is positive, so -32768 becomes +1.
  Feed(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed up
  input.Sample();
  EXPECT_NEAR(input.GamepadAxes().y, 1.0f, 1e-4f);
  EXPECT_NEAR(input.GamepadAxes().x, 0.0f, 1e-4f);

  // The stick was last reported at full tilt and no centring event follows, so the removal itself
  // has to reset the axes.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  Feed(removed);
  input.Sample();
  EXPECT_EQ(input.GamepadAxes(), glm::vec2(0));
}

TEST_F(InputCollectorTest, MouseBecomesThePointerInScreenPixelsFromTheBottomLeft) {
  Feed(Mouse(SDL_MOUSEMOTION, 100, 200));
  input.Sample();
  // Two pixels per window unit turn (100, 200) into (200, 400); counting y from the bottom gives
  // 1920 - 400 = 1520.
  EXPECT_EQ(input.PointerPosition(), glm::vec2(200, 1920 - 400));
  EXPECT_TRUE(input.Frame().pointer.present);
  EXPECT_FALSE(input.PointerDown());

  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  EXPECT_TRUE(collector.PointerPressed());
  input.Sample();
  EXPECT_TRUE(input.PointerPressed());
  // No motion event comes before this release at x = 110, so the button event must move the
  // pointer itself, to 220.
  Feed(Mouse(SDL_MOUSEBUTTONUP, 110, 200));
  input.Sample();
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(220, 1920 - 400));
}

TEST_F(InputCollectorTest, TheFirstFingerIsThePointerAndTapsAreNotSeenTwice) {
  Feed(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  // SDL also reports the touch as a mouse click at the same place; that copy must not count.
  SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 500, 10);
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  Feed(synthetic);
  Feed(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));  // a second finger does not take over
  input.Sample();
  EXPECT_TRUE(input.PointerDown());
  // x is 0.25 * 1080 = 270, and y is (1 - 0.75) * 1920 = 480.
  EXPECT_EQ(input.PointerPosition(), glm::vec2(270, 480));

  Feed(Finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f));
  // Both fingers end at x = 540, so y tells them apart: 480 for finger 7, 960 if finger 8 had been
  // followed.
  Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.75f));
  input.Sample();
  EXPECT_EQ(input.PointerPosition(), glm::vec2(540, 480));

  Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.75f));
  input.Sample();
  EXPECT_FALSE(input.PointerDown());
  EXPECT_FALSE(input.Frame().pointer.present) << "a lifted finger hovers over nothing";
}

}  // namespace
