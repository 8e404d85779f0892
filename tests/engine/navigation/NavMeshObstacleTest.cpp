#include <gtest/gtest.h>

#include "engine/math/Math.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/engine/navigation/NavTestWorld.h"

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::NavMeshSurface;
using engine::Scene;
namespace math = engine::math;

namespace {

// A 2 × 2 crate on the ground at x = 5, in the way of an agent walking along +X from the origin.
class ObstacleTest : public ::testing::Test {
 protected:
  Scene scene;
  NavMeshSurface& ground = navtest::AddGround(scene, {40, 40});
  GameObject& crate = MakeCrate();
  NavMeshObstacle& obstacle = *crate.GetComponent<NavMeshObstacle>();

  GameObject& MakeCrate() {
    GameObject& go = scene.CreateObject("Crate");
    go.transform().SetPosition({5, 0.5f, 0});
    go.AddComponent<NavMeshObstacle>().size = {2, 1, 2};
    return go;
  }

  // How far an agent starting at the origin gets along +X in four seconds at 3 per second.
  float Walk() {
    auto& agent = navtest::AddAgent(scene, {0, 0, 0});
    agent.SetVelocity({3, 0, 0});
    scene.RunFor(4.0);
    const float x = agent.Position().x;
    scene.Destroy(agent.gameObject());
    scene.Step();
    return x;
  }
  bool FreeAt(const glm::vec3& p) { return NavMesh::SamplePosition(p, 0.5f).hit; }
};

TEST_F(ObstacleTest, BlocksWhileOnAndNotOnceOff) {
  obstacle.MarkChanged();  // carving applies to queries made before the next frame too
  EXPECT_FALSE(FreeAt({5, 0, 0}));
  EXPECT_NEAR(Walk(), 3.5f, 0.3f);  // crate face at 4, less the agent radius

  obstacle.SetEnabled(false);
  EXPECT_TRUE(FreeAt({5, 0, 0}));
  EXPECT_NEAR(Walk(), 12.0f, 1e-3f);

  obstacle.SetEnabled(true);
  EXPECT_FALSE(FreeAt({5, 0, 0}));
  crate.SetActive(false);
  EXPECT_TRUE(FreeAt({5, 0, 0}));
  obstacle.carving = false;
  crate.SetActive(true);
  obstacle.MarkChanged();
  EXPECT_TRUE(FreeAt({5, 0, 0}));
}

TEST_F(ObstacleTest, SwitchingRebuildsInPlaceAndOnlyOnChange) {
  scene.Step();
  const engine::NavMeshData* data = ground.navMeshData().get();
  const auto revision = ground.Revision();
  obstacle.SetEnabled(false);
  scene.Step();
  EXPECT_EQ(ground.navMeshData().get(), data);  // the ground's mesh is its own: carved in place
  EXPECT_NE(ground.Revision(), revision);
  const auto settled = ground.Revision();
  scene.Run(5);
  EXPECT_EQ(ground.Revision(), settled);
}

// The crate's bordered footprint spans two of the ground's 12-unit tiles.
TEST_F(ObstacleTest, CarvingRebuildsOnlyTouchedTiles) {
  auto data = engine::NavMeshData::Build(engine::NavMeshGeometry().AddPlane({0, 0, 0}, {40, 40}), {});
  ASSERT_TRUE(data);
  const engine::NavMeshVolume crateVolume{{5, 0.5f, 0}, {2, 1, 2}};
  EXPECT_EQ(data->SetDynamicVolumes({crateVolume}), 2);
  EXPECT_EQ(data->SetDynamicVolumes({crateVolume}), 0);
  EXPECT_EQ(data->SetDynamicVolumes({}), 2);
}

TEST_F(ObstacleTest, MovedObstacleCarvesWhereItIsNow) {
  scene.Step();
  crate.transform().SetPosition({-5, 0.5f, 0});
  scene.Step();
  EXPECT_TRUE(FreeAt({5, 0, 0}));
  EXPECT_FALSE(FreeAt({-5, 0, 0}));
  // Below the move threshold nothing is rebuilt.
  const auto revision = ground.Revision();
  crate.transform().SetPosition({-5.05f, 0.5f, 0});
  scene.Step();
  EXPECT_EQ(ground.Revision(), revision);
}

TEST_F(ObstacleTest, RotatedObstacleCarvesItsTurnedFootprint) {
  crate.transform().SetRotation(math::Euler(0, 45, 0));
  obstacle.size = {6, 1, 0.5f};  // a long plank turned 45 degrees
  obstacle.MarkChanged();
  // Yaw 45 turns the plank's length along (1, 0, -1).
  EXPECT_FALSE(NavMesh::SamplePosition({5 + 1.5f, 0, -1.5f}, 0.2f).hit);  // along the plank
  EXPECT_TRUE(NavMesh::SamplePosition({5 + 1.5f, 0, 1.5f}, 0.2f).hit);    // beside it
}

TEST_F(ObstacleTest, AgentUnderANewObstacleIsPushedOut) {
  obstacle.SetEnabled(false);
  auto& agent = navtest::AddAgent(scene, {5.3f, 0, 0});
  scene.Step();
  obstacle.SetEnabled(true);
  scene.Step();
  EXPECT_TRUE(agent.isOnNavMesh());
  const glm::vec3 p = agent.Position();
  EXPECT_TRUE(std::abs(p.x - 5) >= 1.4f || std::abs(p.z) >= 1.4f) << p.x << ", " << p.z;
}

// Identical decks share a mesh until one is carved: the carving must not show on the others.
TEST(NavMeshObstacle, CarvingOneSharedDeckLeavesTheOthersWhole) {
  Scene scene;
  auto& a = navtest::AddDeck(scene, {0, 0, 0}, "A");
  auto& b = navtest::AddDeck(scene, {0, 0, 20}, "B");
  ASSERT_EQ(a.navMeshData(), b.navMeshData());
  GameObject& crate = scene.CreateObject("Crate", &a.transform());
  crate.transform().SetLocalPosition({0, 1.5f, 0});
  crate.AddComponent<NavMeshObstacle>().size = {3, 1, 1};  // a crate across A's width
  scene.Step();

  EXPECT_NE(a.navMeshData(), b.navMeshData());
  EXPECT_FALSE(a.SamplePosition(a.LocalToWorld({0, 1, 0}), 0.3f).hit);
  EXPECT_TRUE(b.SamplePosition(b.LocalToWorld({0, 1, 0}), 0.3f).hit);

  // A crate riding its deck is carved once: moving the deck rebuilds nothing.
  const auto revision = a.Revision();
  for (int i = 1; i <= 10; ++i) {
    a.transform().SetPositionAndRotation({0, 0, 0.5f * i}, math::Euler(0, 3.0f * i, 0));
    scene.Step();
  }
  EXPECT_EQ(a.Revision(), revision);
  // An agent on A can't walk through it.
  auto& agent = navtest::AddAgent(scene, a.LocalToWorld({0, 1, -2}));
  ASSERT_EQ(agent.Surface(), &a);
  agent.SetVelocity(a.transform().TransformDirection({0, 0, 3}));
  scene.RunFor(2.0);
  EXPECT_LT(a.WorldToLocal(agent.Position()).z, -0.9f);

  // A new deck of the same kind still gets the whole mesh.
  auto& c = navtest::AddDeck(scene, {0, 0, 40}, "C");
  EXPECT_EQ(c.navMeshData(), b.navMeshData());
}

// A crate riding a wagon over the ground carves only its wagon: the ground under the moving
// train is not rebuilt frame after frame.
TEST(NavMeshObstacle, AttachedObstacleCarvesOnlyItsOwnSurface) {
  Scene scene;
  auto& ground = navtest::AddGround(scene, {60, 60});
  auto& deck = navtest::AddDeck(scene, {0, 0.3f, 0});
  GameObject& crate = scene.CreateObject("Crate", &deck.transform());
  crate.transform().SetLocalPosition({0, 1.5f, 0});
  crate.AddComponent<NavMeshObstacle>().size = {3, 1, 1};
  scene.Step();
  const auto groundRevision = ground.Revision();
  for (int i = 1; i <= 10; ++i) {
    deck.transform().SetPosition({0, 0.3f, 0.5f * i});
    scene.Step();
  }
  EXPECT_EQ(ground.Revision(), groundRevision);
  EXPECT_TRUE(ground.SamplePosition({0, 0, 5}, 0.2f).hit);
  EXPECT_FALSE(deck.SamplePosition(deck.LocalToWorld({0, 1, 0}), 0.3f).hit);

  // A free obstacle standing in both carves both.
  GameObject& post = scene.CreateObject("Post");
  post.transform().SetPosition({0, 1, 7});
  post.AddComponent<NavMeshObstacle>().size = {0.5f, 2, 0.5f};
  scene.Step();
  EXPECT_FALSE(ground.SamplePosition({0, 0, 7}, 0.3f).hit);
  EXPECT_FALSE(deck.SamplePosition({0, 1.3f, 7}, 0.3f).hit);
}

}  // namespace
