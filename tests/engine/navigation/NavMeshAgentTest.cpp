/*
 * Runs walking agents through small simulated scenes: the navtest helpers place ground, decks and
 * agents, the scene is stepped, and the resulting positions are read back. An agent belongs to the
 * surface it stands on, which limits where it can walk and carries it along when it moves. A step
 * lasts 1/60 second, so Run(60) is one second. Warp, Move and SetEnabled show their effect at
 * once, while velocities, moved decks and pushed transforms take effect in the next step.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/math/Math.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/engine/navigation/NavTestWorld.h"

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshSurface;
using engine::Scene;
namespace math = engine::math;

namespace {

// ---------------------------------------------------------------- staying on the surface

struct EdgeCase {
  // Becomes the suffix of the generated test's name, so it has to be unique in the list and made
  // of letters, digits and underscores.
  const char* name;
  glm::vec3 deckPosition;
  // Degrees about +Y.
  float deckYaw;
  glm::vec3 velocity;  // world
};
// GoogleTest finds this overload through the argument's namespace and prints the name in place of
// the struct's raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }


class StaysOnDeckTest : public ::testing::TestWithParam<EdgeCase> {};

// However the deck stands and wherever the velocity points, three seconds of walking leave the
// agent on the deck's walkable top (|x| <= 1, |z| <= 3.5 in the deck's frame).
TEST_P(StaysOnDeckTest, VelocityOffTheEdgeSlidesAlongIt) {
  const EdgeCase& c = GetParam();
  Scene scene;
  auto& deck = navtest::AddDeck(scene, c.deckPosition);
  // The deck is turned before the agent is added, so that LocalToWorld below gives a point on the
  // deck's final pose.
  deck.transform().SetRotation(math::Euler(0, c.deckYaw, 0));
  auto& agent = navtest::AddAgent(scene, deck.LocalToWorld({0.3f, 1, -0.5f}));
  ASSERT_TRUE(agent.isOnNavMesh());
  ASSERT_EQ(agent.Surface(), &deck);
  agent.SetVelocity(c.velocity);
  scene.RunFor(3.0);

  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_EQ(agent.Surface(), &deck);
  // Measuring in the deck's own frame lets the same limits hold for every position and yaw.
  const glm::vec3 local = deck.WorldToLocal(agent.transform().Position());
  EXPECT_LE(std::abs(local.x), 1.05f);
  EXPECT_LE(std::abs(local.z), 3.55f);
  EXPECT_NEAR(local.y, 1.0f, 0.05f);
  // It got as far as the edge, not stuck where it began.
  EXPECT_GT(std::max(std::abs(local.x) - 0.95f, std::abs(local.z) - 3.45f), 0.0f);
}

// A speed of 6 for three seconds is 18 units, far more than the deck is long. In UpwardIgnored
// only the 2 along z counts; its 6 units still cover the 4 from z = -0.5 to the end at 3.5.
INSTANTIATE_TEST_SUITE_P(Navigation, StaysOnDeckTest,
                         ::testing::Values(EdgeCase{"Side", {0, 0, 0}, 0, {6, 0, 0}},
                                           EdgeCase{"OtherSide", {0, 0, 0}, 0, {-6, 0, 0}},
                                           EdgeCase{"FrontEnd", {0, 0, 0}, 0, {0, 0, 6}},
                                           EdgeCase{"Diagonal", {0, 0, 0}, 0, {4, 0, -4}},
                                           EdgeCase{"UpwardIgnored", {0, 0, 0}, 0, {0, 20, 2}},
                                           EdgeCase{"TurnedAndRaised", {30, 5, -12}, 37, {5, 0, 2}},
                                           EdgeCase{"TurnedBackward", {-8, 1, 4}, 180, {0, 0, 6}}),
                         [](const ::testing::TestParamInfo<EdgeCase>& p) { return std::string(p.param.name); });

TEST(NavMeshAgent, WalksByVelocityTimesTime) {
  Scene scene;
  navtest::AddGround(scene);
  auto& agent = navtest::AddAgent(scene, {0, 0, 0});
  agent.SetVelocity({3, 0, -1});
  scene.Run(60);
  navtest::ExpectNear(agent.transform().Position(), {3, 0, -1}, 1e-3f);
  // Steering by velocity doesn't create a path.
  EXPECT_FALSE(agent.hasPath());
}

TEST(NavMeshAgent, PushedTransformStaysOnTheSurface) {
  Scene scene;
  auto& deck = navtest::AddDeck(scene, {0, 0, 0});
  auto& agent = navtest::AddAgent(scene, {0, 1, 0});
  agent.transform().SetPosition({8, 1, 0.5f});  // shoved far off the side
  scene.Step();
  // The agent is brought back to the nearest point of the deck: x is cut from 8 to the edge at 1
  // while z keeps its 0.5.
  navtest::ExpectNear(agent.transform().Position(), {1, 1, 0.5f}, 0.06f);
  EXPECT_EQ(agent.Surface(), &deck);
  // Move is limited by the edge as well, and needs no scene step: 20 units back from z = 0.5 end
  // at -3.5.
  agent.Move({0, 0, -20});
  navtest::ExpectNear(agent.transform().Position(), {1, 1, -3.5f}, 0.06f);
}

// ---------------------------------------------------------------- riding decks

class RidingTest : public ::testing::Test {
 protected:
  // Members are constructed in the order they are declared, so the scene has to come first: the
  // references below are initialized by calls that use it. The agent starts on the ground away
  // from the deck, and the tests warp it aboard.
  Scene scene;
  NavMeshSurface& ground = navtest::AddGround(scene, {40, 40}, {0, 0, 0});
  NavMeshSurface& deck = navtest::AddDeck(scene, {0, 0.5f, 0});  // top at 1.5 above the ground
  NavMeshAgent& agent = navtest::AddAgent(scene, {10, 0, 10});
};

TEST_F(RidingTest, WarpOntoADeckRidesIt) {
  ASSERT_TRUE(agent.Warp({0.5f, 1.5f, 2}));
  EXPECT_EQ(agent.Surface(), &deck);
  for (int i = 1; i <= 30; ++i) {
    deck.transform().SetPosition({0, 0.5f, 0.2f * i});  // the train runs along +Z
    scene.Step();
  }
  // The deck has gone 30 * 0.2 = 6 units, so the rider that boarded at z = 2 is at 8.
  navtest::ExpectNear(agent.transform().Position(), {0.5f, 1.5f, 8}, 1e-3f);
  // Turning the deck about its centre turns the rider with it.
  deck.transform().SetRotation(math::Euler(0, 90, 0));
  scene.Step();
  // Relative to the deck's centre at z = 6 the rider stood at x = 0.5, z = 2. A yaw of 90 takes +Z
  // to +X and +X to -Z, so this offset becomes x = 2, z = -0.5, which gives z = 5.5.
  navtest::ExpectNear(agent.transform().Position(), {2, 1.5f, 5.5f}, 1e-3f);
}

TEST_F(RidingTest, RiderWalksWhileCarried) {
  ASSERT_TRUE(agent.Warp({0, 1.5f, -2}));
  agent.SetVelocity({0.5f, 0, 0});
  for (int i = 1; i <= 60; ++i) {
    deck.transform().SetPosition({0, 0.5f, 0.05f * i});
    scene.Step();
  }
  // Both motions add up: x gains 0.5 by walking for one second, and z goes from -2 to 1 with the
  // deck's 3 units.
  navtest::ExpectNear(agent.transform().Position(), {0.5f, 1.5f, 1}, 1e-3f);
}

TEST_F(RidingTest, WarpedOffTheDeckStaysBehind) {
  ASSERT_TRUE(agent.Warp({0, 1.5f, 0}));
  deck.transform().SetPosition({0, 0.5f, 1});
  scene.Step();
  // The warp has to end the tie to the deck, or the move to z = 6 below would drag the agent
  // along.
  ASSERT_TRUE(agent.Warp({5, 0, 1}));
  EXPECT_EQ(agent.Surface(), &ground);
  deck.transform().SetPosition({0, 0.5f, 6});
  scene.Run(3);
  navtest::ExpectNear(agent.transform().Position(), {5, 0, 1}, 1e-4f);
}

// A wagon that also warps its riders by its own displacement (from their last written
// position) must not carry them twice.
TEST_F(RidingTest, WarpByTheDeckDisplacementDoesNotCarryTwice) {
  ASSERT_TRUE(agent.Warp({0, 1.5f, 0}));
  for (int i = 1; i <= 20; ++i) {
    deck.transform().SetPosition({0, 0.5f, 0.1f * i});
    // The deck has moved but the scene hasn't stepped yet, so the transform still holds the
    // position from the last step. Adding 0.1 puts the agent where the ride would have taken it,
    // and the following step must not add the same 0.1 again. Twenty rounds end at z = 2; carrying
    // twice would give 4.
    agent.Warp(agent.transform().Position() + glm::vec3(0, 0, 0.1f));
    scene.Step();
  }
  navtest::ExpectNear(agent.transform().Position(), {0, 1.5f, 2}, 1e-3f);
}

TEST_F(RidingTest, SwitchedOnAgainStandsOnTheSurfaceUnderIt) {
  ASSERT_TRUE(agent.Warp({0, 1.5f, 0}));
  agent.SetEnabled(false);
  agent.transform().SetPosition({0.3f, 1.6f, 1});  // a scripted jump lands it on the deck
  deck.transform().SetPosition({0, 0.5f, 0});
  // Enabling looks for a surface under the object's current position, not under the one it had
  // when switched off. The height of 1.6 settles on the top at 1.5, and the later deck move of 3
  // takes z from 1 to 4.
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_EQ(agent.Surface(), &deck);
  deck.transform().SetPosition({0, 0.5f, 3});
  scene.Step();
  navtest::ExpectNear(agent.transform().Position(), {0.3f, 1.5f, 4}, 1e-3f);
}

// ---------------------------------------------------------------- off the mesh

TEST(NavMeshAgent, WarpedFarOffIsOffTheMeshAndStill) {
  Scene scene;
  navtest::AddGround(scene);
  auto& agent = navtest::AddAgent(scene, {0, 0, 0});
  ASSERT_TRUE(agent.isOnNavMesh());
  // A failed warp still places the object: the position is compared with a tolerance of 0, and the
  // velocity set afterwards can't move it.
  EXPECT_FALSE(agent.Warp({500, 0, 500}));
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_EQ(agent.Surface(), nullptr);
  navtest::ExpectNear(agent.transform().Position(), {500, 0, 500}, 0);
  agent.SetVelocity({5, 0, 0});
  scene.Run(10);
  navtest::ExpectNear(agent.transform().Position(), {500, 0, 500}, 0);

  EXPECT_TRUE(agent.Warp({1, 0.4f, 1}));  // close enough to snap down
  EXPECT_TRUE(agent.isOnNavMesh());
  navtest::ExpectNear(agent.transform().Position(), {1, 0, 1}, 1e-4f);
}

TEST(NavMeshAgent, SurfaceGoneLeavesAgentOffTheMesh) {
  Scene scene;
  auto& deck = navtest::AddDeck(scene, {0, 0, 0});
  auto& agent = navtest::AddAgent(scene, {0, 1, 0});
  ASSERT_TRUE(agent.isOnNavMesh());
  scene.Destroy(deck.gameObject());
  // The result is read two steps after Destroy, so the test leaves open in which of them the agent
  // notices the loss.
  scene.Step();
  scene.Step();
  EXPECT_FALSE(agent.isOnNavMesh());
}

TEST(NavMeshAgent, CreatedBeforeItsGroundStillStandsOnIt) {
  Scene scene;
  NavMeshAgent* agent = nullptr;
  // At the moment the agent is added there is no ground to stand on, so its placement has to work
  // out by the time Load returns.
  scene.Load([&](Scene& s) {
    agent = &navtest::AddAgent(s, {2, 0, 2});
    navtest::AddGround(s);
  });
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST(NavMeshAgent, SwitchedOffAgentNeitherMovesNorCountsAsOnTheMesh) {
  Scene scene;
  navtest::AddGround(scene);
  auto& agent = navtest::AddAgent(scene, {0, 0, 0});
  agent.SetVelocity({1, 0, 0});
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.isOnNavMesh());
  scene.Run(30);
  navtest::ExpectNear(agent.transform().Position(), {0, 0, 0}, 0);
  // Warping a switched-off agent only places its object; switching it on stands it there.
  EXPECT_FALSE(agent.Warp({4, 0, 0}));
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  navtest::ExpectNear(agent.transform().Position(), {4, 0, 0}, 1e-4f);
  // The velocity given before switching off is gone, so the agent doesn't walk off when it is
  // enabled again.
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
}

// ---------------------------------------------------------------- steering details

TEST(NavMeshAgent, VelocitySetAfterStoppingMovesIt) {
  Scene scene;
  navtest::AddGround(scene);
  auto& agent = navtest::AddAgent(scene, {0, 0, 0});
  agent.SetVelocity({2, 0, 0});
  agent.SetIsStopped(true);
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
  scene.Run(30);
  EXPECT_NEAR(agent.transform().Position().x, 0.0f, 1e-5f);
  // Steering by input sets a velocity on a stopped agent; it moves.
  agent.SetVelocity({2, 0, 0});
  scene.Run(30);
  // Moving doesn't clear the stopped flag: stopping zeroes the velocity once, and a velocity set
  // later still counts. Half a second at speed 2 gives the 1 unit below.
  EXPECT_TRUE(agent.isStopped());
  EXPECT_NEAR(agent.transform().Position().x, 1.0f, 1e-3f);
}

TEST(NavMeshAgent, BaseOffsetRaisesTheObject) {
  Scene scene;
  navtest::AddGround(scene);
  GameObject& go = scene.CreateObject("Tall");
  auto& agent = go.AddComponent<NavMeshAgent>();
  agent.baseOffset = 1.0f;
  // Warp takes a point on the surface. The object is then placed baseOffset above it, while
  // agent.Position() keeps reporting the surface point.
  ASSERT_TRUE(agent.Warp({3, 0, 3}));
  navtest::ExpectNear(go.transform().Position(), {3, 1, 3}, 1e-4f);
  navtest::ExpectNear(agent.Position(), {3, 0, 3}, 1e-4f);
  agent.SetVelocity({1, 0, 0});
  scene.Run(60);
  navtest::ExpectNear(go.transform().Position(), {4, 1, 3}, 1e-3f);
}

TEST(NavMeshAgent, TurnsTowardItsVelocityOnlyWhenAskedTo) {
  Scene scene;
  navtest::AddGround(scene);
  auto& turning = navtest::AddAgent(scene, {0, 0, 0});
  auto& fixed = navtest::AddAgent(scene, {0, 0, 5});
  fixed.updateRotation = false;
  for (NavMeshAgent* a : {&turning, &fixed}) a->SetVelocity({1, 0, 0});
  scene.Run(30);  // 0.5 s at 120 degrees per second: 60 of the 90 degrees
  EXPECT_NEAR(math::Angle(turning.transform().Forward(), {0, 0, 1}), 60.0f, 1.0f);
  scene.Run(30);
  navtest::ExpectNear(turning.transform().Forward(), {1, 0, 0}, 1e-3f);
  navtest::ExpectNear(fixed.transform().Forward(), {0, 0, 1}, 1e-5f);
}

TEST(NavMeshAgent, AreaMaskKeepsItOffOtherAreas) {
  Scene scene;
  constexpr int kMud = 3;
  // The marked volume is 2 wide around x = 5, so the mud begins at x = 4.
  navtest::AddGround(scene, {40, 40}, {0, 0, 0}, engine::NavMeshGeometry().MarkArea({5, 0, 0}, {2, 1, 10}, kMud));
  auto& agent = navtest::AddAgent(scene, {0, 0, 0});
  agent.areaMask = engine::NavMeshAreas::MaskOf(engine::NavMeshAreas::kWalkable);
  // The wader keeps its default mask and crosses the mud, covering 2 * 4 = 8 units, which shows
  // that the mask and not the mesh stops the other agent.
  auto& wader = navtest::AddAgent(scene, {0, 0, 1});
  agent.SetVelocity({2, 0, 0});
  wader.SetVelocity({2, 0, 0});
  scene.RunFor(4.0);
  EXPECT_NEAR(agent.Position().x, 4.0f, 0.3f);  // stopped at the mud
  EXPECT_NEAR(wader.Position().x, 8.0f, 1e-3f);
}

TEST(NavMeshAgent, IgnoresNonFiniteInput) {
  Scene scene;
  navtest::AddGround(scene);
  auto& agent = navtest::AddAgent(scene, {0, 0, 0});
  agent.SetVelocity({1, 0, 0});
  agent.SetVelocity({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  // A velocity with a NaN component is refused as a whole and the previous one stays.
  EXPECT_EQ(agent.velocity(), glm::vec3(1, 0, 0));
  EXPECT_FALSE(agent.Warp({0, std::numeric_limits<float>::infinity(), 0}));
  EXPECT_TRUE(agent.isOnNavMesh());
  scene.Run(60);
  // One unit from the origin shows that the infinite warp changed nothing, unlike a warp to a
  // finite point far off the mesh, which does move the object.
  navtest::ExpectNear(agent.Position(), {1, 0, 0}, 1e-3f);
}

}  // namespace
