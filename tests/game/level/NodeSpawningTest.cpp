/*
 * Checks how a level's node list becomes a row of node objects and how a node's paths or joined
 * room become room markers on its lanes. Tests fill the fixture's level with Fork and Single, then
 * either let a LevelSpawner build the whole row or configure one node alone through
 * ConfiguredNode. Both ways end in a NodeConfigurator, which sets up the lanes, creates the
 * markers and writes positions back into the room data. Spawning configures nodes at once and
 * their first frame does it again, so some results are read before a step and others after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/path/PathCreator.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/LevelNodeReference.h"
#include "game/level/LevelSpawner.h"
#include "game/level/NodeConfigurator.h"
#include "game/level/PathManager.h"
#include "game/level/RoomController.h"
#include "tests/game/level/NodeFlowTestSupport.h"

using engine::GameObject;
using game::LevelData;
using game::LevelNode;
using game::LevelSpawner;
using game::NodeConfigurator;
using game::NodeTemplates;
using game::NodeType;
using game::PathData;
using game::RoomType;
using nodetest::Near;

namespace {

class NodeSpawning : public nodetest::NodeFlowTest {
 protected:
  LevelData level;

  // No levels are registered here, because the spawner and the configurators are handed their data
  // directly.
  void SetUp() override { RegisterAssets(); }

  // Room ids join the path id and the position: path Two0 gives Two0_0, whose room name is "Room
  // Two0_0". Marker names later contain that room name.
  PathData& Path(const std::string& id, int count, RoomType type = RoomType::Combat) {
    PathData& path = level.AddPath(id, "Path " + id);
    for (int i = 0; i < count; ++i) path.rooms.push_back(&rooms.Add(id + "_" + std::to_string(i), type));
    return path;
  }
  // Entry i of roomCounts becomes option i with that many rooms, so {2, 3} gives two paths of two
  // and three rooms. The order matters, since options are assigned to lanes by position.
  LevelNode& Fork(const std::string& name, std::vector<int> roomCounts) {
    LevelNode& node = level.AddNode(name, name, NodeType::PathChoice);
    for (std::size_t i = 0; i < roomCounts.size(); ++i) node.pathOptions.push_back(&Path(name + std::to_string(i), roomCounts[i]));
    return node;
  }
  // A boss node gets a boss room and any other type a repair room. The node and its room share one
  // name.
  LevelNode& Single(const std::string& name, NodeType type) {
    LevelNode& node = level.AddNode(name, name, type);
    node.joinedRoom = &rooms.Add(name, type == NodeType::BossRoom ? RoomType::Boss : RoomType::Repair);
    return node;
  }

  // Adds a new spawner object on each call and does not spawn, so a test can still change
  // templates, parent or start position before SpawnLevel.
  LevelSpawner& Spawner() {
    auto& spawner = scene.CreateObject("LevelSpawner").AddComponent<LevelSpawner>();
    spawner.pathNodeTemplate = &Template(NodeTemplates::kPathNode);
    spawner.joinedRoomNodeTemplate = &Template(NodeTemplates::kJoinedRoomNode);
    spawner.bossRoomNodeTemplate = &Template(NodeTemplates::kBossRoomNode);
    spawner.endLevelNodeTemplate = &Template(NodeTemplates::kEndLevelNode);
    spawner.SetLevelData(&level);
    return spawner;
  }

  static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (GameObject* o : objects) out.push_back(o ? o->Name() : "<none>");
    return out;
  }
  static std::vector<std::string> MarkerNames(const NodeConfigurator& c) {
    std::vector<std::string> out;
    for (const auto& m : c.instantiatedRooms) out.push_back(m ? m->Name() : "<none>");
    return out;
  }
  // Tells which template a node was built from, which its object name does not show. The node
  // needs a "Ground" child with a mesh renderer and a material.
  static std::string GroundMaterial(const GameObject& node) {
    return node.transform().Find("Ground")->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial()->Name();
  }
  // The data has to be set before ConfigureNode, which reads it. The node stands at the origin, so
  // room positions can be compared directly with lane coordinates.
  NodeConfigurator& ConfiguredNode(LevelNode& node, const char* tmpl = NodeTemplates::kPathNode) {
    auto& configurator = *MakeNode(tmpl).GetComponent<NodeConfigurator>();
    configurator.SetNodeData(&node);
    configurator.ConfigureNode();
    return configurator;
  }
};

}  // namespace

TEST_F(NodeSpawning, AChainOfThreeLiesInALineWithTheClosingNodeFurtherOn) {
  Fork("Sidings", {2, 3});
  Single("Junction", NodeType::JoinedRoom);
  Single("Roundhouse", NodeType::BossRoom);
  LevelSpawner& spawner = Spawner();
  spawner.SpawnLevel();

  EXPECT_EQ(Names(spawner.GetSpawnedNodes()),
            (std::vector<std::string>{"00_Sidings_PathChoice", "01_Junction_JoinedRoom", "02_Roundhouse_BossRoom",
                                      "03_Level_Complete_EndLevel"}));
  // Nodes lie 50 apart and 0.2 above the start position. The closing node stands higher, at 0.4,
  // and 70 beyond the last room node.
  const float z[] = {0.0f, 50.0f, 100.0f};
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(spawner.GetNodeByIndex(i)->transform().Position(), {0.0f, 0.2f, z[i]}));
  EXPECT_TRUE(Near(spawner.GetEndLevelNode()->transform().Position(), {0.0f, 0.4f, 170.0f}));
  // The closing node also counts in the index lookup, directly after the level's three nodes.
  EXPECT_EQ(spawner.GetNodeByIndex(3), spawner.GetEndLevelNode());
  EXPECT_EQ(spawner.GetNodeByIndex(4), nullptr);
  EXPECT_EQ(spawner.GetNodeByIndex(-1), nullptr);
  EXPECT_EQ(spawner.GetNodeByName("Junction"), spawner.GetNodeByIndex(1));
  EXPECT_EQ(spawner.GetNodeByName("Nowhere"), nullptr);
  EXPECT_EQ(spawner.totalNodes, 3);
  EXPECT_EQ(spawner.totalNodesWithEnd, 4);
  // The total that includes the closing node follows this switch immediately, without a respawn.
  spawner.SetEndLevelNodeEnabled(false);
  EXPECT_EQ(spawner.totalNodesWithEnd, 3);
  EXPECT_FALSE(spawner.IsEndLevelNodeEnabled());

  // Every node lies under the node parent, which the spawner made.
  GameObject* parent = scene.Find("Level Nodes");
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(&spawner.GetNodeByIndex(2)->transform().Parent()->gameObject(), parent);
}

TEST_F(NodeSpawning, EachNodeCarriesItsReferenceAndTheFourthNodeIsNamedByItsIndex) {
  for (const char* name : {"A", "B", "C"}) Single(name, NodeType::JoinedRoom);
  LevelNode& forest = Fork("Forest", {1});
  Spawner().SpawnLevel();
  // Object names start with the zero-based index in two digits, so the fourth node is 03.
  GameObject* node = scene.Find("03_Forest_PathChoice");
  ASSERT_NE(node, nullptr);
  auto* reference = node->GetComponent<game::LevelNodeReference>();
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->GetNodeData(), &forest);
  EXPECT_EQ(reference->nodeName, "Forest");
  EXPECT_EQ(reference->nodeType, NodeType::PathChoice);
  EXPECT_EQ(node->GetComponent<NodeConfigurator>()->GetNodeData(), &forest);
  // Clearing the data empties the id but leaves the last type in place, so the type alone does not
  // show whether a node is attached.
  reference->SetNodeData(nullptr);
  EXPECT_EQ(reference->nodeId, "");
  EXPECT_EQ(reference->nodeType, NodeType::PathChoice);
}

TEST_F(NodeSpawning, ABossNodeUsesTheJoinedRoomTemplateWhenThereIsNoBossTemplate) {
  Single("Roundhouse", NodeType::BossRoom);
  LevelSpawner& spawner = Spawner();
  spawner.SpawnLevel();
  EXPECT_EQ(GroundMaterial(*spawner.GetNodeByIndex(0)), "BossRoomNodeGround");
  // The boss template is optional, unlike the path, joined-room and closing templates: without it
  // the node takes the joined-room ground.
  spawner.bossRoomNodeTemplate = nullptr;
  spawner.RespawnLevel();
  EXPECT_EQ(GroundMaterial(*spawner.GetNodeByIndex(0)), "JoinedRoomNodeGround");
}

TEST_F(NodeSpawning, NothingIsSpawnedWithoutTheRequiredTemplatesOrNodes) {
  Fork("Sidings", {1});
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, so each case can carry its
    // own change to the spawner.
    void (*breakIt)(LevelSpawner&);
    bool spawns;
  };
  const Case cases[] = {
      {"no path-node template", [](LevelSpawner& s) { s.pathNodeTemplate = nullptr; }, false},
      {"no joined-room template", [](LevelSpawner& s) { s.joinedRoomNodeTemplate = nullptr; }, false},
      {"no closing template", [](LevelSpawner& s) { s.endLevelNodeTemplate = nullptr; }, false},
      {"no closing template and no closing node",
       [](LevelSpawner& s) {
         // The closing template is required just while a closing node is wanted, so switching that
         // node off lets the level spawn.
         s.endLevelNodeTemplate = nullptr;
         s.addEndLevelNode = false;
       },
       true},
      {"no level", [](LevelSpawner& s) { s.levelData = nullptr; }, false},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh spawner, so an earlier change cannot affect a later case.
    LevelSpawner& spawner = Spawner();
    c.breakIt(spawner);
    spawner.SpawnLevel();
    EXPECT_EQ(spawner.GetSpawnedNodes().empty(), !c.spawns) << c.what;
  }
  // A level without nodes spawns nothing at all, not even the closing node.
  LevelData empty;
  LevelSpawner& spawner = Spawner();
  spawner.SetLevelData(&empty);
  spawner.SpawnLevel();
  EXPECT_TRUE(spawner.GetSpawnedNodes().empty());
}

TEST_F(NodeSpawning, EmptyEntriesAreSkippedAndCloseTheGap) {
  // Holes count in the names but not in the placement. The second real node is entry 3, so it is
  // named 03, yet it stands at z = 50 rather than 150. The closing node takes 04, the length of
  // the list with its holes.
  level.nodes.push_back(nullptr);
  Single("Junction", NodeType::JoinedRoom);
  level.nodes.push_back(nullptr);
  Single("Roundhouse", NodeType::BossRoom);
  LevelSpawner& spawner = Spawner();
  spawner.SpawnLevel();
  EXPECT_EQ(Names(spawner.GetSpawnedNodes()), (std::vector<std::string>{"01_Junction_JoinedRoom", "03_Roundhouse_BossRoom",
                                                                         "04_Level_Complete_EndLevel"}));
  EXPECT_TRUE(Near(spawner.GetNodeByIndex(1)->transform().Position(), {0.0f, 0.2f, 50.0f}));
}

TEST_F(NodeSpawning, RespawningReplacesTheNodesAndAGivenParentIsUsed) {
  Fork("Sidings", {1});
  LevelSpawner& spawner = Spawner();
  GameObject& parent = scene.CreateObject("My Nodes");
  spawner.nodeParent = &parent;
  spawner.startPosition = glm::vec3(2.0f, 1.0f, -5.0f);
  spawner.SpawnLevel();
  GameObject* first = spawner.GetNodeByIndex(0);
  spawner.RespawnLevel();
  // The child count below is read after a step so that the replaced nodes are gone. What remains
  // is one path node and the closing node.
  scene.Step();
  EXPECT_EQ(spawner.GetSpawnedNodes().size(), 2u);
  EXPECT_NE(spawner.GetNodeByIndex(0), first);
  EXPECT_EQ(parent.transform().ChildCount(), 2u);
  EXPECT_EQ(scene.Find("Level Nodes"), nullptr);
  // The height is added to the start position: 1.0 + 0.2 = 1.2.
  EXPECT_TRUE(Near(spawner.GetNodeByIndex(0)->transform().Position(), {2.0f, 1.2f, -5.0f}));
}

TEST_F(NodeSpawning, TwoOptionsLieOnTheLeftAndRightLanesAndThreePutTheFirstInTheCenter) {
  NodeConfigurator& two = ConfiguredNode(Fork("Two", {1, 1}));
  EXPECT_EQ(MarkerNames(two), (std::vector<std::string>{"Shared_Start_Room", "Shared_End_Room", "Left_Room_0_Room Two0_0",
                                                        "Right_Room_0_Room Two1_0"}));
  // Side lanes bulge by 5.5 at a lone room, so a limit of 5 separates left from right without
  // relying on the exact curve.
  EXPECT_LT(level.NodeAt(0)->pathOptions[0]->rooms[0]->GetRoomPosition().x, -5.0f);
  EXPECT_GT(level.NodeAt(0)->pathOptions[1]->rooms[0]->GetRoomPosition().x, 5.0f);
  EXPECT_FALSE(two.pathManager->HasCenterPath());

  NodeConfigurator& three = ConfiguredNode(Fork("Three", {1, 2, 1}));
  // With three options the first moves to the center, the second goes left and the third right.
  // The two shared ends come first in the list, ahead of the rooms.
  EXPECT_EQ(MarkerNames(three),
            (std::vector<std::string>{"Shared_Start_Room", "Shared_End_Room", "Center_Room_0_Room Three0_0",
                                      "Left_Room_0_Room Three1_0", "Left_Room_1_Room Three1_1", "Right_Room_0_Room Three2_0"}));
  EXPECT_EQ(three.pathCount, 3);
  // Adds up the rooms of all lanes, 1 + 2 + 1, without the shared start and end markers.
  EXPECT_EQ(three.roomCount, 4);
  EXPECT_EQ(three.pathManager->leftPathRooms, 2);
  EXPECT_TRUE(three.pathManager->useIndividualRoomCounts);
}

TEST_F(NodeSpawning, RoomsSitAtEvenTimesOfTheirLaneAndTheEndsAtTheCorrectedPoints) {
  LevelNode& node = Fork("Four", {4});
  NodeConfigurator& c = ConfiguredNode(node);
  const engine::VertexPath& lane = c.pathManager->GetCenterPath()->vertexPath();
  // Room j of n sits at (j + 1) / (n + 1) of its lane, so four rooms fall on fifths and none lands
  // on an end.
  const float times[] = {0.2f, 0.4f, 0.6f, 0.8f};
  for (int j = 0; j < 4; ++j) {
    EXPECT_TRUE(Near(node.pathOptions[0]->rooms[static_cast<std::size_t>(j)]->GetRoomPosition(),
                     lane.GetPointAtTime(times[j], engine::EndOfPathInstruction::Stop)))
        << "room " << j;
  }
  EXPECT_TRUE(Near(c.instantiatedRooms[0]->transform().Position(), c.pathManager->StartPoint()));
  EXPECT_TRUE(Near(c.instantiatedRooms[1]->transform().Position(), c.pathManager->EndPoint()));
  // The shared ends have a room controller but no room data, so code that walks the markers must
  // accept null there.
  EXPECT_EQ(c.instantiatedRooms[0]->GetComponent<game::RoomController>()->GetRoomData(), nullptr);
}

TEST_F(NodeSpawning, AHoleInAPathGetsNoMarkerButKeepsItsPlace) {
  LevelNode& node = Fork("Holes", {3});
  game::RoomData* last = node.pathOptions[0]->rooms[2];
  // The hole still counts in the spacing: the last room stays at 3/4 of the lane, where closing
  // the gap would put it at 2/3. Its marker also keeps the number 2.
  node.pathOptions[0]->rooms[1] = nullptr;
  NodeConfigurator& c = ConfiguredNode(node);
  EXPECT_EQ(MarkerNames(c), (std::vector<std::string>{"Shared_Start_Room", "Shared_End_Room", "Center_Room_0_Room Holes0_0",
                                                      "Center_Room_2_Room Holes0_2"}));
  EXPECT_TRUE(Near(last->GetRoomPosition(), c.pathManager->GetCenterPath()->vertexPath().GetPointAtTime(0.75f)));
}

TEST_F(NodeSpawning, AForkOfMoreThanThreePathsShowsTheFirstThree) {
  NodeConfigurator& c = ConfiguredNode(Fork("Five", {1, 1, 1, 1, 1}));
  EXPECT_EQ(c.pathManager->GetActivePaths().size(), 3u);
  EXPECT_EQ(c.instantiatedRooms.size(), 5u);  // start, end and three rooms
  // The fourth path gets neither lane nor marker, so its room's position is still zero.
  EXPECT_EQ(level.NodeAt(0)->pathOptions[3]->rooms[0]->GetRoomPosition(), glm::vec3(0.0f));
}

TEST_F(NodeSpawning, ASingleRoomNodeHasOneCenterLaneWithItsRoomHalfWay) {
  LevelNode& node = Single("Junction", NodeType::JoinedRoom);
  NodeConfigurator& c = ConfiguredNode(node, NodeTemplates::kJoinedRoomNode);
  EXPECT_EQ(MarkerNames(c), (std::vector<std::string>{"Shared_Start_Room", "Shared_End_Room", "Center_Room_0_Room Junction"}));
  EXPECT_EQ(c.pathManager->GetActivePaths().size(), 1u);
  // One room sits at half the lane, and (-14 + 23) / 2 = 4.5.
  EXPECT_TRUE(Near(node.joinedRoom->GetRoomPosition(), glm::vec3(0.0f, 0.0f, 4.5f)));
  EXPECT_EQ(c.GetNodeType(), NodeType::JoinedRoom);
  EXPECT_EQ(c.pathCount, 1);
  EXPECT_EQ(c.roomCount, 1);
}

TEST_F(NodeSpawning, NodesWithoutPathsOrRoomsAndTheClosingNodeGetNoMarkers) {
  // These two nodes stand outside the level. One is a fork without options, the other a boss node
  // without a joined room.
  LevelNode bare("bare", "Bare", NodeType::PathChoice);
  EXPECT_TRUE(ConfiguredNode(bare).instantiatedRooms.empty());
  LevelNode roomless("empty", "Empty", NodeType::BossRoom);
  EXPECT_TRUE(ConfiguredNode(roomless).instantiatedRooms.empty());

  Single("Junction", NodeType::JoinedRoom);
  LevelSpawner& spawner = Spawner();
  spawner.SpawnLevel();
  auto* closing = spawner.GetEndLevelNode()->GetComponent<NodeConfigurator>();
  EXPECT_EQ(closing->GetNodeData()->nodeName, "Level_Complete");
  // The closing node's data reports JoinedRoom, although its object name ends in EndLevel. It has
  // no room, hence no markers.
  EXPECT_EQ(closing->GetNodeType(), NodeType::JoinedRoom);
  EXPECT_TRUE(closing->instantiatedRooms.empty());
  // A configurator without data falls back to PathChoice.
  EXPECT_EQ(NodeConfigurator().GetNodeType(), NodeType::PathChoice);
}

TEST_F(NodeSpawning, TheFirstFrameConfiguresAgainAndReplacesTheMarkers) {
  Fork("Sidings", {2, 3});
  LevelSpawner& spawner = Spawner();
  spawner.SpawnLevel();
  auto* c = spawner.GetNodeByIndex(0)->GetComponent<NodeConfigurator>();
  // Entries 0 and 1 are the shared ends, so 2 is the first room marker. The Ref turns false once
  // its object is destroyed, which a raw pointer could not show.
  const engine::Ref<GameObject> firstMarker = c->instantiatedRooms[2];
  scene.Step();
  scene.Step();
  EXPECT_FALSE(firstMarker);
  // Two shared ends plus 2 + 3 rooms make 7. A second pass that added to the list instead of
  // replacing it would leave 14.
  EXPECT_EQ(c->instantiatedRooms.size(), 7u);
  EXPECT_EQ(spawner.GetNodeByIndex(0)->transform().Find("Shared_Start_Room") != nullptr, true);
}
