#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Plane.h"

using engine::Camera;
using engine::Plane;
using engine::Ray;

namespace {

void ExpectVec(const glm::vec3& a, const glm::vec3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct CameraFixture : ::testing::Test {
  engine::Scene scene;
  engine::GameObject& go = scene.CreateObject("camera");
  Camera& cam = go.AddComponent<Camera>();
  CameraFixture() {
    cam.fieldOfView = 90.0f;
    cam.SetPixelSize(200, 100);  // aspect 2
  }
};

}  // namespace

// At distance 10 a 90° vertical view is 20 high and 40 wide (aspect 2).
TEST_F(CameraFixture, WorldToViewportAndScreen) {
  struct Case {
    glm::vec3 world;
    glm::vec3 viewport;
  };
  const Case cases[] = {
      {{0, 0, 10}, {0.5f, 0.5f, 10}},    // straight ahead
      {{-20, -10, 10}, {0, 0, 10}},      // bottom left
      {{20, 10, 10}, {1, 1, 10}},        // top right (+X is right, +Y up)
      {{10, 0, 5}, {1.0f, 0.5f, 5}},     // right edge nearer in
      {{0, 0, -10}, {0.5f, 0.5f, -10}},  // behind: negative depth
  };
  for (const Case& c : cases) {
    ExpectVec(cam.WorldToViewportPoint(c.world), c.viewport);
    ExpectVec(cam.ViewportToWorldPoint(c.viewport), c.world);
  }
  ExpectVec(cam.WorldToScreenPoint(glm::vec3(20, 10, 10)), glm::vec3(200, 100, 10));
  ExpectVec(cam.WorldToScreenPoint(glm::vec3(-20, -10, 10)), glm::vec3(0, 0, 10));
}

TEST_F(CameraFixture, FollowsItsTransform) {
  go.transform().SetPosition(glm::vec3(5, 20, 0));
  go.transform().SetRotation(engine::math::Euler(90, 0, 0));  // looking straight down
  ExpectVec(cam.WorldToViewportPoint(glm::vec3(5, 0, 0)), glm::vec3(0.5f, 0.5f, 20));
  // Looking down with +Y up on screen turned toward +Z: world +Z is up in the view.
  EXPECT_GT(cam.WorldToViewportPoint(glm::vec3(5, 0, 5)).y, 0.5f);
  EXPECT_GT(cam.WorldToViewportPoint(glm::vec3(10, 0, 0)).x, 0.5f);
}

TEST_F(CameraFixture, ProjectionMatrixMatchesTheConventions) {
  cam.nearClipPlane = 1.0f;
  cam.farClipPlane = 100.0f;
  const glm::mat4 vp = cam.ViewProjectionMatrix();
  auto ndc = [&](const glm::vec3& p) {
    const glm::vec4 c = vp * glm::vec4(p, 1.0f);
    return glm::vec3(c) / c.w;
  };
  ExpectVec(ndc(glm::vec3(0, 0, 1)), glm::vec3(0, 0, -1));    // near plane
  ExpectVec(ndc(glm::vec3(0, 0, 100)), glm::vec3(0, 0, 1));   // far plane
  ExpectVec(ndc(glm::vec3(20, 10, 10)), glm::vec3(1, 1, ndc(glm::vec3(0, 0, 10)).z));
  // Same answer as the viewport mapping.
  const glm::vec3 p(3, -2, 7);
  const glm::vec3 v = cam.WorldToViewportPoint(p);
  ExpectVec(glm::vec3(glm::vec2(ndc(p)) * 0.5f + 0.5f, 0), glm::vec3(v.x, v.y, 0));

  cam.orthographic = true;
  cam.orthographicSize = 5.0f;
  const glm::mat4 ortho = cam.ViewProjectionMatrix();
  const glm::vec4 corner = ortho * glm::vec4(10, 5, 1, 1);
  ExpectVec(glm::vec3(corner) / corner.w, glm::vec3(1, 1, -1));
  ExpectVec(cam.WorldToViewportPoint(glm::vec3(-10, -5, 50)), glm::vec3(0, 0, 50));
}

TEST_F(CameraFixture, RaysThroughTheViewMeetTheGround) {
  cam.fieldOfView = 100.0f;
  go.transform().SetPosition(glm::vec3(0, 10, -10));
  go.transform().SetRotation(engine::math::Euler(45, 0, 0));  // looking down and forward
  const Plane ground(glm::vec3(0, 1, 0), glm::vec3(0.0f));
  const Ray centre = cam.ViewportPointToRay(glm::vec3(0.5f, 0.5f, 0));
  ExpectVec(centre.origin, go.transform().Position() + go.transform().Forward() * cam.nearClipPlane);
  float enter = 0.0f;
  ASSERT_TRUE(ground.Raycast(centre, enter));
  ExpectVec(centre.GetPoint(enter), glm::vec3(0, 0, 0));
  // The top corners look above the horizon (45° down, 50° half-view): it meets the plane behind.
  const Ray top = cam.ScreenPointToRay(glm::vec3(200, 100, 0));
  EXPECT_FALSE(ground.Raycast(top, enter));
  // Every ray starts on the near plane and leads away from the camera.
  const Ray corner = cam.ViewportPointToRay(glm::vec3(0, 0, 0));
  EXPECT_NEAR(glm::dot(corner.origin - go.transform().Position(), go.transform().Forward()), cam.nearClipPlane, 1e-4f);
  EXPECT_GT(glm::dot(corner.direction, go.transform().Forward()), 0.0f);
}

TEST(PlaneTest, RaycastCases) {
  const Plane ground(glm::vec3(0, 2, 0), glm::vec3(0, 1, 0));  // y = 1, normal kept unit
  struct Case {
    Ray ray;
    bool hit;
    float enter;
  };
  const Case cases[] = {
      {Ray({0, 5, 0}, {0, -1, 0}), true, 4.0f},   // down onto it
      {Ray({0, 5, 0}, {1, 0, 0}), false, 0.0f},   // parallel
      {Ray({0, 5, 0}, {0, 1, 0}), false, -4.0f},  // away: meets it behind
      {Ray({0, -3, 0}, {0, 2, 0}), true, 4.0f},   // from below
  };
  for (const Case& c : cases) {
    float enter = 99.0f;
    EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
    EXPECT_NEAR(enter, c.enter, 1e-5f);
  }
  EXPECT_NEAR(ground.GetDistanceToPoint(glm::vec3(3, 4, 3)), 3.0f, 1e-6f);
  EXPECT_TRUE(ground.GetSide(glm::vec3(0, 2, 0)));
  EXPECT_EQ(ground.ClosestPointOnPlane(glm::vec3(3, 4, 3)), glm::vec3(3, 1, 3));
  const Plane degenerate(glm::vec3(0.0f), glm::vec3(0.0f));
  float enter = 1.0f;
  EXPECT_FALSE(degenerate.Raycast(Ray({0, 0, 0}, {0, 1, 0}), enter));
}

TEST_F(CameraFixture, BadSettingsStayFinite) {
  EXPECT_FALSE(cam.SetPixelSize(0, 100));
  EXPECT_EQ(cam.PixelWidth(), 200);
  cam.fieldOfView = 0.0f;
  cam.nearClipPlane = -1.0f;
  cam.farClipPlane = -5.0f;
  const glm::mat4 m = cam.ProjectionMatrix();
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(m[c][r]));
  }
  const glm::vec3 v = cam.WorldToViewportPoint(glm::vec3(1, 1, 0));  // on the camera's plane
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}
