#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraViewColliderController.h"
#include "tests/game/GameTestSupport.h"

namespace {

// Stands in for the collider: the controller switches whatever component it is given.
class Switch : public engine::Component {};

struct ViewCase {
  const char* name;
  glm::vec3 viewport;  // where the object's (tiny) bounds sit: x, y and distance in front
  bool visible;
  friend void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }
};

class ViewFixture : public ::testing::Test {
 protected:
  gametest::Services services;
  engine::Scene scene;
  engine::Camera* camera = nullptr;

  void SetUp() override {
    engine::GameObject& main = scene.CreateObject("Main Camera");
    main.SetTag("MainCamera");
    camera = &main.AddComponent<engine::Camera>();
    camera->SetPixelSize(1080, 1920);
  }

  // A flat, tiny box at a viewport point, with a fake collider and the controller.
  game::CameraViewColliderController& Object(const glm::vec3& viewport, Switch*& collider) {
    // The position is computed from the camera, so the camera must have its pixel size before this
    // is called; SetUp sees to that.
    engine::GameObject& o = scene.CreateObject("Prop");
    o.transform().SetPosition(camera->ViewportToWorldPoint(viewport));
    auto& mesh = o.AddComponent<engine::MeshRenderer>();
    // The box is flat and only a thousandth wide, so it acts as a point. A bigger one could reach
    // into the margin while its centre was still outside.
    mesh.SetLocalBounds(engine::Bounds(glm::vec3(0.0f), glm::vec3(0.001f, 0.001f, 0.0f)));
    collider = &o.AddComponent<Switch>();
    auto& controller = o.AddComponent<game::CameraViewColliderController>();
    controller._collider = collider;
    return controller;
  }
};

class CameraViewColliderTest : public ViewFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraViewColliderTest, TheColliderFollowsWhetherTheBoundsAreWithinTheWidenedView) {
  const ViewCase& c = GetParam();
  Switch* collider = nullptr;
  auto& controller = Object(c.viewport, collider);
  scene.Step();
  // Nothing assigned a camera to the controller; it found this one by itself.
  EXPECT_EQ(controller.targetCamera.Get(), camera);
  EXPECT_EQ(controller.IsInView(), c.visible);
  EXPECT_EQ(collider->enabled(), c.visible);
}

INSTANTIATE_TEST_SUITE_P(Margins, CameraViewColliderTest,
                         ::testing::Values(ViewCase{"Centre", {0.5f, 0.5f, 10.0f}, true},
                                           ViewCase{"JustRightOfTheScreen", {1.15f, 0.5f, 10.0f}, true},
                                           ViewCase{"JustBelowTheScreen", {0.5f, -0.19f, 10.0f}, true},
                                           ViewCase{"BeyondTheMarginRight", {1.25f, 0.5f, 10.0f}, false},
                                           ViewCase{"BeyondTheMarginAbove", {0.5f, 1.21f, 30.0f}, false},
                                           ViewCase{"BehindTheCamera", {0.5f, 0.5f, -10.0f}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

class CameraViewColliderChecks : public ViewFixture {};

TEST_F(CameraViewColliderChecks, ChecksEveryIntervalAndTheMarginIsClamped) {
  Switch* collider = nullptr;
  auto& controller = Object({0.5f, 0.5f, 10.0f}, collider);
  scene.Step();
  ASSERT_TRUE(collider->enabled());
  // Moves the prop one and a half screen widths past the right edge, far outside the default
  // margin.
  controller.transform().SetPosition(camera->ViewportToWorldPoint({2.5f, 0.5f, 10.0f}));
  scene.Run(3);  // within the 0.1 s interval: not checked yet
  EXPECT_TRUE(collider->enabled());
  // Together with the three steps this makes 0.15 s, so a check has come due.
  scene.RunFor(0.1);
  EXPECT_FALSE(collider->enabled());
  // The margin is limited to 0 to 2, so 5 becomes 2 and the view then runs from -2 to 3 across the
  // screen.
  controller.SetViewOffset(5.0f);
  EXPECT_FLOAT_EQ(controller.viewOffset, 2.0f);
  scene.RunFor(0.12);
  EXPECT_TRUE(collider->enabled());  // viewport x 2.5 is within a margin of 2
  controller.SetViewOffset(-1.0f);
  EXPECT_FLOAT_EQ(controller.viewOffset, 0.0f);
}

// The controller gives back only what it took: a collider its owner switched off (an exploded
// barrel) stays off in view, and one its owner switched on out of view goes off again.
TEST_F(CameraViewColliderChecks, ItRevivesOnlyTheCollidersItSwitchedOff) {
  Switch* collider = nullptr;
  auto& controller = Object({0.5f, 0.5f, 10.0f}, collider);
  auto place = [&](float x) { controller.transform().SetPosition(camera->ViewportToWorldPoint({x, 0.5f, 10.0f})); };
  scene.Step();
  collider->SetEnabled(false);  // its owner's doing
  place(3.0f);
  scene.RunFor(0.2);
  place(0.5f);
  scene.RunFor(0.2);
  EXPECT_FALSE(collider->enabled());

  place(3.0f);
  scene.RunFor(0.2);
  collider->SetEnabled(true);  // back from its owner, out of view
  scene.RunFor(0.2);
  EXPECT_FALSE(collider->enabled());
  place(0.5f);
  scene.RunFor(0.2);
  EXPECT_TRUE(collider->enabled());
}

}  // namespace
