/*
 * Checks how navigation surfaces turn geometry and settings into meshes, and what is left when
 * that fails. Bad input has to give an error text and no mesh, while good input is built into
 * tiles that agents can cross. Surfaces built from equal geometry share one mesh object unless
 * told not to. The last test covers the table of area names, whose indices the geometry refers to.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>

#include "engine/navigation/NavMeshAreas.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/engine/navigation/NavTestWorld.h"

using engine::NavMeshAreas;
using engine::NavMeshBuildSettings;
using engine::NavMeshGeometry;
using engine::NavMeshSurface;
using engine::Scene;

namespace {

struct BadBuild {
  const char* name;
  NavMeshGeometry geometry;
  NavMeshBuildSettings settings;
  const char* message;  // part of the error
};
// Lets GoogleTest print the case's name in failure messages.
void PrintTo(const BadBuild& c, std::ostream* os) { *os << c.name; }


// Starts from the default settings and lets the callback alter them, so a case shows just the
// value it spoils. The parameter is a plain function pointer, so the lambdas passed in can't
// capture anything.
NavMeshBuildSettings With(void (*change)(NavMeshBuildSettings&)) {
  NavMeshBuildSettings s;
  change(s);
  return s;
}

// A valid plane: cases that use it unchanged can fail only through their settings.
const NavMeshGeometry kPlane = NavMeshGeometry().AddPlane({0, 0, 0}, {10, 10});
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class BadBuildTest : public ::testing::TestWithParam<BadBuild> {};

TEST_P(BadBuildTest, FailsWithAReasonAndNoMesh) {
  const BadBuild& c = GetParam();
  Scene scene;
  auto& surface = scene.CreateObject("Wagon").AddComponent<NavMeshSurface>();
  surface.geometry = c.geometry;
  surface.settings = c.settings;
  EXPECT_FALSE(surface.BuildNavMesh());
  EXPECT_FALSE(surface.HasNavMesh());
  EXPECT_NE(surface.BuildError().find(c.message), std::string::npos) << surface.BuildError();
  // rfind with position 0 tests for a prefix: the error has to begin with the name of the object
  // that holds the surface.
  EXPECT_EQ(surface.BuildError().rfind("Wagon: ", 0), 0u) << surface.BuildError();
  // Queries and agents on a scene whose only surface failed simply find nothing.
  EXPECT_FALSE(surface.SamplePosition({0, 0, 0}, 5.0f).hit);
  auto& agent = navtest::AddAgent(scene, {0, 0, 0});
  scene.Step();
  EXPECT_FALSE(agent.isOnNavMesh());
}

INSTANTIATE_TEST_SUITE_P(
    Navigation, BadBuildTest,
    ::testing::Values(
        BadBuild{"NoShapes", NavMeshGeometry(), {}, "no shapes"},
        BadBuild{"ZeroSize", NavMeshGeometry().AddBox({0, 0, 0}, {0, 1, 1}), {}, "size must be positive"},
        BadBuild{"NaNCenter", NavMeshGeometry().AddPlane({kNaN, 0, 0}, {4, 4}), {}, "finite"},
        BadBuild{"AreaOutOfRange", NavMeshGeometry().AddPlane({0, 0, 0}, {4, 4}, {1, 0, 0, 0}, 16), {}, "area 16"},
        BadBuild{"BadVolume", NavMeshGeometry(kPlane).Carve({0, 0, 0}, {1, -1, 1}), {}, "volume 0"},
        BadBuild{"ZeroCell", kPlane, With([](NavMeshBuildSettings& s) { s.cellSize = 0; }), "cellSize"},
        BadBuild{"LowHeight", kPlane, With([](NavMeshBuildSettings& s) { s.agentHeight = 0.2f; }), "three"},
        BadBuild{"Slope90", kPlane, With([](NavMeshBuildSettings& s) { s.agentMaxSlope = 90; }), "agentMaxSlope"},
        BadBuild{"TinyTiles", kPlane, With([](NavMeshBuildSettings& s) { s.tileSize = 4; }), "tileSize"},
        BadBuild{"TooLarge", NavMeshGeometry().AddPlane({0, 0, 0}, {1e6f, 1e6f}), {}, "too large"}),
    [](const ::testing::TestParamInfo<BadBuild>& p) { return std::string(p.param.name); });

TEST(NavMeshBuild, SurfaceGivenGeometryBuildsWhenItWakes) {
  Scene scene;
  auto& ground = navtest::AddGround(scene, {60, 60});
  ASSERT_TRUE(ground.HasNavMesh()) << ground.BuildError();
  // 60 units at 0.25 per cell in tiles of 48 cells: 5 × 5 tiles.
  EXPECT_EQ(ground.navMeshData()->TileCount(), 25);
  EXPECT_GT(ground.navMeshData()->PolygonCount(), 0);
}

// An agent walking across a mesh of many tiles must pass every tile border.
TEST(NavMeshBuild, AgentCrossesTileBorders) {
  Scene scene;
  navtest::AddGround(scene, {60, 60});
  auto& agent = navtest::AddAgent(scene, {-25, 0, 3});
  ASSERT_TRUE(agent.isOnNavMesh());
  agent.SetVelocity({5, 0, 0});
  scene.RunFor(12.0);
  // At speed 5 for 12 seconds the agent could go 60 units, from -25 to 35, so it is the edge at x
  // = 30 that stops it.
  EXPECT_NEAR(agent.Position().x, 29.5f, 0.1f);  // the far edge, less the agent radius
  // An unchanged z shows that the tile borders don't deflect the agent sideways.
  EXPECT_NEAR(agent.Position().z, 3.0f, 1e-3f);
}

TEST(NavMeshBuild, IdenticalSurfacesShareOneMesh) {
  Scene scene;
  auto& a = navtest::AddDeck(scene, {0, 0, 0});
  // The position differs but the geometry is the same, so both decks can use one mesh.
  auto& b = navtest::AddDeck(scene, {0, 0, 10});
  auto& other = scene.CreateObject("Long").AddComponent<NavMeshSurface>(NavMeshGeometry().AddBox({0, 0.5f, 0}, {3, 1, 12}));
  auto& solo = scene.CreateObject("Solo").AddComponent<NavMeshSurface>();
  solo.geometry = navtest::DeckGeometry();
  // Has to be set before the build. Here the geometry is assigned after the component was created,
  // so BuildNavMesh is called by hand.
  solo.shareIdenticalMeshes = false;
  ASSERT_TRUE(solo.BuildNavMesh());

  EXPECT_EQ(a.navMeshData(), b.navMeshData());
  EXPECT_NE(a.navMeshData(), other.navMeshData());
  EXPECT_NE(a.navMeshData(), solo.navMeshData());

  // A mesh built once can also be handed out explicitly.
  auto& c = scene.CreateObject("Explicit").AddComponent<NavMeshSurface>(a.navMeshData());
  EXPECT_EQ(c.navMeshData(), a.navMeshData());
  // SamplePosition takes a world position, so the point on the deck's top is converted first.
  EXPECT_TRUE(c.SamplePosition(c.LocalToWorld({0, 1, 0}), 0.1f).hit);
}

TEST(NavMeshAreas, NamesByIndex) {
  NavMeshAreas areas;
  EXPECT_EQ(areas.GetAreaFromName("Walkable"), 0);
  EXPECT_EQ(areas.GetAreaFromName("Not Walkable"), 1);
  EXPECT_EQ(areas.GetAreaFromName("Jump"), 2);
  // An unknown name gives -1, which can't be mistaken for an area, since 0 is Walkable.
  EXPECT_EQ(areas.GetAreaFromName("Deck"), -1);

  std::string error;
  EXPECT_TRUE(areas.SetAreaName(5, "Deck", &error));
  EXPECT_EQ(areas.GetAreaFromName("Deck"), 5);
  EXPECT_EQ(areas.AreaName(5), "Deck");

  EXPECT_FALSE(areas.SetAreaName(16, "Roof", &error));
  EXPECT_NE(error.find("outside"), std::string::npos);
  // Names have to be unique so that a lookup by name has one answer; the error tells which area
  // holds the name already.
  EXPECT_FALSE(areas.SetAreaName(6, "Deck", &error));
  EXPECT_NE(error.find("already names area 5"), std::string::npos);
  EXPECT_FALSE(areas.SetAreaName(6, "", &error));
  // Reading an index out of range gives an empty name and not an error.
  EXPECT_EQ(areas.AreaName(-3), "");
}

}  // namespace
