/*
 * Checks how a node's PathManager turns a lane count, a two-lane mode and room counts into lanes,
 * and how one of those lanes becomes selected. Tests take a builder from the fixture, set its
 * fields or call its setters, run a build, then read back anchors, active lanes, room containers,
 * events or materials. Lane settings assigned directly show in the lanes after the next build, so
 * those assignments come before the build call. Container removal and the material scan wait for
 * scene time, so tests that depend on them step the scene first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/path/PathCreator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/level/PathManager.h"
#include "tests/game/level/NodeFlowTestSupport.h"

using engine::GameObject;
using engine::PathCreator;
using game::PathManager;
using nodetest::Near;

namespace {

using Count = PathManager::PathCount;
using Mode = PathManager::TwoPathMode;

class LaneBuilder : public nodetest::NodeFlowTest {
 protected:
  // The node template must carry a PathManager, since the component is dereferenced unchecked. The
  // scene owns the node, so the reference is good while the node lives.
  PathManager& Builder(glm::vec3 position = glm::vec3(0.0f)) {
    GameObject& node = MakeNode(game::NodeTemplates::kPathNode, position);
    return *node.GetComponent<PathManager>();
  }

  // A missing lane gives an empty list, so ExpectAnchors reports a size mismatch instead of the
  // test crashing on a null lane.
  static std::vector<glm::vec3> Anchors(const PathCreator* lane) {
    return lane ? lane->path().Anchors() : std::vector<glm::vec3>{};
  }

  // Reads the material from the line renderer found under the lane. The lane must not be null
  // here, unlike in Anchors.
  static glm::vec4 Emission(const PathCreator* lane) {
    auto* line = lane->gameObject().GetComponentInChildren<engine::LineRenderer>(true);
    return line->sharedMaterial()->GetColor("_EmissionColor");
  }
  static bool Glows(const PathCreator* lane) {
    auto* line = lane->gameObject().GetComponentInChildren<engine::LineRenderer>(true);
    return line->sharedMaterial()->EmissionEnabled();
  }
};

// The size assertion guards the indexing below it. It returns from this helper alone, so the
// calling test carries on after a mismatch.
void ExpectAnchors(const std::vector<glm::vec3>& actual, const std::vector<glm::vec3>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Near(actual[i], expected[i])) << "anchor " << i;
}

}  // namespace

TEST_F(LaneBuilder, OneLaneWithOneRoomRunsStraightThroughTheMiddle) {
  PathManager& b = Builder();
  b.SetOnePath();
  // Lanes run from 14 behind the node to 23 ahead of it, and the single room takes the midpoint:
  // (-14 + 23) / 2 = 4.5.
  ExpectAnchors(Anchors(b.GetCenterPath()), {{0, 0, -14}, {0, 0, 4.5f}, {0, 0, 23}});
}

TEST_F(LaneBuilder, SideLanesBulgeAroundTheirRoomsAndFurtherAtTheMiddleOne) {
  PathManager& b = Builder();
  b.numberOfPaths = Count::TwoPaths;
  b.twoPathMode = Mode::LeftAndRight;
  b.SetUseIndividualRoomCounts(true);
  b.SetLeftPathRooms(3);
  b.SetRightPathRooms(3);
  // The lane count and mode above are plain assignments, so this call is what builds the lanes
  // from them.
  b.CreateAndApplyAllPaths();
  // Three rooms cut the length of 37 into four parts of 9.25, which gives z = -4.75, 4.5 and
  // 13.75. The ends sit 0.8 to the side, the rooms 5.5, and the middle room gets 0.5 more.
  ExpectAnchors(Anchors(b.GetLeftPath()),
                {{-0.8f, 0, -14}, {-5.5f, 0, -4.75f}, {-6, 0, 4.5f}, {-5.5f, 0, 13.75f}, {-0.8f, 0, 23}});
  ExpectAnchors(Anchors(b.GetRightPath()),
                {{0.8f, 0, -14}, {5.5f, 0, -4.75f}, {6, 0, 4.5f}, {5.5f, 0, 13.75f}, {0.8f, 0, 23}});
  EXPECT_FALSE(b.HasCenterPath());
}

TEST_F(LaneBuilder, TwoRoomsOnASideLaneGetNoBoost) {
  PathManager& b = Builder();
  // The sign picks the side, negative being left. Entries 0 and 3 are the lane's ends, so 1 and 2
  // are the two rooms.
  const std::vector<glm::vec3> anchors = b.LaneAnchors(-1.0f, 2);
  ASSERT_EQ(anchors.size(), 4u);
  EXPECT_FLOAT_EQ(anchors[1].x, -5.5f);
  EXPECT_FLOAT_EQ(anchors[2].x, -5.5f);
}

// Positions count from 1. The table is not symmetric for every count: six rooms give 2, 3, 4 and
// eight give 3, 4, 5, so a formula centred on the lane would not reproduce it.
TEST(LaneMiddleRooms, FollowTheTableOfRoomCounts) {
  struct Case {
    int n;
    std::vector<int> middle;
  };
  for (const Case& c : std::vector<Case>{{0, {}}, {1, {}}, {2, {}}, {3, {2}}, {4, {2, 3}}, {5, {2, 3, 4}},
                                          {6, {2, 3, 4}}, {7, {2, 3, 4}}, {8, {3, 4, 5}}, {9, {3, 4, 5}}}) {
    std::vector<int> found;
    for (int i = 1; i <= c.n; ++i) {
      if (PathManager::IsMiddleRoom(i, c.n)) found.push_back(i);
    }
    EXPECT_EQ(found, c.middle) << c.n << " rooms";
  }
}

TEST_F(LaneBuilder, UniformCountsApplyUnlessIndividualCountsAreOn) {
  PathManager& b = Builder();
  b.numberOfRooms = 4;
  // This count is stored but has no effect yet: the uniform 4 still decides the first build.
  b.SetCenterPathRooms(2);
  b.SetOnePath();
  EXPECT_EQ(Anchors(b.GetCenterPath()).size(), 6u);  // start + 4 + end
  b.SetUseIndividualRoomCounts(true);
  b.SetOnePath();
  EXPECT_EQ(Anchors(b.GetCenterPath()).size(), 4u);
}

// The one-lane and three-lane cases carry a mode as well, to show that it is ignored there. One
// builder serves all cases, so lanes active in an earlier case must also drop out of the list.
TEST_F(LaneBuilder, LaneCountAndModeDecideTheActiveLanesInCenterLeftRightOrder) {
  struct Case {
    Count count;
    Mode mode;
    std::vector<std::string> active;
  };
  const std::vector<Case> cases{
      {Count::OnePath, Mode::LeftAndRight, {"Center Path"}},
      {Count::TwoPaths, Mode::LeftAndRight, {"Left Path", "Right Path"}},
      {Count::TwoPaths, Mode::CenterAndLeft, {"Center Path", "Left Path"}},
      {Count::TwoPaths, Mode::CenterAndRight, {"Center Path", "Right Path"}},
      {Count::ThreePaths, Mode::CenterAndLeft, {"Center Path", "Left Path", "Right Path"}},
  };
  PathManager& b = Builder();
  for (const Case& c : cases) {
    b.twoPathMode = c.mode;
    b.SetNumberOfPaths(c.count);
    std::vector<std::string> names;
    for (PathCreator* lane : b.GetActivePaths()) names.push_back(lane->gameObject().Name());
    EXPECT_EQ(names, c.active) << static_cast<int>(c.count) << " lanes, mode " << static_cast<int>(c.mode);
    // Indices count active lanes, not fixed roles: index 0 is the left lane under LeftAndRight but
    // the center lane under CenterAndLeft. One past the last active lane gives null.
    for (std::size_t i = 0; i < c.active.size(); ++i) EXPECT_EQ(b.GetPathByIndex(static_cast<int>(i))->gameObject().Name(), c.active[i]);
    EXPECT_EQ(b.GetPathByIndex(static_cast<int>(c.active.size())), nullptr);
    EXPECT_EQ(b.GetPathByIndex(-1), nullptr);
  }
}

TEST_F(LaneBuilder, TheTwoLaneModeReconfiguresOnlyInTwoLaneMode) {
  PathManager& b = Builder();
  b.SetOnePath();
  // With one lane the mode is stored without a rebuild, and SetTwoPaths picks it up below. Once
  // two lanes are in use, changing the mode rebuilds them at once.
  b.SetTwoPathMode(Mode::CenterAndRight);
  EXPECT_FALSE(b.HasRightPath());
  b.SetTwoPaths();
  EXPECT_TRUE(b.HasCenterPath());
  EXPECT_TRUE(b.HasRightPath());
  b.SetTwoPathMode(Mode::LeftAndRight);
  EXPECT_FALSE(b.HasCenterPath());
  EXPECT_TRUE(b.HasLeftPath());
}

TEST_F(LaneBuilder, MissingLanesAreCreatedAsChildrenWithTheirRoleNames) {
  // A plain object brings no lanes from a template, so the builder has to make all three itself.
  GameObject& node = scene.CreateObject("Bare Node");
  auto& b = node.AddComponent<PathManager>();
  b.SetThreePaths();
  ASSERT_NE(b.GetCenterPath(), nullptr);
  EXPECT_EQ(&b.GetLeftPath()->gameObject().transform().Parent()->gameObject(), &node);
  EXPECT_EQ(b.GetRightPath()->gameObject().Name(), "Right Path");
  EXPECT_EQ(b.allPaths.size(), 3u);
}

TEST_F(LaneBuilder, ExtensionCountsAreClampedToZeroToTen) {
  PathManager& b = Builder();
  // The range is enforced by these free functions: 12 becomes 10, -3 becomes 0, and 7 passes
  // unchanged.
  game::PathManagerExtensions::SetCenterPathRooms(b, 12);
  game::PathManagerExtensions::SetLeftPathRooms(b, -3);
  game::PathManagerExtensions::SetRightPathRooms(b, 7);
  game::PathManagerExtensions::SetUseIndividualRoomCounts(b, true);
  EXPECT_EQ(b.centerPathRooms, 10);
  EXPECT_EQ(b.leftPathRooms, 0);
  EXPECT_EQ(b.rightPathRooms, 7);
  EXPECT_TRUE(b.useIndividualRoomCounts);
  b.SetCenterPathRooms(12);  // the builder's own setter does not clamp
  EXPECT_EQ(b.centerPathRooms, 12);
}

TEST_F(LaneBuilder, CorrectedPointsFollowTheFirstActiveLaneButKeepTheNodesSidewaysPosition) {
  PathManager& b = Builder(glm::vec3(3.0f, 0.2f, 50.0f));
  b.twoPathMode = Mode::LeftAndRight;
  b.SetTwoPaths();
  // The first active lane is the left one, whose ends sit 0.8 to the side; the node's own x is kept.
  EXPECT_TRUE(Near(b.StartPoint(), {3.0f, 0.2f, 36.0f}));
  // The z values are 50 - 14 = 36 and 50 + 23 = 73. Taking x from the left lane as well would give
  // 2.2 instead of 3.
  EXPECT_TRUE(Near(b.EndPoint(), {3.0f, 0.2f, 73.0f}));
}

TEST_F(LaneBuilder, WithoutAMarkerTemplateTheCorrectedPointsStayAtTheOrigin) {
  // The node stands away from the origin, so a computed start such as z = 36 could not be mistaken
  // for the untouched zero.
  PathManager& b = Builder(glm::vec3(0.0f, 0.2f, 50.0f));
  b.roomMarkerTemplate = nullptr;
  b.SetOnePath();
  EXPECT_TRUE(Near(b.StartPoint(), glm::vec3(0.0f)));
  EXPECT_TRUE(Near(b.EndPoint(), glm::vec3(0.0f)));
}

TEST_F(LaneBuilder, TheMarkerStepKeepsOneContainerPerActiveLaneAcrossRebuilds) {
  PathManager& b = Builder();
  b.SetThreePaths();
  b.SetThreePaths();
  scene.Step();  // the first build's containers go at the end of the step
  engine::Transform* container = b.transform().Find(PathManager::kRoomContainerName);
  ASSERT_NE(container, nullptr);
  std::vector<std::string> names;
  for (engine::Transform* child : container->Children()) names.push_back(child->gameObject().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Center Rooms", "Left Rooms", "Right Rooms"}));
}

TEST_F(LaneBuilder, TwoNodesKeepTheirOwnRoomContainers) {
  PathManager& a = Builder();
  PathManager& c = Builder(glm::vec3(0.0f, 0.0f, 50.0f));
  a.SetOnePath();
  c.SetOnePath();
  ASSERT_NE(c.transform().Find(PathManager::kRoomContainerName), nullptr);
  // Containers are looked up beneath their own node. Building the second node must neither take
  // over nor empty the first one's container.
  EXPECT_EQ(a.transform().Find(PathManager::kRoomContainerName)->ChildCount(), 1u);
}

TEST_F(LaneBuilder, SelectingALaneRaisesItsIndexThenTheLane) {
  PathManager& b = Builder();
  b.SetThreePaths();
  std::vector<std::string> events;
  auto s1 = b.OnPathSelected.Subscribe([&](int i) { events.push_back("index " + std::to_string(i)); });
  auto s2 = b.OnPathChanged.Subscribe([&](PathCreator* lane) { events.push_back(lane->gameObject().Name()); });
  b.SelectPath(1);
  b.SelectRightPath();
  // Three lanes have indices 0 to 2, so 3 and -1 are out of range: they raise no event and leave
  // the right lane selected.
  b.SelectPath(3);
  b.SelectPath(-1);
  EXPECT_EQ(events, (std::vector<std::string>{"index 1", "Left Path", "index 2", "Right Path"}));
  EXPECT_EQ(b.GetSelectedPathIndex(), 2);
  EXPECT_EQ(b.GetSelectedPath(), b.GetRightPath());
}

TEST_F(LaneBuilder, SelectingAnInactiveNamedLaneDoesNothing) {
  PathManager& b = Builder();
  b.SetOnePath();
  // The left lane exists as a role but is not active, so the index stays at -1, the value for no
  // selection.
  b.SelectLeftPath();
  EXPECT_EQ(b.GetSelectedPathIndex(), -1);
  EXPECT_FALSE(b.HasSelectedPath());
  b.SelectCenterPath();
  EXPECT_EQ(b.GetSelectedPathIndex(), 0);
}

TEST_F(LaneBuilder, OnlyTheSelectedLaneGlowsAndClearingKeepsTheGlow) {
  PathManager& b = Builder();
  b.SetThreePaths();
  scene.RunFor(0.2);  // the materials are scanned on the first frame and after each build
  // The intensity scales all four components, alpha included, and the lane's emission color must
  // equal this product exactly.
  const glm::vec4 glow = b.emissionColor * b.emissionIntensity;

  b.SelectLeftPath();
  EXPECT_EQ(Emission(b.GetLeftPath()), glow);
  EXPECT_TRUE(Glows(b.GetLeftPath()));
  EXPECT_FALSE(Glows(b.GetCenterPath()));

  // Moving the selection resets the previous lane to opaque black and switches its emission off.
  b.SelectRightPath();
  EXPECT_EQ(Emission(b.GetLeftPath()), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_FALSE(Glows(b.GetLeftPath()));
  EXPECT_TRUE(Glows(b.GetRightPath()));

  // Clearing resets the index but does not touch the materials, so the right lane stays lit with
  // nothing selected.
  b.ClearSelection();
  EXPECT_EQ(b.GetSelectedPathIndex(), -1);
  EXPECT_TRUE(Glows(b.GetRightPath()));
  // The lanes' drawn materials are their own: the other lanes' stay dark.
  EXPECT_NE(b.GetCenterPath()->gameObject().GetComponentInChildren<engine::LineRenderer>()->sharedMaterial(),
            b.GetRightPath()->gameObject().GetComponentInChildren<engine::LineRenderer>()->sharedMaterial());
}

TEST_F(LaneBuilder, ALaneWhoseMaterialsWereNeverScannedGetsNoGlow) {
  PathManager& b = Builder();
  b.SetThreePaths();  // the scan is 0.1 s away
  // No frame runs between the build and this call, so the scan has not happened. The selection
  // itself still succeeds.
  b.SelectCenterPath();
  EXPECT_EQ(b.GetSelectedPathIndex(), 0);
  EXPECT_FALSE(Glows(b.GetCenterPath()));
}

TEST_F(LaneBuilder, TheDrawnLaneFollowsThePath) {
  PathManager& b = Builder(glm::vec3(0.0f, 0.2f, 50.0f));
  b.SetOnePath();
  auto* line = b.GetCenterPath()->gameObject().GetComponentInChildren<engine::LineRenderer>();
  // At least two points are needed for the first and last to be different ends of the line.
  ASSERT_GE(line->PositionCount(), 2);
  // The line is drawn 0.02 above the lane, so the node's height of 0.2 becomes 0.22.
  EXPECT_TRUE(Near(line->WorldPosition(0), glm::vec3(0.0f, 0.2f + 0.02f, 36.0f), 1e-3f));
  EXPECT_TRUE(Near(line->WorldPosition(line->PositionCount() - 1), glm::vec3(0.0f, 0.22f, 73.0f), 1e-3f));
}
