#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"
#include "engine/path/VertexPath.h"

using engine::BezierPath;
using engine::EndOfPathInstruction;
using engine::GameObject;
using engine::PathCreator;
using engine::Scene;
using engine::VertexPath;
namespace math = engine::math;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Anchors on a quarter circle of radius r around the origin, from +Z (angle 0) to +X (90°).
std::vector<glm::vec3> QuarterCircle(float r, int anchors) {
  std::vector<glm::vec3> out;
  for (int i = 0; i < anchors; ++i) {
    const float a = math::kPi * 0.5f * static_cast<float>(i) / static_cast<float>(anchors - 1);
    out.push_back({r * std::sin(a), 0.0f, r * std::cos(a)});
  }
  return out;
}
}  // namespace

TEST(VertexPath, StraightPathHasItsExactLength) {
  // Uneven anchor spacing still gives a straight line with no overshoot past the anchors.
  const VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 2}, {0, 0, 10}}));
  EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
  ExpectNear(path.GetPointAtDistance(5.0f), {0, 0, 5});
  ExpectNear(path.GetPointAtTime(0.25f), {0, 0, 2.5f});
  ExpectNear(path.GetDirectionAtDistance(7.0f), {0, 0, 1});
}

TEST(VertexPath, QuarterCircleLengthAndPointsFollowTheArc) {
  const float r = 10.0f;
  const VertexPath path(BezierPath(QuarterCircle(r, 9)));
  // Nine anchors approximate the arc to well under a tenth of a percent of its length.
  EXPECT_NEAR(path.Length(), math::kPi * r / 2.0f, 0.015f);
  for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
    EXPECT_NEAR(glm::length(path.GetPointAtTime(t, EndOfPathInstruction::Stop)), r, 0.03f) << "t " << t;
  }
  // Halfway along is near the 45° point, heading along the arc's tangent.
  const float h = r * std::sqrt(0.5f);
  ExpectNear(path.GetPointAtTime(0.5f), {h, 0, h}, 0.1f);
  ExpectNear(path.GetDirectionAtTime(0.5f), glm::normalize(glm::vec3(1, 0, -1)), 0.02f);
  // Bends need many vertices; the tighter the tolerance, the more.
  const VertexPath coarse(BezierPath(QuarterCircle(r, 9)), 5.0f);
  EXPECT_LT(coarse.VertexCount(), path.VertexCount());
  EXPECT_NEAR(coarse.Length(), path.Length(), 0.05f);
}

// Every end-of-path mode at and beyond both ends of a straight path 10 long along +Z.
struct EndCase {
  EndOfPathInstruction mode;
  float distance;
  float expectedZ;
};

class EndOfPathTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfPathTest, DistanceAndTimeMapIntoThePath) {
  const EndCase c = GetParam();
  const VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 10}}));
  EXPECT_NEAR(path.GetPointAtDistance(c.distance, c.mode).z, c.expectedZ, 1e-3f);
  EXPECT_NEAR(path.GetPointAtTime(c.distance / 10.0f, c.mode).z, c.expectedZ, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EndOfPathTest,
    ::testing::Values(
        EndCase{EndOfPathInstruction::Loop, 0.0f, 0.0f}, EndCase{EndOfPathInstruction::Loop, 4.0f, 4.0f},
        EndCase{EndOfPathInstruction::Loop, 10.0f, 0.0f},  // the end wraps to the start
        EndCase{EndOfPathInstruction::Loop, 12.0f, 2.0f}, EndCase{EndOfPathInstruction::Loop, 25.0f, 5.0f},
        EndCase{EndOfPathInstruction::Loop, -2.0f, 8.0f},  // behind the start: from the end
        EndCase{EndOfPathInstruction::Reverse, 0.0f, 0.0f}, EndCase{EndOfPathInstruction::Reverse, 10.0f, 10.0f},
        EndCase{EndOfPathInstruction::Reverse, 12.0f, 8.0f}, EndCase{EndOfPathInstruction::Reverse, 25.0f, 5.0f},
        EndCase{EndOfPathInstruction::Reverse, 20.0f, 0.0f}, EndCase{EndOfPathInstruction::Reverse, -2.0f, 2.0f},
        EndCase{EndOfPathInstruction::Stop, 0.0f, 0.0f}, EndCase{EndOfPathInstruction::Stop, 10.0f, 10.0f},
        EndCase{EndOfPathInstruction::Stop, 12.0f, 10.0f}, EndCase{EndOfPathInstruction::Stop, 25.0f, 10.0f},
        EndCase{EndOfPathInstruction::Stop, -2.0f, 0.0f}));

// Heading of straight paths in each compass direction: yaw 0 faces +Z, 90 faces +X.
struct HeadingCase {
  glm::vec3 to;
  float yaw;
  glm::vec3 normal;  // to the right of travel
};

class HeadingTest : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingTest, YawRotationAndNormal) {
  const HeadingCase c = GetParam();
  const VertexPath path(BezierPath({{0, 0, 0}, c.to}));
  const float yaw = path.GetYawAtDistance(1.0f);
  EXPECT_GE(yaw, 0.0f);
  EXPECT_LT(yaw, 360.0f);
  EXPECT_NEAR(math::DeltaAngle(yaw, c.yaw), 0.0f, 0.01f);
  ExpectNear(path.GetNormalAtDistance(1.0f), c.normal);
  ExpectNear(path.GetRotationAtDistance(1.0f) * math::kForward, glm::normalize(c.to));
  ExpectNear(path.GetRotationAtDistance(1.0f) * math::kUp, math::kUp);
}

INSTANTIATE_TEST_SUITE_P(Compass, HeadingTest,
                         ::testing::Values(HeadingCase{{0, 0, 5}, 0.0f, {1, 0, 0}},
                                           HeadingCase{{5, 0, 0}, 90.0f, {0, 0, -1}},
                                           HeadingCase{{0, 0, -5}, 180.0f, {-1, 0, 0}},
                                           HeadingCase{{-5, 0, 0}, 270.0f, {0, 0, 1}}));

TEST(VertexPath, ClosestDistanceOnAStraightPath) {
  const VertexPath path(BezierPath({{0, 0, 0}, {0, 0, 10}}));
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({3, 0, 4}), 4.0f, 1e-3f);
  EXPECT_NEAR(path.GetClosestTimeOnPath({3, 0, 4}), 0.4f, 1e-4f);
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({-1, 2, -5}), 0.0f, 1e-4f);  // before the start
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({1, 0, 15}), 10.0f, 1e-3f);  // beyond the end
  ExpectNear(path.GetClosestPointOnPath({3, 0, 4}), {0, 0, 4});
}

TEST(VertexPath, ClosestDistanceOnACurveIsTheArcLengthToTheNearestPoint) {
  const float r = 10.0f;
  const VertexPath path(BezierPath(QuarterCircle(r, 9)));
  for (float degrees : {10.0f, 30.0f, 45.0f, 70.0f}) {
    const float a = degrees * math::kDeg2Rad;
    const glm::vec3 outside{(r + 3.0f) * std::sin(a), 0.0f, (r + 3.0f) * std::cos(a)};
    // The arc length to that angle, measured on the path itself.
    const float expected = path.Length() * degrees / 90.0f;
    EXPECT_NEAR(path.GetClosestDistanceAlongPath(outside), expected, 0.15f) << degrees << "°";
    // Sampling back at the found distance lands on the arc right under the point.
    const glm::vec3 p = path.GetPointAtDistance(path.GetClosestDistanceAlongPath(outside));
    EXPECT_NEAR(math::Angle(p, outside), 0.0f, 0.5f) << degrees << "°";
  }
}

TEST(VertexPath, DegeneratePathsAnswerWithoutFailing) {
  const VertexPath empty;
  EXPECT_EQ(empty.Length(), 0.0f);
  ExpectNear(empty.GetPointAtDistance(3.0f), {0, 0, 0});
  EXPECT_EQ(empty.GetClosestTimeOnPath({1, 2, 3}), 0.0f);

  const VertexPath single(BezierPath({{2, 0, 3}}));
  EXPECT_EQ(single.Length(), 0.0f);
  ExpectNear(single.GetPointAtTime(0.7f), {2, 0, 3});
  EXPECT_EQ(single.GetClosestDistanceAlongPath({5, 0, 5}), 0.0f);
}

// The path is defined in its object's space; the getters answer in world space and follow the
// object when it moves, without a rebuild.
TEST(PathCreator, WorldSpaceFollowsTheTransform) {
  Scene scene;
  GameObject& go = scene.CreateObject("track");
  auto& creator = go.AddComponent<PathCreator>();
  creator.SetAnchors({{0, 0, 0}, {0, 0, 10}});
  go.transform().SetPosition({100, 0, 0});
  go.transform().SetRotation(math::Euler(0, 90, 0));  // local +Z is world +X

  const VertexPath& path = creator.vertexPath();
  ExpectNear(path.GetPointAtDistance(5.0f), {105, 0, 0});
  ExpectNear(path.GetDirectionAtDistance(5.0f), {1, 0, 0});
  EXPECT_NEAR(path.GetYawAtDistance(5.0f), 90.0f, 0.01f);
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({103, 0, 1}), 3.0f, 1e-3f);
  ExpectNear(creator.GetAnchorWorld(1), {110, 0, 0});
  ExpectNear(path.GetPoint(path.VertexCount() - 1), {110, 0, 0});

  go.transform().SetPosition({0, 0, 50});
  ExpectNear(path.GetPointAtDistance(5.0f), {5, 0, 50});
  EXPECT_NEAR(path.GetClosestDistanceAlongPath({3, 0, 49}), 3.0f, 1e-3f);
  EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);

  // A parent's move reaches the path too.
  GameObject& node = scene.CreateObject("node");
  go.transform().SetParent(&node.transform(), true);
  node.transform().SetPosition({0, 0, 10});
  ExpectNear(path.GetPointAtDistance(5.0f), {5, 0, 60});
}

TEST(PathCreator, ChangesRebuildTheVertexPathAndAreAnnounced) {
  Scene scene;
  GameObject& go = scene.CreateObject("lane");
  auto& creator = go.AddComponent<PathCreator>();
  int updates = 0;
  engine::Subscription sub = creator.OnPathUpdated.Subscribe([&] { ++updates; });

  creator.SetAnchors({{0, 0, -14}, {0, 0, 4.5f}, {0, 0, 23}});
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(creator.path().AnchorCount(), 3u);
  EXPECT_NEAR(creator.vertexPath().Length(), 37.0f, 1e-3f);
  ExpectNear(creator.vertexPath().GetPointAtTime(0.5f, EndOfPathInstruction::Stop), {0, 0, 4.5f});

  creator.SetAnchor(2, {0, 0, 33});
  EXPECT_EQ(updates, 2);
  EXPECT_NEAR(creator.vertexPath().Length(), 47.0f, 1e-3f);

  creator.SetAnchor(7, {1, 1, 1});  // out of range: nothing happens
  EXPECT_EQ(updates, 2);

  creator.ResetPath();
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(creator.path().AnchorCount(), 2u);
  EXPECT_NEAR(creator.vertexPath().Length(), 1.0f, 1e-4f);
}
