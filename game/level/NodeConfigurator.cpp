/*
 * Turns a level node into lanes and room markers. ConfigureNode counts the node's paths and rooms,
 * then sets up the path manager for a fork or for a single room and has it build the lanes.
 * Markers come last because their positions are sampled from the finished lane curves. Each marker
 * gets a RoomController carrying its room, and instantiatedRooms remembers the markers so that the
 * next configuration can remove them.
 */
#include "game/level/NodeConfigurator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/path/PathCreator.h"
#include "game/level/LevelNode.h"
#include "game/level/NodeTemplates.h"
#include "game/level/PathData.h"
#include "game/level/PathManager.h"
#include "game/level/RoomController.h"
#include "game/rooms/RoomData.h"

namespace game {

namespace {

RoomController& ControllerOf(engine::GameObject& marker) {
  // A template may already bring its own controller; reusing it keeps a marker from ending up with
  // two.
  auto* controller = marker.GetComponent<RoomController>();
  return controller ? *controller : marker.AddComponent<RoomController>();
}

// "Center", "Left", "Right", or the lane object's own name when it has no role.
std::string LaneName(const engine::PathCreator& lane) { return PathManager::LaneRole(lane.gameObject().Name()); }

}  // namespace

NodeType NodeConfigurator::GetNodeType() const { return nodeData ? nodeData->nodeType : NodeType::PathChoice; }

void NodeConfigurator::Start() {
  // A node replaced before its first frame does not place its rooms again.
  if (gameObject().IsDestroyRequested()) return;
  // Both references have to be set before the first frame for this to act; otherwise ConfigureNode
  // has to be called once they are.
  if (nodeData && pathManager) ConfigureNode();
}

void NodeConfigurator::ConfigureNode() {
  if (!nodeData || !pathManager) return;
  currentNodeType = nodeData->nodeType;
  if (nodeData->IsPathChoice()) {
    pathCount = static_cast<int>(nodeData->pathOptions.size());
    roomCount = 0;
    // A null option counts as a path without rooms.
    for (const PathData* option : nodeData->pathOptions)
      roomCount += option ? static_cast<int>(option->rooms.size()) : 0;
    ConfigureFork();
  } else {
    pathCount = 1;
    roomCount = 1;
    ConfigureSingleRoom();
  }
}

void NodeConfigurator::ConfigureFork() {
  const std::vector<PathData*>& options = nodeData->pathOptions;
  if (options.empty()) return;
  PathManager& builder = *pathManager;
  const std::size_t n = options.size();
  // Three lanes are the limit: with four options, only the first three are given a lane.
  if (n >= 3) {
    builder.numberOfPaths = PathManager::PathCount::ThreePaths;
  } else if (n == 2) {
    builder.numberOfPaths = PathManager::PathCount::TwoPaths;
    builder.twoPathMode = PathManager::TwoPathMode::LeftAndRight;
  } else {
    builder.numberOfPaths = PathManager::PathCount::OnePath;
  }
  // The lanes have to exist before they are fetched below, since the getters' results are paired
  // with options there.
  builder.CreateMissingPaths();

  // Option order decides the lane: a single option takes the centre, two take left then right,
  // three take centre, left, right.
  std::vector<std::pair<engine::PathCreator*, const PathData*>> lanes;
  if (n == 1) {
    lanes = {{builder.GetCenterPath(), options[0]}};
  } else if (n == 2) {
    lanes = {{builder.GetLeftPath(), options[0]}, {builder.GetRightPath(), options[1]}};
  } else {
    lanes = {{builder.GetCenterPath(), options[0]},
             {builder.GetLeftPath(), options[1]},
             {builder.GetRightPath(), options[2]}};
  }
  for (const auto& [lane, option] : lanes) {
    if (!lane) continue;
    const int rooms = option ? static_cast<int>(option->rooms.size()) : 0;
    // The count is assigned by the lane's role, not by its place in the list; a lane whose name
    // yields none of the three roles gets no count.
    const std::string role = LaneName(*lane);
    if (role == "Center") builder.SetCenterPathRooms(rooms);
    if (role == "Left") builder.SetLeftPathRooms(rooms);
    if (role == "Right") builder.SetRightPathRooms(rooms);
  }
  // The individual counts and this switch are set before the lanes are built, so that the build
  // works with this node's numbers.
  builder.SetUseIndividualRoomCounts(true);
  builder.CreateAndApplyAllPaths();
  if (createRoomMarkers) CreateForkMarkers();
}

void NodeConfigurator::ConfigureSingleRoom() {
  // Without a room the path manager keeps its settings and no marker is made.
  if (!nodeData->joinedRoom) return;
  PathManager& builder = *pathManager;
  builder.numberOfPaths = PathManager::PathCount::OnePath;
  builder.SetUseIndividualRoomCounts(true);
  builder.SetCenterPathRooms(1);
  builder.CreateAndApplyAllPaths();
  if (createRoomMarkers) CreateSingleRoomMarker();
}

void NodeConfigurator::ClearRooms() {
  for (const auto& marker : instantiatedRooms) {
    // A marker may have been destroyed elsewhere in the meantime, so each reference is tested; the
    // list is emptied either way.
    if (marker) scene().Destroy(*marker);
  }
  instantiatedRooms.clear();
}

engine::GameObject& NodeConfigurator::MarkerParent() {
  engine::GameObject* parent = roomParent.Get();
  return parent ? *parent : gameObject();
}

void NodeConfigurator::CreateStartEndMarkers() {
  // The path manager is tested here because its two end points are read next.
  if (!instantiateStartEndRooms || !pathManager) return;
  const std::pair<const char*, glm::vec3> ends[] = {{"Start", pathManager->StartPoint()},
                                                    {"End", pathManager->EndPoint()}};
  for (const auto& [role, point] : ends) {
    const std::string name = std::string("Shared") + "_" + role + "_Room";
    engine::Transform& parent = MarkerParent().transform();
    engine::GameObject& marker =
        startEndMarkerTemplate && *startEndMarkerTemplate
            ? scene().Instantiate(*startEndMarkerTemplate, point, engine::math::kIdentity, &parent)
            : scene().CreateObject(name, &parent);
    // Gives an instantiated template the same name as a bare marker, such as "Shared_Start_Room".
    marker.SetName(name);
    // Needed for the bare marker, which was created without a position; the point is in world
    // space, whatever the parent's pose.
    marker.transform().SetPosition(point);
    // The ends are not rooms, so the controller is given no room data.
    ControllerOf(marker).SetRoomData(nullptr);
    instantiatedRooms.emplace_back(&marker);
  }
}

void NodeConfigurator::CreateRoomMarker(engine::PathCreator& lane, float time, const std::string& laneName, int index,
                                        RoomData& room) {
  const glm::vec3 point = lane.vertexPath().GetPointAtTime(time, engine::EndOfPathInstruction::Stop);
  engine::Transform& parent = MarkerParent().transform();
  // For example "Left_Room_0_" followed by the room's name; the index is the room's place in its
  // option, counted from 0.
  const std::string name = laneName + "_Room_" + std::to_string(index) + "_" + room.roomName;
  // Without a marker template the room still gets a bare marker, so its position is known.
  engine::GameObject& marker = roomMarkerTemplate && *roomMarkerTemplate
                                   ? scene().Instantiate(*roomMarkerTemplate, point, engine::math::kIdentity, &parent)
                                   : scene().CreateObject(name, &parent);
  marker.SetName(name);
  marker.transform().SetPosition(point);
  // A marker's sign stands to the right of its lane; on the left lane it goes to the outer side,
  // away from the lanes between.
  if (engine::Transform* sign = marker.transform().Find(NodeTemplates::kMarkerSign); sign && laneName == "Left") {
    glm::vec3 at = sign->LocalPosition();
    // Forces the negative side whatever the template holds: 2.5 becomes -2.5, and -2.5 stays.
    at.x = -std::abs(at.x);
    sign->SetLocalPosition(at);
  }
  instantiatedRooms.emplace_back(&marker);
  ControllerOf(marker).SetRoomData(&room);
}

void NodeConfigurator::CreateForkMarkers() {
  // Old markers go first, so configuring a node again, as Start may do, replaces them instead of
  // adding a second set.
  ClearRooms();
  CreateStartEndMarkers();
  const std::vector<engine::PathCreator*> active = pathManager->GetActivePaths();
  const std::vector<PathData*>& options = nodeData->pathOptions;
  // Lanes and options are paired by position, so this relies on the active paths coming in the
  // order in which ConfigureFork assigned the options. The shorter list ends the loop.
  for (std::size_t k = 0; k < active.size() && k < options.size(); ++k) {
    const PathData* option = options[k];
    if (!option) continue;
    const int n = static_cast<int>(option->rooms.size());
    const std::string laneName = LaneName(*active[k]);
    for (int j = 0; j < n; ++j) {
      RoomData* room = option->rooms[static_cast<std::size_t>(j)];
      // A null room is skipped but keeps its slot, so the other rooms' positions and indices do
      // not shift.
      if (!room) continue;
      // Spreads the rooms evenly and keeps them off both ends: three rooms stand at 0.25, 0.5 and
      // 0.75, a single one at 0.5.
      const float time = static_cast<float>(j + 1) / static_cast<float>(n + 1);
      CreateRoomMarker(*active[k], time, laneName, j, *room);
    }
  }
}

void NodeConfigurator::CreateSingleRoomMarker() {
  ClearRooms();
  engine::PathCreator* center = pathManager->GetCenterPath();
  if (!center || !nodeData->joinedRoom) return;
  CreateStartEndMarkers();
  // Half way along the lane, the same place a fork gives to an option with one room.
  CreateRoomMarker(*center, 0.5f, "Center", 0, *nodeData->joinedRoom);
}

}  // namespace game
