#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

using uitest::UiFixture;

// The joystick starts where the finger lands in the lower part of the screen, except on the
// interface: a press on a button is the button's.
TEST_F(UiFixture, PressOnAButtonDoesNotStartTheJoystick) {
  engine::Canvas& hud = NewCanvas("hud");
  engine::Button& pause = MakeButton("pause", hud.gameObject(), {40, 40}, {160, 160});
  engine::Image& label = Panel("decoration", hud.gameObject(), {400, 40}, {300, 100});
  label.SetRaycastTarget(false);
  int clicks = 0;
  engine::Subscription sub = pause.OnClick().Subscribe([&] { ++clicks; });

  Touch({100, 100}, true);
  EXPECT_TRUE(input.PointerOverUI());
  EXPECT_FALSE(input.Joystick().Active());
  Touch({100, 100}, false);
  EXPECT_EQ(clicks, 1);

  // Decoration that takes no pointer input does not get in the way.
  Touch({500, 80}, true);
  EXPECT_FALSE(input.PointerOverUI());
  EXPECT_TRUE(input.Joystick().Active());
  Touch({600, 80}, true);
  EXPECT_GT(input.Horizontal(), 0.5f);
  Touch({600, 80}, false);

  // Hidden panels (switched off, or a group that lets the pointer through) do not either.
  hud.gameObject().SetActive(false);
  Touch({100, 100}, true);
  EXPECT_TRUE(input.Joystick().Active());
}
