#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/level/NodeFlowSettings.h"

namespace engine::content {
class ContentDiagnostics;
class Field;
}  // namespace engine::content

namespace game {

class LevelData;
class RoomCatalog;
class TemplateRegistry;

// The content of the node flow: its settings and its list of level files
// (content/levels/node_flow.json), and every level's node chain (content/levels/node_*.json).
//
//   node_flow.json   {"levels": ["node_ashen_line.json", ...], "settings": {...NodeFlowSettings...}}
//   a level file     {"levelType": "Level1", "levelId": "ashen_line", "levelName": "The Ashen Line",
//                     "levelIndex": 0, "levelDescription": "...", "biome": "Ashlands", "levelIcon": "...",
//                     "nodes": [
//                       {"nodeId": "sidings", "nodeName": "Sidings", "nodeType": "PathChoice",
//                        "pathOptions": [{"pathId": "yard", "pathName": "Rail Yard", "pathDescription": "...",
//                                         "pathDifficulty": 1, "pathIcon": "...",
//                                         "rooms": ["combat_easy_01", "repair_01"]}, ...]},
//                       {"nodeId": "junction", "nodeName": "Junction", "nodeType": "JoinedRoom", "joinedRoom": "lucky_01"},
//                       {"nodeId": "terminus", "nodeName": "Terminus", "nodeType": "BossRoom", "joinedRoom": "boss_hard_01"}]}
//
// Rooms are named by their id in content/rooms.json. Checked, each at its field: a fork offers one
// to three paths (a fourth would have no lane), each with a name and at least one room; a single-room
// node names one room and offers no paths; a boss node's room is a Boss room; node and path ids are
// unique within their level; a room appears at most once per level (its marker records one
// position, and its saved flags are one); level types are unique, and every level type has a level.
class NodeFlowContent {
 public:
  static constexpr const char* kLevelsFolder = "levels";
  static constexpr const char* kListFile = "node_flow.json";

  NodeFlowSettings settings;
  std::vector<std::string> levelFiles;  // as listed, relative to the levels folder

  // Reads the list, the settings and every level file into `levels` (replacing what it held).
  // Without a room catalogue the rooms are not resolved (and not checked). Returns whether all
  // of it was sound.
  bool Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics,
            const RoomCatalog* rooms, std::vector<std::unique_ptr<LevelData>>& levels);
  // Registers the node templates built from the settings; reports a name already taken.
  bool RegisterTemplates(TemplateRegistry& registry, engine::content::ContentDiagnostics& diagnostics) const;

  // Reads one level file's root.
  static std::unique_ptr<LevelData> ReadLevel(const engine::content::Field& root, const RoomCatalog* rooms);
};

}  // namespace game
