#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/level/NodeType.h"

namespace game {

class PathData;
class RoomData;

// One node of a level's chain: a fork with its path options, or a single (joined or boss) room.
// Owned by its LevelData; the paths and the room are shared assets it points at.
class LevelNode {
 public:
  std::string nodeId;
  std::string nodeName;  // part of the node object's name
  NodeType nodeType = NodeType::PathChoice;
  std::vector<PathData*> pathOptions;  // a fork's paths, one to three (more have no lane)
  RoomData* joinedRoom = nullptr;      // the room of a JoinedRoom or BossRoom node

  LevelNode() = default;
  LevelNode(std::string id, std::string name, NodeType type)
      : nodeId(std::move(id)), nodeName(std::move(name)), nodeType(type) {}

  bool IsPathChoice() const { return nodeType == NodeType::PathChoice; }
  bool IsSingleRoom() const { return IsSingleRoomNode(nodeType); }
};

}  // namespace game
