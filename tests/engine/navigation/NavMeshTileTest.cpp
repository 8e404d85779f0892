// A mesh's tiles look only at the volumes near them, its floor heights at the triangles under
// the point, and a copy (or a kept build) answers as a new build would. These tests build
// random levels whose volumes cross tile borders at odd angles and check each against what
// the level says.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/random/Random.h"

using engine::NavMeshBuildSettings;
using engine::NavMeshData;
using engine::NavMeshGeometry;
using engine::NavMeshVolume;
namespace math = engine::math;

namespace {

NavMeshBuildSettings Coarse() {
  NavMeshBuildSettings s;
  s.cellSize = 0.5f;
  s.tileSize = 16;  // 8-unit tiles: every volume below crosses a few borders
  return s;
}

// A 60 × 60 ground with rotated carving boxes and raised platforms of random heights.
struct Level {
  NavMeshGeometry geometry;
  std::vector<NavMeshVolume> holes;
  struct Platform {
    glm::vec3 center, size;
  };
  std::vector<Platform> platforms;

  explicit Level(std::uint64_t seed) {
    engine::Random random(seed);
    geometry.AddPlane({0, 0, 0}, {60, 60});
    for (int i = 0; i < 12; ++i) {
      const glm::vec3 c(random.Range(-24.0f, 24.0f), 0.5f, random.Range(-24.0f, 24.0f));
      const glm::vec3 size(random.Range(2.0f, 6.0f), 2.0f, random.Range(2.0f, 6.0f));
      const glm::quat r = math::Euler(0, random.Range(0.0f, 90.0f), 0);
      geometry.Carve(c, size, r);
      holes.push_back(geometry.volumes.back());
    }
    for (int i = 0; i < 10; ++i) {
      const glm::vec3 size(random.Range(5.0f, 8.0f), random.Range(0.1f, 0.35f), random.Range(5.0f, 8.0f));
      const glm::vec3 c(random.Range(-26.0f, 26.0f), size.y * 0.5f, random.Range(-26.0f, 26.0f));
      geometry.AddBox(c, size);
      platforms.push_back({c, size});
    }
  }
  // Whether p lies inside any hole, shrunk by `margin` on each side.
  bool InHole(const glm::vec3& p, float margin) const {
    for (const NavMeshVolume& v : holes) {
      const glm::vec3 local = glm::inverse(v.rotation) * (p - v.center);
      if (std::abs(local.x) < v.size.x * 0.5f - margin && std::abs(local.z) < v.size.z * 0.5f - margin) return true;
    }
    return false;
  }
  const Platform* PlatformUnder(const glm::vec3& p, float margin) const {
    const Platform* top = nullptr;
    for (const Platform& q : platforms) {
      if (std::abs(p.x - q.center.x) < q.size.x * 0.5f - margin &&
          std::abs(p.z - q.center.z) < q.size.z * 0.5f - margin && (!top || q.size.y > top->size.y)) {
        top = &q;
      }
    }
    return top;
  }
};

}  // namespace

TEST(NavMeshTiles, EveryTileCarvesTheVolumesThatCrossItAndFloorsComeOutAtTheirHeight) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    const Level level(seed);
    std::string error;
    const auto mesh = NavMeshData::Build(level.geometry, Coarse(), &error);
    ASSERT_TRUE(mesh) << error;
    engine::Random random(seed * 77);
    int inHoles = 0, onPlatforms = 0;
    for (int i = 0; i < 3000; ++i) {
      const glm::vec3 p(random.Range(-28.0f, 28.0f), 0.0f, random.Range(-28.0f, 28.0f));
      NavMeshData::PolyRef ref = 0;
      glm::vec3 nearest;
      const bool found = mesh->FindNearest(p + glm::vec3(0, 0.2f, 0), {0.05f, 1.0f, 0.05f}, -1, &ref, &nearest);
      // The search box may reach a polygon beside the point; walkable means right under it.
      const bool walkable = found && glm::length(glm::vec2(nearest.x - p.x, nearest.z - p.z)) < 0.01f;
      if (level.InHole(p, 0.6f)) {
        ++inHoles;
        EXPECT_FALSE(walkable) << "walkable inside a carved volume at " << p.x << ", " << p.z;
        continue;
      }
      if (level.InHole(p, -1.5f)) continue;  // near a hole's edge: eroded or not
      const Level::Platform* top = level.PlatformUnder(p, 1.2f);
      if (!top || level.PlatformUnder(p, -1.5f) != top) continue;  // near a platform's edge
      ++onPlatforms;
      ASSERT_TRUE(walkable) << "no floor on a platform at " << p.x << ", " << p.z;
      EXPECT_NEAR(nearest.y, top->size.y, 1e-4f) << "floor height at " << p.x << ", " << p.z;
    }
    EXPECT_GT(inHoles, 40);
    EXPECT_GT(onPlatforms, 40);
  }
}

TEST(NavMeshTiles, ACopyAnswersAsANewBuildDoesBeforeAndAfterCarving) {
  const Level level(9);
  const auto built = NavMeshData::Build(level.geometry, Coarse());
  ASSERT_TRUE(built);
  const std::vector<NavMeshVolume> crates = {
      {{3, 0.5f, 3}, {2, 1, 5}, math::Euler(0, 30, 0), engine::NavMeshAreas::kNotWalkable},
      {{-10, 0.5f, 7.9f}, {4, 1, 1}, math::Euler(0, 0, 0), engine::NavMeshAreas::kNotWalkable}};
  // An earlier copy carved the same way leaves its tiles for the copy under test to take.
  built->ShareCarvedTiles();
  const auto earlier = built->Clone();
  ASSERT_TRUE(earlier);
  EXPECT_GT(earlier->SetDynamicVolumes(crates), 0);
  const auto copy = built->Clone();
  const auto fresh = NavMeshData::Build(level.geometry, Coarse());
  ASSERT_TRUE(copy && fresh);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(copy->TileCount(), fresh->TileCount());
    EXPECT_EQ(copy->PolygonCount(), fresh->PolygonCount());
    engine::Random random(5);
    for (int i = 0; i < 500; ++i) {
      const glm::vec3 p(random.Range(-29.0f, 29.0f), 0.3f, random.Range(-29.0f, 29.0f));
      const glm::vec3 q = p + glm::vec3(random.Range(-4.0f, 4.0f), 0.0f, random.Range(-4.0f, 4.0f));
      NavMeshData::PolyRef a = 0, b = 0, endA = 0, endB = 0;
      glm::vec3 na(0.0f), nb(0.0f), ra(0.0f), rb(0.0f);
      const bool foundA = copy->FindNearest(p, {1, 1, 1}, -1, &a, &na);
      const bool foundB = fresh->FindNearest(p, {1, 1, 1}, -1, &b, &nb);
      ASSERT_EQ(foundA, foundB);
      if (!foundA) continue;
      EXPECT_EQ(a, b);
      EXPECT_EQ(na, nb);
      ASSERT_EQ(copy->MoveAlongSurface(a, na, q, -1, &endA, &ra), fresh->MoveAlongSurface(b, nb, q, -1, &endB, &rb));
      EXPECT_EQ(endA, endB);
      EXPECT_EQ(ra, rb);
    }
    // Carve both alike, then ask again.
    EXPECT_EQ(copy->SetDynamicVolumes(crates), fresh->SetDynamicVolumes(crates));
  }
}

TEST(NavMeshTiles, ABuildOfTheSameInputsIsKeptAcrossReloadsAndCarvedOnlyAsACopy) {
  engine::Scene scene;
  const Level level(3);
  engine::NavMeshSurface* first = nullptr;
  scene.Load([&](engine::Scene& s) {
    auto& ground = s.CreateObject("Ground").AddComponent<engine::NavMeshSurface>(level.geometry, Coarse());
    first = &ground;
  });
  ASSERT_TRUE(first && first->HasNavMesh());
  const NavMeshData* kept = first->navMeshData().get();
  scene.Reload();
  ASSERT_TRUE(first && first->HasNavMesh());
  EXPECT_EQ(first->navMeshData().get(), kept) << "the same level built its mesh again";
  // A surface that carves gets a copy; the kept build stays uncarved for the next one.
  auto& ns = *scene.GetSystem<engine::NavigationSystem>();
  auto shared = ns.SharedMesh(level.geometry, Coarse());
  ASSERT_EQ(shared.get(), kept);
  auto own = ns.OwnMesh(level.geometry, Coarse());
  ASSERT_TRUE(own);
  EXPECT_NE(own.get(), kept);
  own->SetDynamicVolumes({level.holes.front()});
  EXPECT_TRUE(kept->DynamicVolumes().empty());
}
