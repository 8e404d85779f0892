/*
 * Turns the level list and the level files it names into LevelData objects, reporting each problem
 * at the field that caused it and reading on, so one run can gather many faults. Load reads the
 * settings and then passes each file's root to ReadLevel, which gives its nodes to ReadNode, and
 * that gives a fork's options to ReadPath. The room and id trackers are made once per level and
 * handed down, so a repeat is found across all nodes of that level. A level with faults is still
 * delivered; only Load's result tells whether the content was sound. RegisterTemplates works from
 * the settings Load has stored, so it belongs after it.
 */
#include "game/level/NodeFlowContent.h"

#include <map>
#include <set>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/Field.h"
#include "game/core/ContentEnums.h"
#include "game/enemies/KnownFields.h"
#include "game/level/LevelData.h"
#include "game/level/NodeTemplates.h"
#include "game/rooms/RoomCatalog.h"
#include "game/rooms/RoomData.h"

namespace game {

namespace {

using engine::content::ContentDiagnostics;
using engine::content::ContentDocument;
using engine::content::Field;

constexpr std::size_t kMaxPaths = 3;  // a fork has three lanes

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A required, non-empty text.
std::string RequiredName(const Field& f, const char* key, const char* why) {
  const Field v = f[key];
  const std::string s = v.String();
  // Only a real string is tested for emptiness, so a value of another type does not also get the
  // complaint about being empty.
  if (v.IsString()) v.Require(!s.empty(), std::string("must not be empty (") + why + ")");
  return s;
}

// Reads the level's rooms by id; every id must name a room of the catalogue and may be used only
// once per level.
class RoomResolver {
 public:
  // The catalogue is borrowed and may be null; Resolve then yields no rooms and records no uses.
  explicit RoomResolver(const RoomCatalog* catalogue) : catalogue_(catalogue) {}

  RoomData* Resolve(const Field& f) {
    const std::string id = f.String();
    if (!f.IsString()) return nullptr;
    if (!catalogue_) return nullptr;  // nothing to resolve against (already reported for rooms.json)
    RoomData* room = catalogue_->FindRoom(id);
    if (!room) {
      f.Error("no room " + Quoted(id) + " in content/rooms.json");
      return nullptr;
    }
    // emplace leaves an existing entry alone, so a second and a third use of a room both point to
    // the first place. The first use keeps the room and the later ones get null. Unknown ids have
    // returned by now and never enter the map.
    auto [it, inserted] = uses_.emplace(id, f.Path());
    if (!inserted) {
      f.Error("room " + Quoted(id) + " is already used at " + it->second +
              " (a room appears once per level: it has one marker position and one saved state)");
      return nullptr;
    }
    return room;
  }

 private:
  const RoomCatalog* catalogue_;
  std::map<std::string, std::string> uses_;  // id -> where it is used
};

// Remembers where each id was first seen. A repeat is reported but nothing is dropped: the caller
// keeps the node or path. Nodes and paths have separate sets, so a node and a path may share an
// id.
class IdSet {
 public:
  explicit IdSet(const char* what) : what_(what) {}
  void Check(const Field& f, const std::string& id) {
    // Two blank ids would otherwise be reported as repeats of each other, on top of RequiredName's
    // own report.
    if (id.empty()) return;
    auto [it, inserted] = seen_.emplace(id, f.Path());
    if (!inserted) f.Error(std::string(what_) + " id " + Quoted(id) + " is already used at " + it->second);
  }

 private:
  const char* what_;
  std::map<std::string, std::string> seen_;
};

// Fills a path that the level already holds, so whatever could be read stays in it even when some
// of its fields are bad.
void ReadPath(const Field& f, PathData& path, RoomResolver& rooms, IdSet& pathIds) {
  RejectUnknownFields(f, {"pathId", "pathName", "pathDescription", "pathDifficulty", "pathIcon", "rooms"});
  path.pathId = RequiredName(f, "pathId", "it identifies the path");
  pathIds.Check(f["pathId"], path.pathId);
  path.pathName = RequiredName(f, "pathName", "the level's progress names the chosen path with it");
  path.pathDescription = f.String("pathDescription", "");
  if (f.Has("pathDifficulty")) {
    path.pathDifficulty = f["pathDifficulty"].Float(path.pathDifficulty);
    f["pathDifficulty"].AtLeast(0.0);
  }
  path.pathIcon = f.String("pathIcon", "");
  const Field list = f["rooms"];
  for (const Field& r : list.Items(true)) {
    // A room that does not resolve is left out and the order of the others is kept: three ids with
    // an unknown second one give two rooms.
    if (RoomData* room = rooms.Resolve(r)) path.rooms.push_back(room);
  }
  // Counts the entries written in the file, not the rooms resolved, so a path whose ids all failed
  // is not reported as empty too.
  if (list.IsArray()) list.Require(list.Size() > 0, "a path needs at least one room");
}

void ReadNode(const Field& f, LevelData& level, RoomResolver& rooms, IdSet& nodeIds, IdSet& pathIds) {
  if (!f.IsObject()) {
    f.Error(f.Exists() ? "expected an object" : "a node is needed here");
    return;
  }
  RejectUnknownFields(f, {"nodeId", "nodeName", "nodeType", "pathOptions", "joinedRoom"});
  const std::optional<NodeType> type = ReadKnownEnum<NodeType>(f["nodeType"]);
  // The node is added before its type is known to be good, with PathChoice standing in, so that
  // its id still takes part in the duplicate check.
  LevelNode& node = level.AddNode(RequiredName(f, "nodeId", "it identifies the node"),
                                  RequiredName(f, "nodeName", "it names the node object"), type.value_or(NodeType::PathChoice));
  nodeIds.Check(f["nodeId"], node.nodeId);
  // Without a type there is no telling whether paths or a joined room belong here, so neither is
  // judged.
  if (!type) return;

  const Field options = f["pathOptions"];
  const Field joined = f["joinedRoom"];
  if (node.IsPathChoice()) {
    if (joined.Exists()) joined.Error("a PathChoice node has no joined room (its rooms are on its paths)");
    const std::vector<Field> items = options.Items(true);
    if (options.IsArray() && items.empty()) options.Error("a PathChoice node needs one to three paths");
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Surplus options are skipped before ReadPath, so their ids and rooms do not count as used.
      // With five options, indices 3 and 4 each get an error and the first three are read.
      if (i >= kMaxPaths) {
        items[i].Error("a fork has three lanes: a fourth path could never be taken");
        continue;
      }
      if (!items[i].IsObject()) {
        items[i].Error("expected an object");
        continue;
      }
      // The path is created only once the option is known to be an object, so no blank path is
      // left behind. The node stores its address, which means LevelData must keep its paths where
      // they are.
      PathData& path = level.AddPath({}, {});
      ReadPath(items[i], path, rooms, pathIds);
      node.pathOptions.push_back(&path);
    }
    return;
  }

  if (options.Exists()) options.Error("a " + EnumName(node.nodeType) + " node offers no paths (it is one room)");
  if (!joined.Exists()) {
    joined.Error("a " + EnumName(node.nodeType) + " node needs its room");
    return;
  }
  node.joinedRoom = rooms.Resolve(joined);
  // The null test comes first because Resolve may have failed just above.
  if (node.joinedRoom && node.nodeType == NodeType::BossRoom && node.joinedRoom->roomType != RoomType::Boss) {
    joined.Error("the room of a BossRoom node must be a Boss room (" + Quoted(node.joinedRoom->roomId) + " is " +
                 EnumName(node.joinedRoom->roomType) + ")");
  }
}

}  // namespace

// Returns a level even when fields were bad; the caller learns of faults from the diagnostics, not
// from a null result.
std::unique_ptr<LevelData> NodeFlowContent::ReadLevel(const Field& root, const RoomCatalog* catalogue) {
  auto level = std::make_unique<LevelData>();
  RejectUnknownFields(root, {"levelType", "levelId", "levelName", "levelIndex", "levelDescription", "biome", "levelIcon",
                             "nodes", "look"});
  level->levelType = ReadKnownEnum<eLevel>(root["levelType"]).value_or(eLevel::Level1);
  level->levelId = root.String("levelId", "");
  level->levelName = root.String("levelName", "");
  level->levelIndex = root.Int("levelIndex", 0);
  level->levelDescription = root.String("levelDescription", "");
  level->biome = root.String("biome", "");
  level->levelIcon = root.String("levelIcon", "");
  level->lookSpec.Load(root["look"]);

  // Made afresh for each call, so two levels may use the same room or the same ids.
  RoomResolver rooms(catalogue);
  IdSet nodeIds("node");
  IdSet pathIds("path");
  const Field nodes = root["nodes"];
  for (const Field& n : nodes.Items(true)) ReadNode(n, *level, rooms, nodeIds, pathIds);
  if (nodes.IsArray()) nodes.Require(nodes.Size() > 0, "a level needs at least one node");
  return level;
}

bool NodeFlowContent::Load(const std::filesystem::path& contentDir, ContentDiagnostics& diagnostics,
                           const RoomCatalog* rooms, std::vector<std::unique_ptr<LevelData>>& levels) {
  // Faults reported before this call must not count against it: with 2 before and 2 after, the
  // load is sound.
  const std::size_t before = diagnostics.Count();
  // Everything is reset before the first step that can fail, so a failed load leaves no levels or
  // settings from an earlier one.
  levels.clear();
  levelFiles.clear();
  settings = NodeFlowSettings{};
  const std::filesystem::path folder = contentDir / kLevelsFolder;
  const std::string listName = std::string("content/") + kLevelsFolder + "/" + kListFile;
  const ContentDocument list = ContentDocument::Load((folder / kListFile).string(), diagnostics, listName);
  if (!list.Loaded()) return false;

  const Field root = list.Root();
  RejectUnknownFields(root, {"levels", "settings"});
  settings.Load(root["settings"]);

  std::map<eLevel, std::string> byType;  // level type -> file that has it
  const Field files = root["levels"];
  for (const Field& entry : files.Items(true)) {
    const std::string file = entry.String();
    if (!entry.IsString()) continue;
    if (file.empty()) {
      entry.Error("must name a level file");
      continue;
    }
    // Recorded before the file is opened, so this list can be longer than `levels` and the two
    // need not share indices.
    levelFiles.push_back(file);
    const std::string displayName = std::string("content/") + kLevelsFolder + "/" + file;
    const ContentDocument doc = engine::content::ContentFolder(contentDir).LoadNamed(kLevelsFolder, entry);
    if (!doc.Loaded()) continue;
    std::unique_ptr<LevelData> level = ReadLevel(doc.Root(), rooms);
    const Field type = doc.Root()["levelType"];
    // ReadLevel falls back to Level1 for a bad type. Testing the text again keeps that fallback
    // out of byType, where it would clash with the real Level1 or hide that there is none.
    if (type.IsString() && EnumFromName<eLevel>(type.String())) {
      auto [it, inserted] = byType.emplace(level->levelType, displayName);
      if (!inserted) {
        type.Error("level type " + Quoted(EnumName(level->levelType)) + " is already the type of " + it->second +
                   " (only the first is played)");
      }
    }
    levels.push_back(std::move(level));
  }
  if (files.IsArray()) {
    // Walks the enum's own names, so the conversion back to a value has a match for each, and a
    // newly added level type is demanded here without a change to this loop.
    for (std::string_view name : EnumTraits<eLevel>::names) {
      const eLevel type = *EnumFromName<eLevel>(name);
      files.Require(byType.count(type) > 0, "no level of type " + Quoted(name) + " (the level manager would find none)");
    }
  }
  return diagnostics.Count() == before;
}

bool NodeFlowContent::RegisterTemplates(TemplateRegistry& registry, ContentDiagnostics& diagnostics) const {
  if (NodeTemplates::Register(registry, settings)) return true;
  diagnostics.Error(std::string("content/") + kLevelsFolder + "/" + kListFile, "",
                    "a node-flow template name is already taken by another template");
  return false;
}

}  // namespace game
