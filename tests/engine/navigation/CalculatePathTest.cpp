#include <gtest/gtest.h>

#include <vector>

#include "engine/navigation/NavMeshSurface.h"
#include "tests/engine/navigation/NavTestWorld.h"

using engine::NavMeshAreas;
using engine::NavMeshGeometry;
using engine::Scene;

namespace {

// Whether the way from corner to corner stays clear of the box |x| < halfX, |z - z0| < halfZ.
bool ClearOfWall(const std::vector<glm::vec3>& corners, float halfX, float z0, float halfZ) {
  for (std::size_t i = 1; i < corners.size(); ++i) {
    for (int k = 0; k <= 20; ++k) {
      const glm::vec3 p = glm::mix(corners[i - 1], corners[i], static_cast<float>(k) / 20.0f);
      if (std::abs(p.x) < halfX && std::abs(p.z - z0) < halfZ) return false;
    }
  }
  return true;
}

// A 40 × 40 ground with a wall 20 wide and 1 deep across it at z = 0: the straight line from
// behind it to the front runs into the wall; the way leads round one of its ends.
TEST(CalculatePath, LeadsRoundAWallThatBlocksTheStraightLine) {
  Scene scene;
  engine::NavMeshSurface& ground =
      navtest::AddGround(scene, {40, 40}, {0, 0, 0}, NavMeshGeometry().Carve({0, 0.5f, 0}, {20, 1, 1}));
  std::vector<glm::vec3> corners;
  bool partial = true;
  ASSERT_TRUE(ground.CalculatePath({0, 0, -5}, {0, 0, 5}, 1.0f, NavMeshAreas::kAllAreas, corners, &partial));
  EXPECT_FALSE(partial);
  ASSERT_GE(corners.size(), 3u);
  navtest::ExpectNear(corners.front(), {0, 0, -5}, 0.3f);
  navtest::ExpectNear(corners.back(), {0, 0, 5}, 0.3f);
  EXPECT_GT(std::abs(corners[1].x), 9.5f);  // the first turn is at an end of the wall
  EXPECT_TRUE(ClearOfWall(corners, 10.0f, 0.0f, 0.5f));

  // In the open the way is the straight line.
  ASSERT_TRUE(ground.CalculatePath({-5, 0, -5}, {5, 0, -10}, 1.0f, NavMeshAreas::kAllAreas, corners, &partial));
  EXPECT_EQ(corners.size(), 2u);
}

// Two grounds split by a gap: the way to the far side ends at the near edge, nearest the goal.
TEST(CalculatePath, EndsAtTheReachablePointNearestAGoalItCannotReach) {
  Scene scene;
  engine::NavMeshSurface& ground =
      navtest::AddGround(scene, {40, 40}, {0, 0, 0}, NavMeshGeometry().Carve({0, 0.5f, 0}, {6, 1, 40}));
  std::vector<glm::vec3> corners;
  bool partial = false;
  // The goal is over the gap, on a deck 2 up; the nearest walkable point is on the far side.
  ASSERT_TRUE(ground.CalculatePath({-10, 0, -8}, {2, 2, 6}, 6.0f, NavMeshAreas::kAllAreas, corners, &partial));
  EXPECT_TRUE(partial);
  EXPECT_LT(corners.back().x, -2.9f);
  EXPECT_GT(corners.back().x, -4.5f);
  EXPECT_NEAR(corners.back().z, 6.0f, 0.6f);

  // Off the surface, or with the goal beyond reach, there is no way.
  EXPECT_FALSE(ground.CalculatePath({-10, 5, -8}, {-10, 0, 8}, 6.0f, NavMeshAreas::kAllAreas, corners));
  EXPECT_FALSE(ground.CalculatePath({-10, 0, -8}, {-10, 0, 40}, 6.0f, NavMeshAreas::kAllAreas, corners));
  EXPECT_TRUE(corners.empty());
}

}  // namespace
