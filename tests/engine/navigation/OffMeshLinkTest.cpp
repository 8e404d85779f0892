/*
 * Drives an agent towards a link between two decks and checks when it enters, how it waits or
 * crosses, and where it ends up. The fixture builds a fresh scene per test with the agent at A's
 * centre, so a test sets its flags first, then a velocity, then steps the scene. With automatic
 * traversal off, the agent stays on the link until it is completed, steered away, switched off or
 * loses the link; with it on, the agent crosses by itself. Surface() tells the outcome: deck A,
 * deck B, or null in the air.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/OffMeshLink.h"
#include "tests/engine/navigation/NavTestWorld.h"

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshAreas;
using engine::NavMeshSurface;
using engine::OffMeshLink;
using engine::Scene;

namespace {

// Two wagons in a row along +Z with a gap between them: deck A walkable to z = 3.5, deck B
// from z = 6.5. A link on A jumps from A's front end (z = 3.4) to B's back end (z = 6.6).
class LinkTest : public ::testing::Test {
 protected:
  // Members are initialized in declaration order and each depends on earlier ones: the decks need
  // the scene, landing needs b, and MakeLink() uses both a and landing. Reordering them would use
  // references before they are bound.
  Scene scene;
  NavMeshSurface& a = navtest::AddDeck(scene, {0, 0, 0}, "A");
  NavMeshSurface& b = navtest::AddDeck(scene, {0, 0, 10}, "B");
  GameObject& landing = scene.CreateObject("Landing", &b.transform());
  OffMeshLink& link = MakeLink();
  NavMeshAgent& agent = navtest::AddAgent(scene, {0, 1, 0});

  OffMeshLink& MakeLink() {
    // Local to deck B, whose origin is at z = 10, so the landing is at world z = 10 - 3.4 = 6.6
    // and moves with B.
    landing.transform().SetLocalPosition({0, 1, -3.4f});
    GameObject& go = scene.CreateObject("Link", &a.transform());
    auto& l = go.AddComponent<OffMeshLink>();
    // Local to the link object, which sits at A's origin: world (0, 1, 3.4). Both ends lie 0.1
    // inside their deck's walkable border, so an agent can walk right up to them.
    l.startPoint = {0, 1, 3.4f};
    l.endTransform = &landing;
    return l;
  }

  // Steps until the agent is on a link (or gives up after `seconds`).
  bool RunUntilOnLink(double seconds = 5.0) {
    // Counts 60 steps to the second, so the default gives up after 300. The link is tested before
    // each step, so the scene stops on the very step that enters it.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !agent.isOnOffMeshLink(); ++i) scene.Step();
    return agent.isOnOffMeshLink();
  }
};

TEST_F(LinkTest, EntersAtTheStartAndWaitsForCompletion) {
  agent.autoTraverseOffMeshLink = false;
  agent.SetVelocity({0, 0, 2});
  ASSERT_TRUE(RunUntilOnLink());
  const engine::OffMeshLinkData data = agent.currentOffMeshLinkData();
  EXPECT_TRUE(data.valid);
  EXPECT_FALSE(data.reversed);
  EXPECT_EQ(data.offMeshLink.Get(), &link);
  navtest::ExpectNear(data.startPos, {0, 1, 3.4f}, 1e-4f);
  navtest::ExpectNear(data.endPos, {0, 1, 6.6f}, 1e-4f);

  const glm::vec3 waiting = agent.transform().Position();
  // The agent may enter a little short of the start point, here by less than 0.55 (3.4 - 2.85),
  // and it waits where it entered rather than snapping to the start.
  EXPECT_GT(waiting.z, 2.85f);
  scene.RunFor(2.0);
  EXPECT_TRUE(agent.isOnOffMeshLink());
  navtest::ExpectNear(agent.transform().Position(), waiting, 1e-4f);

  // Completing takes effect at once: no step runs before the surface, position and link data are
  // checked.
  agent.CompleteOffMeshLink();
  EXPECT_FALSE(agent.isOnOffMeshLink());
  EXPECT_EQ(agent.Surface(), &b);
  navtest::ExpectNear(agent.transform().Position(), {0, 1, 6.6f}, 0.05f);
  EXPECT_FALSE(agent.currentOffMeshLinkData().valid);
}

TEST_F(LinkTest, AutoTraverseCrossesAndLandsOnTheFarDeck) {
  agent.speed = 4.0f;
  agent.SetVelocity({0, 0, 2});
  ASSERT_TRUE(RunUntilOnLink());
  // The crossing must carry on without a steering velocity. Stopping here also keeps the agent
  // from walking on after it lands, which would spoil the final position check.
  agent.SetVelocity({0, 0, 0});
  // The link is 3.2 long, about 0.8 s at speed 4, so 0.4 s falls near the middle and a further 1.0
  // s is well past the landing.
  scene.RunFor(0.4);
  EXPECT_TRUE(agent.isOnOffMeshLink());
  EXPECT_EQ(agent.Surface(), nullptr);  // in the air
  const float midway = agent.transform().Position().z;
  EXPECT_GT(midway, 3.5f);
  EXPECT_LT(midway, 6.5f);
  scene.RunFor(1.0);
  EXPECT_FALSE(agent.isOnOffMeshLink());
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_EQ(agent.Surface(), &b);
  navtest::ExpectNear(agent.transform().Position(), {0, 1, 6.6f}, 0.05f);
}

// One way of being near or heading for the link without entering it. The name labels the test and
// its failure output.
struct NoEntryCase {
  const char* name;
  glm::vec3 start;
  glm::vec3 velocity;
  bool activated;
  int areaMask;
};
// Found by GoogleTest through argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const NoEntryCase& c, std::ostream* os) { *os << c.name; }


// LinkTest already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class NoEntryTest : public LinkTest, public ::testing::WithParamInterface<NoEntryCase> {};

TEST_P(NoEntryTest, AgentDoesNotEnter) {
  const NoEntryCase& c = GetParam();
  link.activated = c.activated;
  agent.areaMask = c.areaMask;
  // A mistaken entry would then leave the agent waiting on the link, where the check after two
  // seconds sees it, instead of crossing and getting off again.
  agent.autoTraverseOffMeshLink = false;
  ASSERT_TRUE(agent.Warp(c.start));
  agent.SetVelocity(c.velocity);
  scene.RunFor(2.0);
  EXPECT_FALSE(agent.isOnOffMeshLink());
  EXPECT_EQ(agent.Surface(), &a);
}

// Every area bit except jump. MakeLink() sets no area, so the case using this mask relies on a new
// link being in the jump area.
const int kNoJump = ~NavMeshAreas::MaskOf(NavMeshAreas::kJump);

// The first three cases start within 0.3 of the link's start, so it is their heading, or lack of
// one, that keeps them off. The last two walk straight at it, 4 units' worth in two seconds from z
// = 0, and are held back by the flag or the mask. A mask of -1 has all bits set.
INSTANTIATE_TEST_SUITE_P(
    Navigation, NoEntryTest,
    ::testing::Values(NoEntryCase{"Sideways", {0.2f, 1, 3.2f}, {1, 0, 0}, true, -1},
                      NoEntryCase{"AwayFromIt", {0, 1, 3.2f}, {0, 0, -1}, true, -1},
                      NoEntryCase{"StandingStill", {0, 1, 3.2f}, {0, 0, 0}, true, -1},
                      NoEntryCase{"Deactivated", {0, 1, 0}, {0, 0, 2}, false, -1},
                      NoEntryCase{"AreaNotInMask", {0, 1, 0}, {0, 0, 2}, true, kNoJump}),
    [](const ::testing::TestParamInfo<NoEntryCase>& p) { return std::string(p.param.name); });

// Relies on links being bidirectional by default. The reported start is the end where the agent
// got on, so start and end swap when reversed is set.
TEST_F(LinkTest, BidirectionalLinkIsEnteredFromItsEnd) {
  agent.autoTraverseOffMeshLink = false;
  ASSERT_TRUE(agent.Warp({0, 1, 9}));
  agent.SetVelocity({0, 0, -2});
  ASSERT_TRUE(RunUntilOnLink());
  const engine::OffMeshLinkData data = agent.currentOffMeshLinkData();
  EXPECT_TRUE(data.reversed);
  navtest::ExpectNear(data.startPos, {0, 1, 6.6f}, 1e-4f);
  navtest::ExpectNear(data.endPos, {0, 1, 3.4f}, 1e-4f);
  agent.CompleteOffMeshLink();
  EXPECT_EQ(agent.Surface(), &a);
  navtest::ExpectNear(agent.transform().Position(), {0, 1, 3.4f}, 0.05f);
}

TEST_F(LinkTest, OneWayLinkIsNotEnteredFromItsEnd) {
  link.biDirectional = false;
  ASSERT_TRUE(agent.Warp({0, 1, 9}));
  agent.SetVelocity({0, 0, -2});
  scene.RunFor(3.0);
  EXPECT_FALSE(agent.isOnOffMeshLink());
  EXPECT_EQ(agent.Surface(), &b);
  // The agent walks past the link's end at 6.6 and stops at B's border at 6.5; the tolerance is
  // tight enough to tell the two apart.
  EXPECT_NEAR(agent.Position().z, 6.5f, 0.06f);
}

TEST_F(LinkTest, LinkAndWaitingAgentMoveWithTheirDeck) {
  agent.autoTraverseOffMeshLink = false;
  agent.SetVelocity({0, 0, 2});
  ASSERT_TRUE(RunUntilOnLink());
  const glm::vec3 waiting = agent.transform().Position();
  // Both decks move by 5, so the link's ends become 5 + 3.4 = 8.4 and 15 - 3.4 = 11.6. The waiting
  // agent is carried along by the same 5.
  a.transform().SetPosition({0, 0, 5});
  b.transform().SetPosition({0, 0, 15});
  scene.Step();
  navtest::ExpectNear(agent.currentOffMeshLinkData().startPos, {0, 1, 8.4f}, 1e-4f);
  navtest::ExpectNear(agent.currentOffMeshLinkData().endPos, {0, 1, 11.6f}, 1e-4f);
  navtest::ExpectNear(agent.transform().Position(), waiting + glm::vec3(0, 0, 5), 1e-4f);
  agent.CompleteOffMeshLink();
  EXPECT_EQ(agent.Surface(), &b);
  navtest::ExpectNear(agent.transform().Position(), {0, 1, 11.6f}, 0.05f);
}

TEST_F(LinkTest, SteeringAwayBacksOutOfAWaitingLink) {
  agent.autoTraverseOffMeshLink = false;
  agent.SetVelocity({0, 0, 2});
  ASSERT_TRUE(RunUntilOnLink());
  const float z = agent.Position().z;
  agent.SetVelocity({0, 0, -2});
  scene.RunFor(0.5);
  EXPECT_FALSE(agent.isOnOffMeshLink());
  // Half a second at 2 per second is 1.0, so backing out costs no noticeable time.
  EXPECT_NEAR(agent.Position().z, z - 1.0f, 0.05f);
}

// A scripted jump: the mover drives the object along the link itself; the agent leaves the
// object alone, and completing the link lands it at the far end.
TEST_F(LinkTest, ScriptedCrossingIsLeftToTheScript) {
  agent.autoTraverseOffMeshLink = false;
  agent.SetVelocity({0, 0, 2});
  ASSERT_TRUE(RunUntilOnLink());
  for (int i = 1; i <= 10; ++i) {
    // Runs from z = 3.7 to 6.4 at one unit above the decks. The last position is still short of
    // the landing, so the final check shows that completing the link places the agent.
    agent.transform().SetPosition({0, 2, 3.4f + 0.3f * i});
    scene.Step();
    navtest::ExpectNear(agent.transform().Position(), {0, 2, 3.4f + 0.3f * i}, 1e-5f);
  }
  agent.CompleteOffMeshLink();
  EXPECT_EQ(agent.Surface(), &b);
  navtest::ExpectNear(agent.transform().Position(), {0, 1, 6.6f}, 0.05f);
}

// The other scripted way: the agent is switched off for the jump and on again after it.
TEST_F(LinkTest, SwitchingOffDropsTheLink) {
  agent.autoTraverseOffMeshLink = false;
  agent.SetVelocity({0, 0, 2});
  ASSERT_TRUE(RunUntilOnLink());
  agent.SetEnabled(false);
  EXPECT_FALSE(agent.isOnOffMeshLink());
  // Moved while the agent is off, so that switching it on finds deck B beneath it rather than the
  // deck it left.
  agent.transform().SetPosition({0, 1, 6.6f});
  agent.SetEnabled(true);
  agent.CompleteOffMeshLink();  // nothing left to complete
  EXPECT_EQ(agent.Surface(), &b);
  navtest::ExpectNear(agent.transform().Position(), {0, 1, 6.6f}, 0.05f);
}

// Traversal is left at its default, which crosses. The link goes right after entry, while the
// agent is still near A; later in the jump it could be out of reach of either deck.
TEST_F(LinkTest, LinkDestroyedUnderACrossingAgentDropsItWhereItIs) {
  agent.SetVelocity({0, 0, 2});
  ASSERT_TRUE(RunUntilOnLink());
  scene.Destroy(link.gameObject());
  scene.Run(2);
  EXPECT_FALSE(agent.isOnOffMeshLink());
  EXPECT_TRUE(agent.isOnNavMesh());  // close enough to deck A's end to stand on it
  EXPECT_EQ(agent.Surface(), &a);
}

}  // namespace
