#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/level/NodeType.h"

namespace game {

class LevelNode;

// Added to every spawned node object: the node it was built from, with copies of its id, name
// and type for inspection (empty and PathChoice without a node).
class LevelNodeReference : public engine::Component {
 public:
  LevelNode* nodeData = nullptr;
  std::string nodeId;
  std::string nodeName;
  NodeType nodeType = NodeType::PathChoice;

  void SetNodeData(LevelNode* node);
  LevelNode* GetNodeData() const { return nodeData; }
};

}  // namespace game
