/*
 * Feeds hand-written JSON to the readers of node-flow levels and settings, and checks both the
 * objects they build and the exact text of the issues they record. The fixture loads a small room
 * catalogue first, then each of its tests reads a level derived from one known-good level, so a
 * recorded issue can be traced to the edit that caused it. Further tests load a whole folder of
 * level files, read settings alone, and load the shipped content. A refused setting is expected to
 * leave its default in place, and reading to carry on after an issue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "game/level/LevelData.h"
#include "game/level/NodeFlowContent.h"
#include "game/rooms/RoomCatalog.h"
#include "game/rooms/RoomDefinition.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameContent.h"
#include "tests/game/GameTestSupport.h"

using game::LevelData;
using game::NodeFlowContent;
using game::NodeType;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Flattens the recorded issues to text, in their stored order. Callers compare the whole list, so
// an extra, missing or reordered issue fails a test just as a wrong wording does.
std::vector<std::string> Issues(const engine::content::ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& issue : d.Issues()) out.push_back(issue.ToString());
  return out;
}

// A few rooms to name: fights, repairs, a lucky room and a boss.
class NodeLevelContent : public ::testing::Test {
 protected:
  // Collects the issues of the rooms and of the levels alike. SetUp asserts that it is still
  // without errors, so what a test finds here later comes from its own level.
  engine::content::ContentDiagnostics diagnostics;
  game::RoomDefinition definition;
  // Levels point at the rooms held here instead of owning copies, so the catalogue has to outlive
  // the levels read against it.
  game::RoomCatalog catalog;

  void SetUp() override {
    json identities = json::array();
    // One identity for each room type the enum knows, so a new type needs no change here. The
    // type's own name doubles as its display name.
    for (std::string_view type : game::EnumTraits<game::RoomType>::names)
      identities.push_back({{"roomType", type}, {"roomName", type}, {"roomIcon", "icon"}});
    // One wave of a single enemy, shared by the Combat and Boss rooms. The Repair and Lucky rooms
    // load without waves.
    auto wave = json::array({{{"enemies", json::array({{{"enemyVariant", "Zombie_Basic"}, {"count", 1}}})}}});
    // There are more rooms than the valid level uses: "fight3" and "fix2" stay free, so a case can
    // add paths without also causing a "room already used" issue.
    const json rooms = {{"RoomIdentities", identities},
                        {"Rooms", json::array({{{"roomId", "fight"}, {"roomType", "Combat"}, {"waves", wave}},
                                               {{"roomId", "fight2"}, {"roomType", "Combat"}, {"waves", wave}},
                                               {{"roomId", "fight3"}, {"roomType", "Combat"}, {"waves", wave}},
                                               {{"roomId", "fix"}, {"roomType", "Repair"}},
                                               {{"roomId", "fix2"}, {"roomType", "Repair"}},
                                               {{"roomId", "luck"}, {"roomType", "Lucky"}},
                                               {{"roomId", "boss"}, {"roomType", "Boss"}, {"waves", wave}}})}};
    const auto doc = engine::content::ContentDocument::Parse(rooms.dump(), "content/rooms.json", diagnostics);
    catalog.Load(doc.Root(), definition, {});
    ASSERT_TRUE(diagnostics.Ok()) << diagnostics.Report();
  }

  // Returns a new value on each call, so a test may edit its copy freely. The fork takes "fight",
  // "fix" and "fight2", the join takes "luck" and the end takes "boss": no room appears twice.
  static json ValidLevel() {
    return {
        {"levelType", "Level1"},
        {"levelId", "test"},
        {"levelName", "Test Line"},
        {"nodes",
         json::array({{{"nodeId", "fork"},
                       {"nodeName", "Fork"},
                       {"nodeType", "PathChoice"},
                       {"pathOptions", json::array({{{"pathId", "a"}, {"pathName", "A"}, {"rooms", {"fight", "fix"}}},
                                                    {{"pathId", "b"}, {"pathName", "B"}, {"rooms", {"fight2"}}}})}},
                      {{"nodeId", "join"}, {"nodeName", "Join"}, {"nodeType", "JoinedRoom"}, {"joinedRoom", "luck"}},
                      {{"nodeId", "end"}, {"nodeName", "End"}, {"nodeType", "BossRoom"}, {"joinedRoom", "boss"}}})}};
  }

  // Goes through text, as a real file would. The name given to Parse becomes the prefix of each
  // issue, and the issues land in the fixture's diagnostics. The parsed document ends with this
  // call while the level lives on in the caller.
  std::unique_ptr<LevelData> Read(const json& level) {
    const auto doc =
        engine::content::ContentDocument::Parse(level.dump(), "content/levels/node_test.json", diagnostics);
    return NodeFlowContent::ReadLevel(doc.Root(), &catalog);
  }
};

}  // namespace

TEST_F(NodeLevelContent, AValidLevelResolvesItsRoomsFromTheCatalogue) {
  std::unique_ptr<LevelData> level = Read(ValidLevel());
  ASSERT_TRUE(diagnostics.Ok()) << diagnostics.Report();
  // Has to stop the test on a wrong count, since the nodes are dereferenced by index below.
  ASSERT_EQ(level->NodeCount(), 3);
  const game::LevelNode& fork = *level->NodeAt(0);
  ASSERT_EQ(fork.pathOptions.size(), 2u);
  EXPECT_EQ(fork.pathOptions[0]->pathName, "A");
  // Compares addresses, not ids: the path must hold the catalogue's own rooms, in the order in
  // which the JSON names them.
  EXPECT_EQ(fork.pathOptions[0]->rooms,
            (std::vector<game::RoomData*>{catalog.FindRoom("fight"), catalog.FindRoom("fix")}));
  EXPECT_TRUE(fork.pathOptions[1]->ValidatePath());
  // The JSON gives no difficulty for the path, so this is the default.
  EXPECT_EQ(fork.pathOptions[1]->pathDifficulty, 1.0f);
  EXPECT_EQ(level->NodeAt(1)->joinedRoom, catalog.FindRoom("luck"));
  EXPECT_EQ(level->NodeAt(2)->nodeType, NodeType::BossRoom);
  EXPECT_EQ(level->levelName, "Test Line");
}

TEST_F(NodeLevelContent, EveryProblemOfALevelIsReportedAtItsField) {
  // The edit makes its change on a valid level, the issues are the complete list expected from it,
  // and the first field labels a failure.
  struct Case {
    const char* what;
    std::function<void(json&)> edit;
    std::vector<std::string> issues;
  };
  // Must match the name that Read gives to Parse, or every case fails on its prefix.
  const std::string f = "content/levels/node_test.json: ";
  const std::vector<Case> cases{
      {"unknown level type",
       [](json& l) { l["levelType"] = "Level9"; },
       {f + "levelType: unknown value \"Level9\" (expected one of Level1, Level2)"}},
      {"no nodes", [](json& l) { l["nodes"] = json::array(); }, {f + "nodes: a level needs at least one node"}},
      {"an empty entry", [](json& l) { l["nodes"][1] = nullptr; }, {f + "nodes[1]: a node is needed here"}},
      {"unknown node type",
       [](json& l) { l["nodes"][1]["nodeType"] = "Shop"; },
       {f + "nodes[1].nodeType: unknown value \"Shop\" (expected one of PathChoice, JoinedRoom, BossRoom)"}},
      {"a misspelt field",
       [](json& l) { l["nodes"][1]["joinRoom"] = "luck"; },
       {f + "nodes[1].joinRoom: unknown field (not read)"}},
      {"a fork without paths",
       [](json& l) { l["nodes"][0]["pathOptions"] = json::array(); },
       {f + "nodes[0].pathOptions: a PathChoice node needs one to three paths"}},
      {"a fourth path",
       [](json& l) {
         // The valid fork has two paths, so these become indexes 2 and 3. Only index 3 is
         // reported, which shows that a third path is still accepted. Both use spare rooms to keep
         // the duplicate check quiet.
         auto& o = l["nodes"][0]["pathOptions"];
         o.push_back({{"pathId", "c"}, {"pathName", "C"}, {"rooms", {"fight3"}}});
         o.push_back({{"pathId", "d"}, {"pathName", "D"}, {"rooms", {"fix2"}}});
       },
       {f + "nodes[0].pathOptions[3]: a fork has three lanes: a fourth path could never be taken"}},
      {"a fork with a room of its own",
       [](json& l) { l["nodes"][0]["joinedRoom"] = "luck"; },
       {f + "nodes[0].joinedRoom: a PathChoice node has no joined room (its rooms are on its paths)"}},
      {"a path without rooms",
       [](json& l) { l["nodes"][0]["pathOptions"][1]["rooms"] = json::array(); },
       {f + "nodes[0].pathOptions[1].rooms: a path needs at least one room"}},
      {"an unknown room",
       [](json& l) { l["nodes"][0]["pathOptions"][1]["rooms"][0] = "nowhere"; },
       {f + "nodes[0].pathOptions[1].rooms[0]: no room \"nowhere\" in content/rooms.json"}},
      {"a room used twice",
       [](json& l) { l["nodes"][0]["pathOptions"][1]["rooms"][0] = "fight"; },
       {f + "nodes[0].pathOptions[1].rooms[0]: room \"fight\" is already used at nodes[0].pathOptions[0].rooms[0] (a "
            "room appears once per level: it has one marker position and one saved state)"}},
      {"a path without a name",
       [](json& l) { l["nodes"][0]["pathOptions"][0]["pathName"] = ""; },
       {f +
        "nodes[0].pathOptions[0].pathName: must not be empty (the level's progress names the chosen path with it)"}},
      {"two paths with one id",
       [](json& l) { l["nodes"][0]["pathOptions"][1]["pathId"] = "a"; },
       {f + "nodes[0].pathOptions[1].pathId: path id \"a\" is already used at nodes[0].pathOptions[0].pathId"}},
      {"two nodes with one id",
       [](json& l) { l["nodes"][2]["nodeId"] = "fork"; },
       {f + "nodes[2].nodeId: node id \"fork\" is already used at nodes[0].nodeId"}},
      {"a node without a name",
       [](json& l) { l["nodes"][1].erase("nodeName"); },
       {f + "nodes[1].nodeName: missing (expected a string)"}},
      {"a joined node without its room",
       [](json& l) { l["nodes"][1].erase("joinedRoom"); },
       {f + "nodes[1].joinedRoom: a JoinedRoom node needs its room"}},
      {"a joined node with paths",
       [](json& l) {
         // "fix" is already taken by the fork's first path, yet only the misplaced paths are
         // reported: rooms listed under a JoinedRoom node are not counted as used.
         l["nodes"][1]["pathOptions"] = json::array({{{"pathId", "x"}, {"pathName", "X"}, {"rooms", {"fix"}}}});
       },
       {f + "nodes[1].pathOptions: a JoinedRoom node offers no paths (it is one room)"}},
  };
  for (const Case& c : cases) {
    // Without this the issues of earlier cases would pile up and the exact comparison would fail
    // from the second case on.
    diagnostics.Clear();
    json level = ValidLevel();
    c.edit(level);
    // The level itself is dropped at once, as only the issues matter here.
    Read(level);
    EXPECT_EQ(Issues(diagnostics), c.issues) << c.what;
  }
  // A boss node needs a Boss room.
  diagnostics.Clear();
  json level = ValidLevel();
  // Takes "fix" off the fork's first path. Otherwise the boss node's use of it below would break
  // the once-per-level rule too, and the wrong room type would not be the only thing wrong.
  level["nodes"][0]["pathOptions"][0]["rooms"] = {"fight"};
  level["nodes"][2]["joinedRoom"] = "fix";
  Read(level);
  EXPECT_EQ(Issues(diagnostics),
            (std::vector<std::string>{
                f + "nodes[2].joinedRoom: the room of a BossRoom node must be a Boss room (\"fix\" is Repair)"}));
}

TEST_F(NodeLevelContent, WithoutACatalogueNothingIsResolvedAndNothingMoreIsReported) {
  const auto doc =
      engine::content::ContentDocument::Parse(ValidLevel().dump(), "content/levels/node_test.json", diagnostics);
  // A null catalogue is allowed and turns room lookup off. The structure is still read, so the
  // node and its path exist below.
  std::unique_ptr<LevelData> level = NodeFlowContent::ReadLevel(doc.Root(), nullptr);
  EXPECT_TRUE(diagnostics.Ok()) << diagnostics.Report();
  // The path names two rooms in the JSON, but unresolved names are left out and not stored as null
  // entries.
  EXPECT_TRUE(level->NodeAt(0)->pathOptions[0]->rooms.empty());
}

// Walks one path through three states: no rooms is invalid, one room is valid, and a null entry
// after that good room makes the whole path invalid again.
TEST(PathData, IsValidWithRoomsAndNoHoles) {
  game::PathData path;
  EXPECT_FALSE(path.ValidatePath());
  game::RoomData room;
  path.rooms = {&room};
  EXPECT_TRUE(path.ValidatePath());
  path.rooms.push_back(nullptr);
  EXPECT_FALSE(path.ValidatePath());
}

TEST(NodeFlowFiles, TheListNamesEveryLevelTypeOnceAndEachFileIsRead) {
  gametest::TempFolder temp;
  fs::create_directories(temp.path() / "levels");
  // The stream is a temporary that closes at the end of the statement, so each file is complete on
  // disk before Load opens it.
  auto write = [&](const char* name, const json& j) { std::ofstream(temp.path() / "levels" / name) << j.dump(2); };
  // Leaves out levelId and levelName, and no issue is expected for either. Room "r" exists
  // nowhere, which goes unreported because Load gets no catalogue.
  const json level = {
      {"levelType", "Level1"},
      {"nodes",
       json::array({{{"nodeId", "n"},
                     {"nodeName", "N"},
                     {"nodeType", "PathChoice"},
                     {"pathOptions", json::array({{{"pathId", "p"}, {"pathName", "P"}, {"rooms", {"r"}}}})}}})}};
  write("node_a.json", level);
  // The same level under a second name causes two issues at once: Level1 is taken twice, and
  // Level2 is left without a level.
  write("node_b.json", level);
  // Mixes a missing file with three bad settings: a speed of zero, a text where a number belongs,
  // and an unknown field. One bad entry must not hide the others.
  write("node_flow.json",
        {{"levels", {"node_a.json", "node_b.json", "node_missing.json"}},
         {"settings", {{"travel", {{"moveSpeed", 0}}}, {"spawner", {{"nodeSpacing", "far"}}}, {"colour", 1}}}});

  engine::content::ContentDiagnostics d;
  NodeFlowContent content;
  std::vector<std::unique_ptr<LevelData>> levels;
  EXPECT_FALSE(content.Load(temp.path(), d, nullptr, levels));
  // A false result does not mean an empty list. The second Level1 is reported but kept, and only
  // the file that cannot be opened adds nothing.
  EXPECT_EQ(levels.size(), 2u);
  EXPECT_EQ(content.settings.travel.moveSpeed, 5.0f);  // bad values keep the default
  EXPECT_EQ(content.settings.spawner.nodeSpacing, 50.0f);
  // The order counts too: settings first, then the level files as listed, and last the level type
  // that no file supplied, which is known only once the whole list has been read.
  EXPECT_EQ(
      Issues(d),
      (std::vector<std::string>{
          "content/levels/node_flow.json: settings.colour: unknown field (not read)",
          "content/levels/node_flow.json: settings.spawner.nodeSpacing: expected a number, found a string",
          "content/levels/node_flow.json: settings.travel.moveSpeed: must be greater than 0 (is 0)",
          "content/levels/node_b.json: levelType: level type \"Level1\" is already the type of "
          "content/levels/node_a.json (only the first is played)",
          "content/levels/node_missing.json: cannot open the file (named at content/levels/node_flow.json: levels[2])",
          "content/levels/node_flow.json: levels: no level of type \"Level2\" (the level manager would find none)",
      }));
}

TEST(NodeFlowFiles, LanesThatRunBackwardsAreRefused) {
  engine::content::ContentDiagnostics d;
  // Each point is well formed on its own. The fault lies in the pair, as the end at z -10 is
  // behind the start at z 10.
  const auto doc = engine::content::ContentDocument::Parse(
      json({{"lanes", {{"startPoint", {0, 0, 10}}, {"endPoint", {0, 0, -10}}}}}).dump(),
      "content/levels/node_flow.json", d);
  game::NodeFlowSettings settings;
  settings.Load(doc.Root());
  EXPECT_EQ(Issues(d),
            (std::vector<std::string>{"content/levels/node_flow.json: lanes.endPoint: the end point must lie "
                                      "ahead of the start point (greater z)"}));
  // The refused end point gives way to the default at z 23 and does not stay at -10.
  EXPECT_EQ(settings.lanes.endPoint, glm::vec3(0.0f, 0.0f, 23.0f));
}

TEST(NodeFlowFiles, TheRoomsSpawnPointsAndTheTrainsFootprintAreCheckedAtTheirFields) {
  struct Case {
    json rooms;
    std::string issue;
  };
  // Ends in "rooms." because each case's JSON is placed under that key before it is parsed.
  const std::string f = "content/levels/node_flow.json: rooms.";
  // Covers an empty list, a point with two of its three coordinates, and a footprint with one
  // negative side. Each must give exactly one issue.
  for (const Case& c :
       {Case{{{"enemySpawnPoints", json::array()}}, f + "enemySpawnPoints: at least one spawn point is needed"},
        Case{{{"enemySpawnPoints", {{1, 2}}}}, f + "enemySpawnPoints[0]: expected [x, y, z]"},
        Case{{{"trainFootprint", {-1, 9}}}, f + "trainFootprint: neither side may be negative"}}) {
    // Fresh diagnostics and settings on each pass keep one case's issue or values out of the next.
    engine::content::ContentDiagnostics d;
    const auto doc =
        engine::content::ContentDocument::Parse(json({{"rooms", c.rooms}}).dump(), "content/levels/node_flow.json", d);
    game::NodeFlowSettings settings;
    settings.Load(doc.Root());
    EXPECT_EQ(Issues(d), std::vector<std::string>{c.issue}) << c.rooms.dump();
    // A bad value keeps the defaults: enemies still enter somewhere, the ground still clears.
    EXPECT_EQ(settings.rooms.enemySpawnPoints.size(), game::NodeFlowSettings{}.rooms.enemySpawnPoints.size());
    // Compared with newly made settings and not with written-out numbers, so tuning the defaults
    // does not break this test.
    EXPECT_EQ(settings.rooms.trainFootprint, game::NodeFlowSettings{}.rooms.trainFootprint);
  }
}

TEST(NodeFlowFiles, TheShippedLevelsAreTwoChainsOfForksJoinedRoomsAndABoss) {
  engine::content::ContentDiagnostics d;
  game::GameContent content;
  // Loads all the game's content and not just the levels, so a fault in another content file fails
  // here as well, with the report printed.
  ASSERT_TRUE(content.Load(game::DefaultContentDir(), d)) << d.Report();
  ASSERT_EQ(content.levels.size(), 2u);
  for (const auto& level : content.levels) {
    // Adds the level's name to failures inside the loop, which would otherwise not tell the two
    // levels apart.
    SCOPED_TRACE(level->levelName);
    int forks = 0;
    int joined = 0;
    for (const auto& node : level->nodes) {
      ASSERT_NE(node, nullptr);
      // A comparison adds 0 or 1, so this counts the forks without a branch.
      forks += node->nodeType == NodeType::PathChoice;
      joined += node->nodeType == NodeType::JoinedRoom;
      for (const game::PathData* path : node->pathOptions) EXPECT_TRUE(path->ValidatePath()) << path->pathId;
    }
    // Lower bounds only: a shipped level may grow without a change here, as long as it keeps its
    // boss at the end.
    EXPECT_GE(forks, 2);
    EXPECT_GE(joined, 1);
    EXPECT_EQ(level->nodes.back()->nodeType, NodeType::BossRoom);
    EXPECT_EQ(level->nodes.back()->joinedRoom->roomType, game::RoomType::Boss);
  }
  // The order of the loaded list is part of the check: Level1 comes first, then Level2.
  EXPECT_EQ(content.levels[0]->levelType, game::eLevel::Level1);
  EXPECT_EQ(content.levels[1]->levelType, game::eLevel::Level2);
  for (const char* name :
       {"PathNode", "JoinedRoomNode", "BossRoomNode", "EndLevelNode", "RoomMarker", "StartEndMarker"}) {
    EXPECT_NE(content.templates.FindTemplate(name), nullptr) << name;
    // Finding a template is not enough, since a name can also be registered with a mere
    // placeholder.
    EXPECT_FALSE(content.templates.IsPlaceholder(name)) << name;
  }
}
