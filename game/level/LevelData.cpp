/*
 * Appends nodes and paths as separate heap objects, so references handed out earlier stay valid
 * while the vectors grow, and looks nodes up by a bounds-checked index.
 */
#include "game/level/LevelData.h"

namespace game {

LevelNode& LevelData::AddNode(std::string id, std::string name, NodeType type) {
  nodes.push_back(std::make_unique<LevelNode>(std::move(id), std::move(name), type));
  return *nodes.back();
}

PathData& LevelData::AddPath(std::string id, std::string name) {
  auto path = std::make_unique<PathData>();
  path->pathId = std::move(id);
  path->pathName = std::move(name);
  paths.push_back(std::move(path));
  return *paths.back();
}

LevelNode* LevelData::NodeAt(int index) const {
  if (index < 0 || index >= NodeCount()) return nullptr;
  return nodes[static_cast<std::size_t>(index)].get();
}

}  // namespace game
