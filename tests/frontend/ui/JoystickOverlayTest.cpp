#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "frontend/render/UiBatch.h"
#include "frontend/ui/JoystickOverlay.h"
#include "frontend/ui/SpriteAtlas.h"
#include "frontend/ui/UiPainter.h"

namespace {

using frontend::JoystickOverlay;
using frontend::JoystickView;

const frontend::SpriteAtlas& Atlas() {
  static frontend::SpriteAtlas* atlas = [] {
    auto* a = new frontend::SpriteAtlas();
    a->Build();
    return a;
  }();
  return *atlas;
}

struct Drawn {
  glm::vec2 center;
  glm::vec2 size;
};

// The quads the overlay draws for the engine's joystick as it stands: the base, then the knob.
std::vector<Drawn> DrawJoystick(const engine::VirtualJoystick& stick) {
  JoystickView view;
  view.visible = stick.Active();
  view.center = stick.BasePosition();
  view.knob = stick.KnobPosition();
  view.radius = stick.Radius();
  frontend::UiBatch batch;
  frontend::UiPainter painter(batch, Atlas(), nullptr);
  JoystickOverlay::Draw(painter, Atlas(), view);
  std::vector<Drawn> out;
  const auto& v = batch.Vertices();
  for (std::size_t i = 0; i + 3 < v.size(); i += 4) {
    const glm::vec2 lo(v[i].position), hi(v[i + 2].position);
    out.push_back({0.5f * (lo + hi), hi - lo});
  }
  return out;
}

void ExpectNear(glm::vec2 a, glm::vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-2f);
  EXPECT_NEAR(a.y, b.y, 1e-2f);
}

TEST(JoystickOverlay, DrawingFollowsThePointerThroughTheEngine) {
  engine::Scene scene;
  engine::Input& input = engine::Input::Of(scene);
  input.SetScreenSize({1080, 1920});
  auto step = [&](glm::vec2 p, bool down) {
    input.SetPointer(p, down);
    input.Sample();
    return DrawJoystick(input.Joystick());
  };

  EXPECT_TRUE(DrawJoystick(input.Joystick()).empty()) << "nothing shows before a press";

  auto d = step({540, 400}, true);
  ASSERT_EQ(d.size(), 2u);
  ExpectNear(d[0].center, {540, 400});
  ExpectNear(d[1].center, {540, 400});
  const float r = input.Joystick().Radius();
  ASSERT_GT(r, 0.0f);
  EXPECT_GT(d[0].size.x, 2.0f * r) << "the base ring encloses the knob's travel";

  d = step({540 + 0.5f * r, 400}, true);
  ExpectNear(d[0].center, {540, 400});  // the base stays where the press began
  ExpectNear(d[1].center, {540 + 0.5f * r, 400});

  // Dragged far beyond the radius, the knob stops at the rim in the same direction.
  d = step({540 + 30 * r, 400 - 40 * r}, true);
  ExpectNear(d[1].center, {540 + 0.6f * r, 400 - 0.8f * r});

  d = step({540, 400}, false);
  EXPECT_TRUE(d.empty()) << "released, it hides";

  // A press in the upper part of the screen does not start it (the interface lives there).
  EXPECT_TRUE(step({540, 1800}, true).empty());
}

}  // namespace
