#pragma once

#include <string>

#include "game/level/NodeType.h"

namespace game {

// Where the player object stands in the node chain. currentRoomIndex: -2 = the node's start
// point; 0..n-1 = room of the chosen path (n rooms); n = that path's end point. A single-room
// node runs -2 (start), 0 (the room), 1 (end).
struct LevelProgress {
  static constexpr int kStartPoint = -2;

  int currentNodeIndex = 0;
  int selectedPathIndex = -1;  // chosen path option of a fork; -1 = none
  int currentRoomIndex = kStartPoint;
  std::string currentNodeName;
  NodeType currentNodeType = NodeType::PathChoice;
  std::string currentPathName;  // texts for inspection
  std::string currentRoomName;
  std::string currentPositionDescription;
  bool isInRoom = false;
  bool isAtStartPoint = true;
  bool isAtEndPoint = false;
  bool canProgress = false;  // result of the last progress check
  bool levelCompleted = false;
};

}  // namespace game
