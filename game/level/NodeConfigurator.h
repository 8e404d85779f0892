#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/NodeType.h"

namespace engine {
class GameObject;
class PathCreator;
struct ObjectTemplate;
}  // namespace engine

namespace game {

class LevelNode;
class PathManager;
class RoomData;

// Gives a node object its lanes and its room markers from the node it shows.
//
// A fork's options go onto the lanes as: 1 option on the center lane; 2 on the left and right
// lanes; 3 (or more: the rest have no lane) on center, left, right. Each lane gets the room count
// of its option. Markers: a shared start and end marker at the builder's corrected points, then
// room j of n of each lane at time (j + 1) / (n + 1) of the lane, named "Left_Room_1_Old Depot".
// A single-room node gets one center lane with its room at time 0.5.
//
// A node object that already holds its node configures itself once more on its first frame; the
// second pass replaces the markers of the first.
class NodeConfigurator : public engine::Component {
 public:
  LevelNode* nodeData = nullptr;
  engine::Ref<PathManager> pathManager;
  NodeType currentNodeType = NodeType::PathChoice;  // for inspection
  int pathCount = 0;
  int roomCount = 0;
  bool createRoomMarkers = true;
  const engine::ObjectTemplate* roomMarkerTemplate = nullptr;  // carries a RoomController
  engine::Ref<engine::GameObject> roomParent;                  // the node object when unset
  bool instantiateStartEndRooms = true;
  const engine::ObjectTemplate* startEndMarkerTemplate = nullptr;  // bare objects when unset
  std::vector<engine::Ref<engine::GameObject>> instantiatedRooms;

  void ConfigureNode();
  void SetNodeData(LevelNode* node) { nodeData = node; }
  LevelNode* GetNodeData() const { return nodeData; }
  NodeType GetNodeType() const;
  // Destroys the markers this configurator created.
  void ClearRooms();

 protected:
  void Start() override;

 private:
  void ConfigureFork();
  void ConfigureSingleRoom();
  void CreateForkMarkers();
  void CreateSingleRoomMarker();
  void CreateStartEndMarkers();
  engine::GameObject& MarkerParent();
  void CreateRoomMarker(engine::PathCreator& lane, float time, const std::string& laneName, int index, RoomData& room);
};

}  // namespace game
