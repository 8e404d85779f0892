#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/path/BezierPath.h"

using engine::BezierPath;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(BezierPath, AnchorKIsPointThreeK) {
  const BezierPath path({{-0.8f, 0, -14}, {-5.5f, 0, -4.75f}, {-6, 0, 4.5f}, {-5.5f, 0, 13.75f}, {-0.8f, 0, 23}});
  ASSERT_EQ(path.AnchorCount(), 5u);
  ASSERT_EQ(path.PointCount(), 13u);
  for (std::size_t k = 0; k < path.AnchorCount(); ++k) ExpectNear(path.GetPoint(3 * k), path.GetAnchor(k));
  // The last anchor, as callers address it.
  ExpectNear(path.GetPoint(3 * path.AnchorCount() - 3), {-0.8f, 0, 23});
  EXPECT_EQ(path.SegmentCount(), 4u);
}

// The curve must not kink at an anchor: the control before it, the anchor and the control after
// it lie on one line, on opposite sides.
TEST(BezierPath, ControlsAroundAnInteriorAnchorAreCollinear) {
  const BezierPath path({{0, 0, 0}, {3, 0, 4}, {3, 0, 10}, {-2, 0, 12}});
  for (std::size_t k = 1; k + 1 < path.AnchorCount(); ++k) {
    const glm::vec3 in = path.GetPoint(3 * k) - path.GetPoint(3 * k - 1);
    const glm::vec3 out = path.GetPoint(3 * k + 1) - path.GetPoint(3 * k);
    ASSERT_GT(glm::length(in), 1e-3f);
    ASSERT_GT(glm::length(out), 1e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(in), glm::normalize(out)), 1.0f, 1e-5f) << "anchor " << k;
  }
  // The curve passes through its anchors.
  for (std::size_t s = 0; s < path.SegmentCount(); ++s) {
    ExpectNear(BezierPath::Evaluate(path.GetSegment(s), 0.0f), path.GetAnchor(s));
    ExpectNear(BezierPath::Evaluate(path.GetSegment(s), 1.0f), path.GetAnchor(s + 1));
  }
}

TEST(BezierPath, SettingAnAnchorRebuildsItsControls) {
  BezierPath path({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
  const auto version = path.Version();
  path.SetAnchor(1, {4, 0, 5});
  EXPECT_NE(path.Version(), version);
  ExpectNear(path.GetPoint(3), {4, 0, 5});
  // Its controls follow it (they sit beside the moved anchor, not on the old straight line).
  EXPECT_GT(path.GetPoint(2).x, 1.0f);
  EXPECT_GT(path.GetPoint(4).x, 1.0f);
  // A wider control spacing pushes the controls further out.
  const float before = glm::length(path.GetPoint(4) - path.GetPoint(3));
  path.SetAutoControlLength(0.5f);
  EXPECT_GT(glm::length(path.GetPoint(4) - path.GetPoint(3)), before);
}

TEST(BezierPath, OutOfRangeAndTinyPathsAreHarmless) {
  BezierPath path;
  EXPECT_EQ(path.PointCount(), 0u);
  EXPECT_EQ(path.SegmentCount(), 0u);
  ExpectNear(path.GetAnchor(3), {0, 0, 0});
  path.SetAnchor(0, {1, 1, 1});  // ignored
  EXPECT_EQ(path.AnchorCount(), 0u);
  path.AddAnchor({1, 0, 2});
  EXPECT_EQ(path.PointCount(), 1u);
  EXPECT_EQ(path.SegmentCount(), 0u);
  path.AddAnchor({1, 0, 6});
  EXPECT_EQ(path.PointCount(), 4u);
  ExpectNear(path.GetPoint(3), {1, 0, 6});
}
