#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/camera/SceneLook.h"
#include "game/level/LevelNode.h"
#include "game/level/PathData.h"
#include "game/level/eLevel.h"

namespace game {

// A node-flow level: the chain of nodes that the level spawner lays out and the level manager
// walks, first node first. The level owns its nodes and the path assets its forks offer; the
// rooms belong to the room catalogue. Nodes and paths keep their address for the level's
// lifetime, so scene objects may point at them.
class LevelData {
 public:
  eLevel levelType = eLevel::Level1;  // key by which the level manager finds this level
  std::string levelId;                // identifier for designers
  std::string levelName;              // display name
  int levelIndex = 0;                 // index for designers
  std::string levelDescription;
  std::string biome;
  std::string levelIcon;  // sprite name
  // The palette and time of day as written, and (once the palettes are read) in full.
  LevelLookSpec lookSpec;
  SceneLook look;
  // The chain; an empty entry is skipped by the spawner (and is no node to the level manager).
  std::vector<std::unique_ptr<LevelNode>> nodes;
  // The path assets the nodes' options point at.
  std::vector<std::unique_ptr<PathData>> paths;

  LevelData() = default;
  LevelData(const LevelData&) = delete;
  LevelData& operator=(const LevelData&) = delete;

  // Appends a node (or a path asset) and returns it.
  LevelNode& AddNode(std::string id, std::string name, NodeType type);
  PathData& AddPath(std::string id, std::string name);
  // The node at `index`; none when out of range or an empty entry.
  LevelNode* NodeAt(int index) const;
  int NodeCount() const { return static_cast<int>(nodes.size()); }
};

}  // namespace game
