#include <gtest/gtest.h>

#include "frontend/input/PointerJoystick.h"
#include "frontend/render/UiBatch.h"
#include "frontend/ui/JoystickOverlay.h"
#include "frontend/ui/SpriteAtlas.h"
#include "frontend/ui/UiPainter.h"

namespace {

using frontend::JoystickOverlay;
using frontend::JoystickView;
using frontend::PointerEvent;
using frontend::PointerJoystick;
using Phase = frontend::PointerEvent::Phase;

const frontend::SpriteAtlas& Atlas() {
  static frontend::SpriteAtlas* atlas = [] {
    auto* a = new frontend::SpriteAtlas();
    a->Build();
    return a;
  }();
  return *atlas;
}

// Centres of the quads the overlay drew: the base first, then the knob.
std::vector<glm::vec2> DrawnCenters(const PointerJoystick& stick) {
  JoystickView view;
  view.visible = stick.Active();
  view.center = stick.Center();
  view.knob = stick.Knob();
  view.radius = stick.Radius();
  frontend::UiBatch batch;
  frontend::UiPainter painter(batch, Atlas(), nullptr);
  JoystickOverlay::Draw(painter, Atlas(), view);
  std::vector<glm::vec2> centers;
  const auto& v = batch.Vertices();
  for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
    centers.push_back(0.25f * (glm::vec2(v[i].position) + glm::vec2(v[i + 1].position) + glm::vec2(v[i + 2].position) +
                               glm::vec2(v[i + 3].position)));
  }
  return centers;
}

void ExpectNear(glm::vec2 a, glm::vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST(JoystickOverlay, DrawingFollowsThePointer) {
  PointerJoystick stick(100.0f);
  EXPECT_TRUE(DrawnCenters(stick).empty()) << "nothing shows before a press";

  stick.Handle({Phase::Down, 3, {300, 400}, true});
  auto c = DrawnCenters(stick);
  ASSERT_EQ(c.size(), 2u);
  ExpectNear(c[0], {300, 400});
  ExpectNear(c[1], {300, 400});

  stick.Handle({Phase::Move, 3, {340, 430}, true});
  c = DrawnCenters(stick);
  ExpectNear(c[0], {300, 400});  // the base stays where the press began
  ExpectNear(c[1], {340, 430});
  ExpectNear(stick.Value(), {0.4f, 0.3f});

  // Dragged beyond the radius, the knob stops at the rim in the same direction.
  stick.Handle({Phase::Move, 3, {300 + 600, 400 - 800}, true});
  c = DrawnCenters(stick);
  ExpectNear(c[1], {300 + 60, 400 - 80});
  ExpectNear(stick.Value(), {0.6f, -0.8f});

  stick.Handle({Phase::Up, 3, {0, 0}, false});
  EXPECT_TRUE(DrawnCenters(stick).empty());
  ExpectNear(stick.Value(), {0, 0});
}

TEST(JoystickOverlay, OnlyThePressingPointerSteers) {
  PointerJoystick stick(100.0f);
  stick.Handle({Phase::Down, 1, {100, 100}, true});
  stick.Handle({Phase::Down, 2, {500, 500}, true});  // a second finger
  stick.Handle({Phase::Move, 2, {550, 500}, true});
  ExpectNear(stick.Center(), {100, 100});
  ExpectNear(stick.Value(), {0, 0});
  stick.Handle({Phase::Up, 2, {550, 500}, false});
  EXPECT_TRUE(stick.Active());
  // A hovering mouse (moving without a press) does not drag it either.
  stick.Handle({Phase::Move, 1, {150, 100}, false});
  ExpectNear(stick.Value(), {0, 0});
}

}  // namespace
