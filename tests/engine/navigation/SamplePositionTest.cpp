/*
 * Queries the navigation mesh for the nearest walkable point to a position and checks the hit, its
 * distance, area and surface. A table of cases runs against one ground with a hole and a mud
 * patch, while the separate tests cover moved, overlapping and vanished surfaces. The queries are
 * static and find their surfaces through the live scene, so each test creates a scene first. Most
 * need no scene step between a change and the query that must see it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <limits>
#include <string>

#include "engine/math/Math.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/engine/navigation/NavTestWorld.h"

using engine::NavMesh;
using engine::NavMeshAreas;
using engine::NavMeshGeometry;
using engine::NavMeshHit;
using engine::Scene;
namespace math = engine::math;

namespace {

// An area index, not a mask; MaskOf() turns it into the bit that queries take and hits report.
constexpr int kMud = 3;
// Comparisons with NaN are false, so a check written as "distance > limit" would let it through.
// The NaN cases expect a plain miss.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A query and its expected answer. For a miss the position and distance are placeholders that the
// test doesn't read.
struct SampleCase {
  const char* name;
  glm::vec3 point;
  float maxDistance;
  int areaMask;
  bool found;
  glm::vec3 position;  // expected when found
  float distance;
};
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }


// A 40 × 40 ground (walkable to ±19.5 after the agent radius) with a 2 × 2 crate carved out at
// (10, 10) and a 4 × 4 patch of mud (area 3) at (-10, -10).
class SamplePositionTest : public ::testing::TestWithParam<SampleCase> {
 protected:
  Scene scene;
  void SetUp() override {
    // AddGround() adds the plane after these calls, so carving and marking have to work on
    // geometry that is added later.
    navtest::AddGround(scene, {40, 40}, {0, 0, 0},
                       NavMeshGeometry().Carve({10, 0.5f, 10}, {2, 1, 2}).MarkArea({-10, 0, -10}, {4, 1, 4}, kMud));
  }
};

TEST_P(SamplePositionTest, FindsTheNearestPointWithinReach) {
  const SampleCase& c = GetParam();
  const NavMeshHit hit = NavMesh::SamplePosition(c.point, c.maxDistance, c.areaMask);
  ASSERT_EQ(hit.hit, c.found);
  // A miss promises nothing about the other fields of the hit, so they are left unchecked.
  if (!c.found) return;
  // Borders are simplified to within about a cell.
  navtest::ExpectNear(hit.position, c.position, 0.35f);
  EXPECT_NEAR(hit.distance, c.distance, 0.35f);
  // Exact, unlike the checks above: the border may be off by a cell, but a hit must never lie
  // beyond the reach asked for.
  EXPECT_LE(hit.distance, c.maxDistance);
  ASSERT_NE(hit.surface, nullptr);
}

const int kWalkableOnly = NavMeshAreas::MaskOf(NavMeshAreas::kWalkable);

// Carving keeps the agent radius clear: the crate ends at x = 11, so the mesh resumes at 11.5,
// which is 1.0 from 10.5. From the crate's centre the nearest mesh is 1.5 away, out of reach of 1.
// Mud has no such margin: the patch ends at x = -8, exactly 1 from -9. A reach of zero misses even
// for a point on the mesh.
INSTANTIATE_TEST_SUITE_P(
    Navigation, SamplePositionTest,
    ::testing::Values(
        SampleCase{"OnTheMesh", {0, 0, 0}, 1, -1, true, {0, 0, 0}, 0},
        SampleCase{"Above", {3, 0.5f, 2}, 1, -1, true, {3, 0, 2}, 0.5f},
        SampleCase{"TooHigh", {0, 3, 0}, 1, -1, false, {}, 0},
        SampleCase{"JustPastTheEdge", {20, 0, 0}, 1, -1, true, {19.5f, 0, 0}, 0.5f},
        SampleCase{"FurtherPastTheEdge", {21, 0, 0}, 1, -1, false, {}, 0},
        SampleCase{"FarOff", {100, 0, 100}, 5, -1, false, {}, 0},
        SampleCase{"InsideTheCrate", {10, 0, 10}, 1, -1, false, {}, 0},
        SampleCase{"OutOfTheCrate", {10.5f, 0, 10}, 3, -1, true, {11.5f, 0, 10}, 1.0f},
        SampleCase{"MudWithMudAllowed", {-10, 0, -10}, 1, NavMeshAreas::MaskOf(kMud), true, {-10, 0, -10}, 0},
        SampleCase{"MudExcluded", {-10, 0, -10}, 1, kWalkableOnly, false, {}, 0},
        SampleCase{"MudExcludedReachesGround", {-9, 0, -10}, 3, kWalkableOnly, true, {-8, 0, -10}, 1},
        SampleCase{"ZeroDistance", {0, 0, 0}, 0, -1, false, {}, 0},
        SampleCase{"NegativeDistance", {0, 0, 0}, -1, -1, false, {}, 0},
        SampleCase{"NaNDistance", {0, 0, 0}, kNaN, -1, false, {}, 0},
        SampleCase{"NaNPoint", {kNaN, 0, 0}, 1, -1, false, {}, 0},
        SampleCase{"EmptyMask", {0, 0, 0}, 1, 0, false, {}, 0}),
    [](const ::testing::TestParamInfo<SampleCase>& p) { return std::string(p.param.name); });

// The hit's mask holds the bit of the one area found, not the mask passed in, which here is the
// default and admits both areas.
TEST(SamplePosition, ReportsTheAreaFound) {
  Scene scene;
  navtest::AddGround(scene, {40, 40}, {0, 0, 0}, NavMeshGeometry().MarkArea({-10, 0, -10}, {4, 1, 4}, kMud));
  EXPECT_EQ(NavMesh::SamplePosition({-10, 0, -10}, 1).mask, NavMeshAreas::MaskOf(kMud));
  EXPECT_EQ(NavMesh::SamplePosition({5, 0, 5}, 1).mask, NavMeshAreas::MaskOf(NavMeshAreas::kWalkable));
}

// A surface that moves and turns answers in its new place without being rebuilt.
TEST(SamplePosition, FollowsAMovedSurfaceWithoutRebuild) {
  Scene scene;
  auto& deck = navtest::AddDeck(scene, {0, 0, 0});
  const auto data = deck.navMeshData();
  const auto revision = deck.Revision();

  // No step follows before the queries, so they must use the transform as it is now. The deck's
  // data and revision were taken beforehand to show that neither changes.
  deck.transform().SetPositionAndRotation({50, 2, 20}, math::Euler(0, 90, 0));
  // Local (0, 1, 3) is on the deck's top near its front end; yaw 90 turns +Z to +X.
  EXPECT_TRUE(NavMesh::SamplePosition({53, 3, 20}, 0.2f).hit);
  // The turned deck reaches 1 to each side along Z, so this point is about 2 away from it.
  EXPECT_FALSE(NavMesh::SamplePosition({50, 3, 23}, 0.5f).hit);  // across the turned deck's width
  EXPECT_FALSE(NavMesh::SamplePosition({0, 1, 0}, 0.5f).hit);     // where it was
  scene.Step();
  EXPECT_EQ(deck.navMeshData(), data);
  EXPECT_EQ(deck.Revision(), revision);
}

TEST(SamplePosition, PicksTheNearestOfSeveralSurfaces) {
  Scene scene;
  auto& ground = navtest::AddGround(scene);
  auto& deck = navtest::AddDeck(scene, {0, 0.2f, 0});  // deck top at 1.2 over the ground
  // From y = 1.0 the deck top is 0.2 away and the ground 1.0; from y = 0.3 they are 0.9 and 0.3. A
  // reach of 2 covers both each time, so distance decides and not reach.
  EXPECT_EQ(NavMesh::SamplePosition({0, 1.0f, 0}, 2).surface, &deck);
  EXPECT_EQ(NavMesh::SamplePosition({0, 0.3f, 0}, 2).surface, &ground);
  // Deactivating the deck takes it out of queries at once, without a step.
  deck.gameObject().SetActive(false);
  EXPECT_EQ(NavMesh::SamplePosition({0, 1.0f, 0}, 2).surface, &ground);
}

TEST(SamplePosition, MissesWithNoScene) {
  // On the heap so that it can be destroyed before the last queries are made.
  Scene* scene = new Scene();
  navtest::AddGround(*scene);
  EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 1).hit);
  delete scene;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1).hit);
  // Area names are looked up through the scene too; without one even a built-in name gives -1.
  EXPECT_EQ(NavMesh::GetAreaFromName("Walkable"), -1);
}

}  // namespace
