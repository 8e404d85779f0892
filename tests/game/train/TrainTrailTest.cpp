#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "game/train/TrainTrail.h"

namespace {

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  if (glm::length(a - b) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

}  // namespace

TEST(TrainTrail, PositionsAlongTheTrainLieOnTheWayTheLeaderWent) {
  game::TrainTrail trail;
  trail.Reset({0, 0, 0}, {0, 0, 1});
  // Ten units ahead, then ten to the right: a right-angle bend.
  for (int i = 1; i <= 100; ++i) trail.Extend({0, 0, 0.1f * static_cast<float>(i)});
  for (int i = 1; i <= 100; ++i) trail.Extend({0.1f * static_cast<float>(i), 0, 10});
  // The trail cuts the corner by less than its point spacing, as wheels on a bend would.
  const float tolerance = game::TrainTrail::kPointSpacing * 0.5f;
  const float head = trail.HeadDistance();
  EXPECT_NEAR(head, 20.0f, tolerance);
  struct Case {
    float behind;
    glm::vec3 point, direction;
  };
  for (const Case& c :
       {Case{0.0f, {10, 0, 10}, {1, 0, 0}}, Case{4.0f, {6, 0, 10}, {1, 0, 0}}, Case{13.0f, {0, 0, 7}, {0, 0, 1}},
        // Before the trail's start: the straight line behind the way it first faced.
        Case{25.0f, {0, 0, -5}, {0, 0, 1}}}) {
    EXPECT_TRUE(Near(trail.PointAt(head - c.behind), c.point, tolerance)) << c.behind;
    EXPECT_TRUE(Near(trail.DirectionAt(head - c.behind), c.direction, 1e-3f)) << c.behind;
  }
}

TEST(TrainTrail, AStandingLeaderLeavesTheSpotsWhereTheyAre) {
  game::TrainTrail trail;
  trail.Reset({0, 0, 0}, {0, 0, 1});
  trail.Extend({0, 0, 5});
  const float head = trail.HeadDistance();
  const glm::vec3 spot = trail.PointAt(head - 3.0f);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(trail.Extend({0, 0, 5}), 0.0f);
  EXPECT_EQ(trail.HeadDistance(), head);
  EXPECT_TRUE(Near(trail.PointAt(head - 3.0f), spot));
  // Moves shorter than the point spacing only move the head, and still count.
  EXPECT_NEAR(trail.Extend({0, 0, 5.1f}), 0.1f, 1e-5f);
  EXPECT_NEAR(trail.HeadDistance(), head + 0.1f, 1e-5f);
  EXPECT_TRUE(Near(trail.DirectionAt(trail.HeadDistance()), {0, 0, 1}));
}

TEST(TrainTrail, OldPointsGoButTheTrainsLengthIsKept) {
  game::TrainTrail trail;
  trail.Reset({0, 0, 0}, {0, 0, 1});
  const float length = game::TrainTrail::kKeptLength * 3.0f;
  for (float z = 0.5f; z <= length; z += 0.5f) trail.Extend({0, 0, z});
  EXPECT_LT(trail.PointCount(), static_cast<int>(game::TrainTrail::kKeptLength / game::TrainTrail::kPointSpacing) + 8);
  const float head = trail.HeadDistance();
  EXPECT_TRUE(Near(trail.PointAt(head - 100.0f), {0, 0, length - 100.0f}, 1e-2f));
  // Beyond what is kept, still the straight line behind.
  EXPECT_TRUE(Near(trail.PointAt(head - game::TrainTrail::kKeptLength - 50.0f),
                   {0, 0, length - game::TrainTrail::kKeptLength - 50.0f}, 1e-2f));
}
