/*
 * Copies a node's id, name and type once, so later edits to the node leave the copies stale.
 */
#include "game/level/LevelNodeReference.h"

#include "game/level/LevelNode.h"

namespace game {

void LevelNodeReference::SetNodeData(LevelNode* node) {
  nodeData = node;
  nodeId = node ? node->nodeId : std::string();
  nodeName = node ? node->nodeName : std::string();
  nodeType = node ? node->nodeType : NodeType::PathChoice;
}

}  // namespace game
