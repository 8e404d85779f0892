/*
 * Checks how the character crosses a gap over a navigation link: when a jump starts, which path it
 * follows, how long it takes and where it ends. The link mover raises an event at the start and
 * end of each traversal, and the fixture records the unscaled time of both. Tests push the stick,
 * step the scene until the number of recorded events reaches a count, then compare times and
 * positions. Since the lists can hold earlier jumps, a test either clears them or asks for a
 * higher count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/LinkZone.h"
#include "tests/game/player/PlayerTestWorld.h"

using game::OffMeshLinkMoveMethod;
using playertest::ExpectNear;

namespace {

// Two grounds with a gap: the near one walkable up to z = 0, the far one from z = 10; a link
// from (0, 0, 0) to (0, 0, 10) across it and a link zone around each end. The character stands
// at the start; pushed toward the gap it stays at the edge.
class Links : public playertest::PlayerWorld {
 protected:
  engine::NavMeshSurface* ground = nullptr;
  engine::OffMeshLink* link = nullptr;
  // Unscaled times, so pauses measured between an end and the next start are real time whatever
  // the time scale is.
  std::vector<double> starts, ends;
  std::vector<OffMeshLinkMoveMethod> methods;

  void SetUp() override {
    // The plate spans z = -20 to 0.5 (centre -9.75, half length 10.25), half a unit past the
    // walkable limit at z = 0. The far plate begins at 9.5 for the same reason, so both link ends
    // lie on walkable ground.
    ground = &AddGround({20, 20.5f}, {0, 0, -9.75f});
    AddGround({20, 20.5f}, {0, 0, 19.75f});
    engine::GameObject& linkObject = scene.CreateObject("Link");
    link = &linkObject.AddComponent<engine::OffMeshLink>();
    link->startPoint = {0, 0, 0};
    link->endPoint = {0, 0, 10};
    AddZone({0, 0, 0});
    AddZone({0, 0, 10});
    SpawnPlayer({0, 0, -0.2f});
    starts.clear();
    startSubscription = mover->OnLinkStart.Subscribe([this](OffMeshLinkMoveMethod m) {
      starts.push_back(scene.time().unscaledTime);
      methods.push_back(m);
    });
    endSubscription = mover->OnLinkEnd.Subscribe([this](OffMeshLinkMoveMethod) { ends.push_back(scene.time().unscaledTime); });
    scene.Run(2);  // the character settles and finds itself in the start's zone
  }

  // Reads the link member, so the link has to be created before the first zone. The box is a
  // trigger: it notices the character without blocking it, and reaches 1.5 units from its centre.
  game::LinkZone& AddZone(glm::vec3 at) {
    engine::GameObject& go = scene.CreateObject("LinkZone");
    go.transform().SetPosition(at);
    auto& box = go.AddComponent<engine::BoxCollider>(glm::vec3(3, 3, 3));
    box.SetTrigger(true);
    auto& zone = go.AddComponent<game::LinkZone>();
    zone.zoneLinks = {link};
    return zone;
  }

  // Steps until a traversal has started (or `seconds` have passed).
  bool RunUntilJump(double seconds, std::size_t count = 1) {
    // The count is the total in the list, not the number of new jumps: for a second jump pass 2,
    // or clear the list first. Seconds are turned into frames at 60 per second, so 0.5 means at
    // most 30 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60) && starts.size() < count; ++i) scene.Step();
    return starts.size() >= count;
  }
  // Counts landings in the same way as RunUntilJump counts starts, and stops at the first frame
  // that reaches the total.
  bool RunUntilLanded(double seconds, std::size_t count = 1) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && ends.size() < count; ++i) scene.Step();
    return ends.size() >= count;
  }

  engine::Subscription startSubscription;
  engine::Subscription endSubscription;
};

TEST_F(Links, TheZoneHandsItsLinksToTheCharacter) {
  EXPECT_TRUE(mover->isInLinkZone);
  ASSERT_EQ(mover->currentZoneLinks.size(), 1u);
  EXPECT_EQ(mover->currentZoneLinks[0].Get(), link);
  EXPECT_FALSE(agent->autoTraverseOffMeshLink);
  // The agent never steps onto a link by itself.
  EXPECT_EQ(agent->areaMask & engine::NavMeshAreas::MaskOf(link->area), 0);
  // Walking out of the zone takes them away again.
  Stick(1.0f, 0.0f);
  scene.RunFor(1.0);
  EXPECT_FALSE(mover->isInLinkZone);
  EXPECT_TRUE(mover->currentZoneLinks.empty());
}

TEST_F(Links, OnlyAStickWithinTheFacingThresholdOfTheLinkStartsAJump) {
  struct Case {
    float degrees;
    bool jumps;
  };
  // The cases lie on both sides of the threshold: 40 degrees still jumps and 50 does not, and
  // pointing straight away from the link never counts.
  for (const Case c : {Case{0, true}, Case{40, true}, Case{50, false}, Case{180, false}}) {
    controller->TeleportTo({0, 0, -0.2f});
    scene.Run(2);
    // Just the starts are cleared here. The landings pile up over the cases, which is why the wait
    // below asks for one more than the current number.
    starts.clear();
    const float r = c.degrees * engine::math::kDeg2Rad;
    // The angle is measured from the link's direction, +Z, toward +X, so 0 degrees gives the stick
    // (0, 1).
    Stick(std::sin(r), std::cos(r));
    EXPECT_EQ(RunUntilJump(0.3), c.jumps) << c.degrees << "°";
    Stick(0.0f, 0.0f);
    if (c.jumps) {
      ASSERT_TRUE(RunUntilLanded(5.0, ends.size() + 1));
      scene.RunFor(0.6);  // past the pause before the next jump
    }
  }
}

TEST_F(Links, AParabolaOfLengthTenAtSpeedFiveLastsTwoSecondsAndPeaksEightHigh) {
  Stick(0.0f, 1.0f);
  ASSERT_TRUE(RunUntilJump(0.5));
  // Releasing the stick does not break off a traversal that has begun.
  Stick(0.0f, 0.0f);
  EXPECT_EQ(methods.front(), OffMeshLinkMoveMethod::Parabola);
  EXPECT_TRUE(controller->IsJumping());
  // The agent is switched off during the flight, so it does not hold the body to the ground, and
  // has to be back on after landing.
  EXPECT_FALSE(agent->enabled());

  const glm::vec3 from = Position();
  float peak = 0.0f;
  double peakTime = 0.0;
  // The time limit of three seconds, one more than the expected flight, ends the loop if no
  // landing comes, and the assertion after it then fails.
  while (ends.empty() && scene.time().unscaledTime < starts.front() + 3.0) {
    scene.Step();
    const glm::vec3 p = Position();
    // Progress is taken from z, because the character starts a little before the link. The lift is
    // the height above the straight line from the take-off point to the far end, not the height
    // above zero.
    const float t = engine::math::Clamp01((p.z - from.z) / (10.0f - from.z));
    const float lift = p.y - engine::math::Lerp(from.y, 0.0f, t);
    if (lift > peak) {
      peak = lift;
      peakTime = scene.time().unscaledTime - starts.front();
    }
  }
  ASSERT_EQ(ends.size(), 1u);
  // 10 units at a speed of 5 take 2 seconds, and a symmetric arc peaks halfway, after 1 second.
  EXPECT_NEAR(ends.front() - starts.front(), 2.0, 0.05);
  EXPECT_NEAR(peak, 8.0f, 0.05f);
  EXPECT_NEAR(peakTime, 1.0, 0.05);
  ExpectNear(Position(), {0, 0, 10}, 0.05f);
  EXPECT_FALSE(controller->IsJumping());
  EXPECT_TRUE(agent->enabled());
  EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(Links, ANewJumpWaitsHalfASecondOfRealTimeAfterLanding) {
  Stick(0.0f, 1.0f);
  ASSERT_TRUE(RunUntilLanded(5.0));
  // Pushing back toward the link at once: the agent waits at the link's end meanwhile.
  Stick(0.0f, -1.0f);
  // The first jump is still in the list, so the second one is reached at a count of 2.
  ASSERT_TRUE(RunUntilJump(2.0, 2));
  const double pause = starts[1] - ends[0];
  EXPECT_GE(pause, 0.5 - 1e-6);
  // The upper bound leaves about three frames of 60 per second for the jump to start once the
  // pause is over.
  EXPECT_LT(pause, 0.55);
  Stick(0.0f, 0.0f);
  ASSERT_TRUE(RunUntilLanded(5.0, 2));
  ExpectNear(Position(), {0, 0, 0}, 0.05f);  // back the other way
}

TEST_F(Links, TheWaitIsInRealTime) {
  Stick(0.0f, 1.0f);
  ASSERT_TRUE(RunUntilLanded(5.0));
  // At a quarter of the speed, a pause in scaled time would last 0.5 / 0.25 = 2 real seconds, far
  // beyond the bound of 0.55 below.
  scene.time().timeScale = 0.25f;
  Stick(0.0f, -1.0f);
  ASSERT_TRUE(RunUntilJump(2.0, 2));
  EXPECT_LT(starts[1] - ends[0], 0.55);
}

TEST_F(Links, AChoiceMadeDuringTheWaitLapsesWhenTheStickTurnsAway) {
  Stick(0.0f, 1.0f);
  ASSERT_TRUE(RunUntilLanded(5.0));
  Stick(0.0f, -1.0f);
  // 0.2 seconds are well inside the half-second pause, so the link is already chosen but no second
  // start has been recorded.
  scene.RunFor(0.2);
  EXPECT_TRUE(mover->_isOnOffMeshLink);  // chosen, waiting for the pause to end
  Stick(1.0f, 0.0f);                     // walks off sideways instead
  // Longer than the rest of the pause, so a choice that was still held would have led to a second
  // jump by now.
  scene.RunFor(1.0);
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_FALSE(mover->_isOnOffMeshLink);
  EXPECT_GT(Position().x, 2.0f);
}

TEST_F(Links, TheLinksAreaPicksItsMethod) {
  mover->traversalConfigurations = {{OffMeshLinkMoveMethod::NormalSpeed, 5},
                                    {OffMeshLinkMoveMethod::Teleport, engine::NavMeshAreas::kJump}};
  // The link's area was never set by the fixture, and it is expected to match the second entry.
  // The lookup goes by area and not by position in the list.
  EXPECT_EQ(mover->MethodFor(link), OffMeshLinkMoveMethod::Teleport);
  EXPECT_EQ(mover->MethodFor(nullptr), OffMeshLinkMoveMethod::Parabola);  // area 0: the default
  Stick(0.0f, 1.0f);
  ASSERT_TRUE(RunUntilLanded(0.5));
  EXPECT_EQ(methods.front(), OffMeshLinkMoveMethod::Teleport);
  // A teleport starts and ends at the same moment, so the two times are equal.
  EXPECT_NEAR(ends.front() - starts.front(), 0.0, 1e-9);
  ExpectNear(Position(), {0, 0, 10}, 0.05f);
}

TEST_F(Links, NormalSpeedAndCurveGoToTheLinkEndAtTheAgentsSpeed) {
  for (OffMeshLinkMoveMethod method : {OffMeshLinkMoveMethod::NormalSpeed, OffMeshLinkMoveMethod::Curve}) {
    controller->TeleportTo({0, 0, -0.2f});
    // Lets the half-second pause after the previous pass's landing run out. Both lists are cleared
    // afterwards, so a count of 1 is enough in each pass.
    scene.RunFor(0.6);
    starts.clear();
    ends.clear();
    mover->DefaultMoveMethod = method;
    // The curve gives the height over the course of the traversal: 0 at both ends and 3 in the
    // middle, which is the highest point checked for Curve below.
    mover->Curve = engine::AnimationCurve({{0, 0}, {0.5f, 3, 0, 0}, {1, 0}});
    Stick(0.0f, 1.0f);
    ASSERT_TRUE(RunUntilJump(0.5));
    Stick(0.0f, 0.0f);
    // Measured after the start, from where the character really is, since NormalSpeed walks just
    // this distance.
    const float distance = engine::math::Distance(Position(), {0, 0, 10});
    float highest = 0.0f;
    while (ends.empty()) {
      scene.Step();
      highest = std::max(highest, Position().y);
    }
    // NormalSpeed walks the way left at the agent's speed; Curve takes the link's length at it.
    const double expected = method == OffMeshLinkMoveMethod::NormalSpeed ? distance / 5.0 : 10.0 / 5.0;
    EXPECT_NEAR(ends.front() - starts.front(), expected, 0.04) << static_cast<int>(method);
    EXPECT_NEAR(highest, method == OffMeshLinkMoveMethod::Curve ? 3.0f : 0.0f, 0.05f);
    ExpectNear(Position(), {0, 0, 10}, 0.06f);
  }
}

TEST_F(Links, AManualTraversalHopsTwoUnitsHighInHalfASecond) {
  // Takes the zone's links away, so the mover has none to choose from and the hop comes from the
  // call below alone.
  mover->ClearActiveLinkZone();
  engine::SequenceHandle hop = mover->StartSequence(mover->TraverseLinkManually(link));
  EXPECT_TRUE(controller->IsJumping());
  float highest = 0.0f;
  int frames = 0;
  // The limit of 120 frames keeps a sequence that never finishes from hanging the test.
  while (hop.Running() && frames < 120) {
    scene.Step();
    highest = std::max(highest, Position().y);
    ++frames;
  }
  // Half a second at 60 frames per second is 30 frames, with one frame of leeway for the step in
  // which the sequence ends.
  EXPECT_NEAR(frames, 30, 1);
  EXPECT_NEAR(highest, 2.0f, 0.02f);
  EXPECT_FALSE(controller->IsJumping());
  ExpectNear(Position(), {0, 0, 10}, 0.05f);
  EXPECT_TRUE(agent->enabled());
}

}  // namespace
