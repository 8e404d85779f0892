#include <gtest/gtest.h>

#include <SDL.h>

#include "frontend/input/InputCollector.h"

namespace {

using frontend::InputCollector;
using frontend::PointerEvent;

const glm::vec2 kWindow{540, 960};
const glm::vec2 kDrawable{1080, 1920};  // a high-density screen: two pixels per window unit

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

TEST(InputCollector, HeldKeysMakeTheMoveAxis) {
  struct Case {
    std::vector<SDL_Scancode> held;
    glm::vec2 axis;
  };
  const Case cases[] = {
      {{SDL_SCANCODE_W}, {0, 1}},
      {{SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, {-1, 1}},
      {{SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}},  // opposite keys cancel
      {{SDL_SCANCODE_S, SDL_SCANCODE_RIGHT}, {1, -1}},
      {{SDL_SCANCODE_SPACE}, {0, 0}},
  };
  for (const Case& c : cases) {
    InputCollector in;
    for (SDL_Scancode s : c.held) in.Handle(Key(SDL_KEYDOWN, s), kWindow, kDrawable);
    EXPECT_EQ(in.Frame().keyboardAxis, c.axis);
    EXPECT_EQ(in.Frame().MoveAxis(), c.axis);
    for (SDL_Scancode s : c.held) in.Handle(Key(SDL_KEYUP, s), kWindow, kDrawable);
    EXPECT_EQ(in.Frame().keyboardAxis, glm::vec2(0));
  }
}

TEST(InputCollector, EscapeAndStartRaiseThePauseKeyForOneFrame) {
  InputCollector in;
  in.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), kWindow, kDrawable);
  EXPECT_TRUE(in.Frame().pausePressed);
  in.BeginFrame();
  EXPECT_FALSE(in.Frame().pausePressed);
  in.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, true), kWindow, kDrawable);  // auto-repeat
  EXPECT_FALSE(in.Frame().pausePressed);

  SDL_Event start{};
  start.type = SDL_CONTROLLERBUTTONDOWN;
  start.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  in.Handle(start, kWindow, kDrawable);
  EXPECT_TRUE(in.Frame().pausePressed);
}

TEST(InputCollector, StickHasADeadZoneAndReachesFullTilt) {
  InputCollector in;
  in.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000), kWindow, kDrawable);  // a resting stick's drift
  EXPECT_EQ(in.Frame().gamepadStick, glm::vec2(0));
  in.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_D), kWindow, kDrawable);
  EXPECT_EQ(in.Frame().MoveAxis(), glm::vec2(1, 0)) << "keys steer while the stick rests";

  in.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0), kWindow, kDrawable);
  in.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), kWindow, kDrawable);  // pushed up
  EXPECT_NEAR(in.Frame().gamepadStick.y, 1.0f, 1e-4f);
  EXPECT_NEAR(in.Frame().gamepadStick.x, 0.0f, 1e-4f);
  EXPECT_EQ(in.Frame().MoveAxis(), in.Frame().gamepadStick) << "a pushed stick wins over keys";

  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  in.Handle(removed, kWindow, kDrawable);
  EXPECT_EQ(in.Frame().gamepadStick, glm::vec2(0));
}

TEST(InputCollector, MouseAndFingersBecomePointersInDrawablePixelsFromTheBottomLeft) {
  InputCollector in;
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 200;
  in.Handle(down, kWindow, kDrawable);

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 4;
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.75f;
  in.Handle(finger, kWindow, kDrawable);

  // SDL also reports the finger as a mouse click; that copy must not count twice.
  SDL_Event synthetic = down;
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  in.Handle(synthetic, kWindow, kDrawable);

  const auto& p = in.Frame().pointers;
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].phase, PointerEvent::Phase::Down);
  EXPECT_EQ(p[0].id, 0);
  EXPECT_EQ(p[0].position, glm::vec2(200, 1920 - 400));
  EXPECT_EQ(p[1].id, 5);
  EXPECT_EQ(p[1].position, glm::vec2(270, 480));

  in.BeginFrame();
  EXPECT_TRUE(in.Frame().pointers.empty());
}

}  // namespace
