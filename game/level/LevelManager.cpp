/*
 * Walks the player through a level's chain of nodes. The progress record holds the node, the
 * chosen path and a position index; a step changes the index, RefreshProgress derives the flags
 * and texts from it, and a travel sequence then moves the player. Arrival raises the events and
 * may trigger the next step, until the last node's end point completes the level. Code that
 * changes an index must refresh before it travels, since the targets and steps are chosen from the
 * derived flags. Travel also needs the current node's PathManager, which is looked up again
 * whenever the node changes.
 */
#include "game/level/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/path/PathCreator.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/LevelSpawner.h"
#include "game/level/NodeConfigurator.h"
#include "game/level/PathManager.h"
#include "game/rooms/RoomData.h"

namespace game {

namespace math = engine::math;

namespace {

constexpr float kLaneDirectionProbe = 0.01f;  // times either side of a room for the lane's direction
// Least distance between the two probed lane points for their direction to be used; closer
// together, they leave the player's rotation as it is.
constexpr float kMinLaneDirection = 0.1f;

// The zero vector means "no target" here: callers pass it when the builder or room is missing. Any
// real point within kNoTarget of the origin therefore counts as missing too. Both sides are
// squared, which saves the root.
bool IsZero(const glm::vec3& v) { return math::SqrMagnitude(v) < LevelManager::kNoTarget * LevelManager::kNoTarget; }

}  // namespace

// ---- creation

LevelData* LevelManager::LevelForSavedCounter() {
  const int counter = GameData::CurrentGameLevel();
  // Counters 0 and 1 both give Level1; any other value, such as 2 or 7, gives Level2.
  return DataManager::GetLevel(counter == 0 || counter == 1 ? eLevel::Level1 : eLevel::Level2);
}

// Only picks the level; OnStartEvent builds it, and skips that when the lookup gave null.
void LevelManager::OnAwakeEvent() { currentLevel = LevelForSavedCounter(); }

void LevelManager::OnStartEvent() {
  SetSmoke(false);
  if (currentLevel) InitializeLevel();
  SubscribeToPathManager();
  // Subscribed last, so a state change made while the level is being set up, such as a fork
  // opening the path selection, doesn't reach the handler.
  gameStateChange_ = GameManager::OnGameStateChange.Subscribe([this](GameStates s) { HandleGameStateChange(s); });
}

// The subscriptions and sequences call back into this object, so all of them must end before it
// goes.
void LevelManager::OnDestroyEvent() {
  builderPathSelected_.Reset();
  gameStateChange_.Reset();
  StopTravel();
  findTask_.Stop();
  restoreTask_.Stop();
}

void LevelManager::InitializeLevel() {
  if (!currentLevel) return;
  // Comes first because the node lookup and the refresh below read the indices of the record.
  ResetProgressRecord();
  // Without this, ProgressToNext would refuse every step in a level started after a completed one.
  completionReported_ = false;
  if (LevelSpawner* spawner = levelSpawner.Get()) {
    spawner->SetLevelData(currentLevel);
    spawner->SpawnLevel();
    // The spawned node objects are looked up one frame later. A lookup still pending from an
    // earlier call is stopped, so just the latest one runs.
    findTask_.Stop();
    findTask_ = StartSequence(FindNodeObjectsNextFrame());
  } else {
    FindCurrentNodeObjects();
  }
  // May overwrite the freshly reset record with the position of a room marked as current. The
  // refresh after it covers the case where none is marked.
  LookForCurrentRoom();
  RefreshProgress();
}

void LevelManager::SetLevel(LevelData* level) {
  currentLevel = level;
  InitializeLevel();
}

engine::Sequence LevelManager::FindNodeObjectsNextFrame() {
  co_await engine::NextFrame();
  FindCurrentNodeObjects();
  RefreshProgress();
}

// ---- node objects

void LevelManager::FindCurrentNodeObjects() {
  builderPathSelected_.Reset();
  LevelSpawner* spawner = levelSpawner.Get();
  engine::GameObject* node = spawner ? spawner->GetNodeByIndex(progress.currentNodeIndex) : nullptr;
  NodeConfigurator* configurator = node ? node->GetComponent<NodeConfigurator>() : nullptr;
  // Any missing link, be it spawner, node object or configurator, clears both references.
  // CanTravelTo then refuses travel until a later lookup finds a builder.
  currentNodeConfigurator = configurator;
  currentPathManager = configurator ? configurator->pathManager.Get() : nullptr;
  SubscribeToPathManager();
}

// Drops the old subscription first, so repeated calls leave a single one and a missing builder
// leaves none.
void LevelManager::SubscribeToPathManager() {
  builderPathSelected_.Reset();
  if (PathManager* builder = currentPathManager.Get())
    builderPathSelected_ = builder->OnPathSelected.Subscribe([this](int index) { HandleBuilderPathSelected(index); });
}

void LevelManager::HandleBuilderPathSelected(int index) {
  // SelectPath records its index before it tells the builder, so an echo of the same choice ends
  // here and OnPathSelected isn't raised twice.
  if (index == progress.selectedPathIndex) return;
  progress.selectedPathIndex = index;
  RefreshProgress();
  OnPathSelected.Raise(index);
}

void LevelManager::ForceUpdatePathManager() {
  FindCurrentNodeObjects();
  RefreshProgress();
}

// ---- queries

LevelNode* LevelManager::GetCurrentNode() const {
  return currentLevel ? currentLevel->NodeAt(progress.currentNodeIndex) : nullptr;
}

// None for a single-room node, for the unselected index -1 and for an index past the options. An
// option entry can itself be null, so callers test the result.
PathData* LevelManager::GetCurrentPath() const {
  const LevelNode* node = GetCurrentNode();
  if (!node || !node->IsPathChoice()) return nullptr;
  const int i = progress.selectedPathIndex;
  if (i < 0 || i >= static_cast<int>(node->pathOptions.size())) return nullptr;
  return node->pathOptions[static_cast<std::size_t>(i)];
}

RoomData* LevelManager::GetCurrentRoom() const {
  const LevelNode* node = GetCurrentNode();
  if (!node) return nullptr;
  // Relies on the derived flag, not the index, so after a step RefreshProgress must run before
  // this is asked. A fork reads the index directly, and the end point's index n falls out of range
  // below.
  if (node->IsSingleRoom()) return progress.isInRoom ? node->joinedRoom : nullptr;
  const PathData* path = GetCurrentPath();
  const int i = progress.currentRoomIndex;
  if (!path || i < 0 || i >= static_cast<int>(path->rooms.size())) return nullptr;
  return path->rooms[static_cast<std::size_t>(i)];
}

glm::vec3 LevelManager::GetPlayerPosition() const {
  const engine::GameObject* player = playerObject.Get();
  return player ? player->transform().Position() : glm::vec3(0.0f);
}

// The count is also the index of the end point: 1 on a single-room node, 3 on a path of three
// rooms. Without a path it is 0.
int LevelManager::PathRoomCount() const {
  const LevelNode* node = GetCurrentNode();
  if (!node) return 0;
  if (node->IsSingleRoom()) return 1;
  const PathData* path = GetCurrentPath();
  return path ? static_cast<int>(path->rooms.size()) : 0;
}

float LevelManager::RoomTargetTime(int roomIndex) const {
  const LevelNode* node = GetCurrentNode();
  if (node && node->IsSingleRoom()) return 0.5f;
  const int n = PathRoomCount();
  // Spreads the rooms evenly between the lane's ends: three rooms get the times 0.25, 0.5 and
  // 0.75. With no path n is 0 and the divisor is still 1.
  return static_cast<float>(roomIndex + 1) / static_cast<float>(n + 1);
}

// ---- progress record

void LevelManager::RefreshProgress() {
  // Derives everything from the indices. The order matters: the flags come first, because the
  // texts and CheckCanProgress read them.
  const LevelNode* node = GetCurrentNode();
  if (!node) {
    progress.currentNodeName = "Invalid";
    progress.currentNodeType = NodeType::PathChoice;
    progress.canProgress = false;
    progress.levelCompleted = false;
    return;
  }
  progress.currentNodeName = node->nodeName;
  progress.currentNodeType = node->nodeType;

  const int room = progress.currentRoomIndex;
  if (node->IsSingleRoom()) {
    progress.isAtStartPoint = room == LevelProgress::kStartPoint;
    progress.isAtEndPoint = room == 1;
    progress.isInRoom = room == 0;
  } else if (const PathData* path = GetCurrentPath()) {
    // With three rooms, indices 0 to 2 are rooms and 3 is the end point. With no rooms, index 0 is
    // already the end point.
    const int n = static_cast<int>(path->rooms.size());
    progress.isAtStartPoint = room == LevelProgress::kStartPoint;
    progress.isAtEndPoint = room == n;
    progress.isInRoom = room >= 0 && room < n;
  } else {
    progress.isAtStartPoint = room == LevelProgress::kStartPoint;
    progress.isAtEndPoint = false;
    progress.isInRoom = false;
  }
  RefreshTexts(*node);
  progress.canProgress = CheckCanProgress();
  // currentLevel can't be null here, since a node was found through it.
  progress.levelCompleted = progress.currentNodeIndex >= currentLevel->NodeCount() - 1 && progress.isAtEndPoint;
}

void LevelManager::RefreshTexts(const LevelNode& node) {
  LevelProgress& p = progress;
  // Rebuilt from scratch each time; a fork without a chosen path returns early and leaves the list
  // empty.
  currentPathRooms.clear();
  auto line = [&](int index, const std::string& text) {
    // Room 0 named Hall gives "[0] Hall", followed by the marker when it is the current position.
    std::string entry = "[" + std::to_string(index) + "] " + text;
    if (index == p.currentRoomIndex) entry += " <- CURRENT";
    currentPathRooms.push_back(std::move(entry));
  };

  if (node.IsSingleRoom()) {
    p.currentPathName = "Single Path";
    if (!node.joinedRoom) {
      p.currentRoomName = "No Room Assigned";
      p.currentPositionDescription = "No room data available";
    } else if (p.isAtStartPoint) {
      p.currentRoomName = "Start Point";
      p.currentPositionDescription = "At node start point";
    } else if (p.isAtEndPoint) {
      p.currentRoomName = "End Point";
      p.currentPositionDescription = "At node end point";
    } else {
      p.currentRoomName = node.joinedRoom->roomName;
      p.currentPositionDescription = "In " + EnumName(node.nodeType) + " room";
    }
    line(LevelProgress::kStartPoint, "Start Point");
    line(0, node.joinedRoom ? node.joinedRoom->roomName : std::string());
    line(1, "End Point");
    return;
  }

  const PathData* path = GetCurrentPath();
  if (!path) {
    p.currentPathName = "No Path Selected";
    if (p.isAtStartPoint) {
      p.currentRoomName = "Start Point";
      p.currentPositionDescription = "At node start point - select a path";
    } else {
      p.currentRoomName = "";
      p.currentPositionDescription = "Waiting for path selection";
    }
    return;
  }
  const int n = static_cast<int>(path->rooms.size());
  p.currentPathName = path->pathName;
  if (p.isAtStartPoint) {
    p.currentRoomName = "Start Point";
    p.currentPositionDescription = "At node start point";
  } else if (p.isAtEndPoint) {
    p.currentRoomName = "End Point";
    p.currentPositionDescription = "At node end point";
  } else if (p.isInRoom) {
    const RoomData* room = path->rooms[static_cast<std::size_t>(p.currentRoomIndex)];
    p.currentRoomName = room ? room->roomName : std::string();
    // Shown counting from 1: index 1 of three rooms reads "In room 2 of 3".
    p.currentPositionDescription = "In room " + std::to_string(p.currentRoomIndex + 1) + " of " + std::to_string(n);
  } else {
    // Reached when the index fits no position on this path, such as 4 on a path of three rooms.
    p.currentRoomName = "Path Selected";
    p.currentPositionDescription = "Path selected, ready to move";
  }
  line(LevelProgress::kStartPoint, "Start Point");
  for (int i = 0; i < n; ++i) {
    const RoomData* room = path->rooms[static_cast<std::size_t>(i)];
    line(i, room ? room->roomName : std::string());
  }
  line(n, "End Point");
}

// More than a query: at a fork's start point it also changes the game state. RefreshProgress calls
// it, so a mere refresh there can open the path selection.
bool LevelManager::CheckCanProgress() {
  const LevelNode* node = GetCurrentNode();
  if (!node) return false;
  if (node->IsSingleRoom()) return true;
  if (!progress.isAtStartPoint) return true;
  // At a fork's start point the path selection opens, whatever the game is doing, once the level
  // has begun (not on the home screen, Idle).
  GameManager* game = GameManager::Instance();
  if (game->GameState() != GameStates::Idle) game->SetGameState(GameStates::PathSelection);
  return HasPathSelected();
}

void LevelManager::ResetProgress() {
  ResetProgressRecord();
  RefreshProgress();
  MoveToStartPoint();
}

void LevelManager::MoveToStartPoint() {
  progress.currentRoomIndex = LevelProgress::kStartPoint;
  RefreshProgress();
  TravelToStartPoint();
}

void LevelManager::MoveToEndPoint() {
  // PathRoomCount doubles as the end point's index, so the refresh below sets isAtEndPoint for a
  // node with a known path.
  progress.currentRoomIndex = PathRoomCount();
  RefreshProgress();
  TravelToEndPoint();
}

// ---- selection

bool LevelManager::SelectPath(int pathIndex) {
  const LevelNode* node = GetCurrentNode();
  if (pathIndex < 0 || !node || pathIndex >= static_cast<int>(node->pathOptions.size())) return false;
  // Recorded before the builder is told, so that HandleBuilderPathSelected would see the choice as
  // already made.
  progress.selectedPathIndex = pathIndex;
  FindCurrentNodeObjects();
  if (PathManager* builder = currentPathManager.Get()) {
    // The subscription is off while the builder selects, which keeps its event from coming back
    // here; it is restored straight after.
    builderPathSelected_.Reset();
    builder->SelectPath(pathIndex);
    SubscribeToPathManager();
  }
  RefreshProgress();
  // Raised even when the same path is chosen again, which RestoreCurrentRoom does with the
  // recorded index.
  OnPathSelected.Raise(pathIndex);
  return true;
}

// These three map a lane to an option index, or -1 for no option. One option lies in the centre;
// two lie left (0) and right (1); with three or more, 0 is the centre, 1 the left and 2 the right.
// Options from the fourth on have no lane.
int LevelManager::OptionOnCenterLane(int options) { return options == 1 || options >= 3 ? 0 : -1; }
int LevelManager::OptionOnLeftLane(int options) { return options == 2 ? 0 : options >= 3 ? 1 : -1; }
int LevelManager::OptionOnRightLane(int options) { return options == 2 ? 1 : options >= 3 ? 2 : -1; }

// Needs both the lane in the builder and an option assigned to it; otherwise the current selection
// stays. The centre and right versions work the same way.
void LevelManager::SelectLeftPath() {
  const LevelNode* node = GetCurrentNode();
  PathManager* builder = currentPathManager.Get();
  if (!node || !builder || !builder->HasLeftPath()) return;
  const int option = OptionOnLeftLane(static_cast<int>(node->pathOptions.size()));
  if (option >= 0) SelectPath(option);
}

void LevelManager::SelectCenterPath() {
  const LevelNode* node = GetCurrentNode();
  PathManager* builder = currentPathManager.Get();
  if (!node || !builder || !builder->HasCenterPath()) return;
  const int option = OptionOnCenterLane(static_cast<int>(node->pathOptions.size()));
  if (option >= 0) SelectPath(option);
}

void LevelManager::SelectRightPath() {
  const LevelNode* node = GetCurrentNode();
  PathManager* builder = currentPathManager.Get();
  if (!node || !builder || !builder->HasRightPath()) return;
  const int option = OptionOnRightLane(static_cast<int>(node->pathOptions.size()));
  if (option >= 0) SelectPath(option);
}

// ---- stepping

bool LevelManager::ProgressToNext() {
  const LevelNode* node = GetCurrentNode();
  // Once completion is reported no step is taken until InitializeLevel clears the flag.
  if (!node || completionReported_) return false;
  return node->IsSingleRoom() ? StepInSingleRoom(*node) : StepInFork(*node);
}

bool LevelManager::StepInFork(const LevelNode& /*node*/) {
  const PathData* path = GetCurrentPath();
  if (!path) return false;
  const int n = static_cast<int>(path->rooms.size());
  if (progress.isAtStartPoint) {
    // On a path without rooms 0 equals n, so this step leads straight to the end point below.
    progress.currentRoomIndex = 0;
  } else if (progress.isInRoom) {
    // From the last room, n - 1, this gives n, the end point's index.
    progress.currentRoomIndex += 1;
  } else if (progress.isAtEndPoint) {
    GoToNextNode();
    return true;
  } else {
    return false;
  }
  // Must precede the travel: the arrival code reads the flags of the new position.
  RefreshProgress();
  if (progress.currentRoomIndex < n) {
    TravelToRoom(progress.currentRoomIndex);
  } else {
    OnEndPointReached.Raise();
    TravelToEndPoint();
  }
  return true;
}

bool LevelManager::StepInSingleRoom(const LevelNode& /*node*/) {
  if (progress.isAtStartPoint) {
    progress.currentRoomIndex = 0;
    // TravelToRoom asks GetCurrentRoom, which finds a single room only once isInRoom is set;
    // without this refresh there would be no target.
    RefreshProgress();
    TravelToRoom(0);
  } else if (progress.isInRoom) {
    progress.currentRoomIndex = 1;
    RefreshProgress();
    OnEndPointReached.Raise();
    TravelToEndPoint();
  } else if (progress.isAtEndPoint) {
    GoToNextNode();
  } else {
    return false;
  }
  return true;
}

void LevelManager::GoToNextNode() {
  // The last node has no successor, so leaving it completes the level and the record stays on that
  // node.
  if (progress.currentNodeIndex >= currentLevel->NodeCount() - 1) {
    progress.levelCompleted = true;
    // Once: a second step from the last end point must not complete the level again.
    if (completionReported_) return;
    completionReported_ = true;
    GameManager::Instance()->LevelCompleted();
    return;
  }
  progress.currentNodeIndex += 1;
  // The old choice means nothing at the new node, whose options are different.
  progress.selectedPathIndex = -1;
  progress.currentRoomIndex = LevelProgress::kStartPoint;
  // Must come before the travel, which takes its target from the new node's builder.
  FindCurrentNodeObjects();
  RefreshProgress();
  if (playerObject) TravelToStartPoint();
  const LevelNode* node = GetCurrentNode();
  // Raised after the record and node objects have moved on, so listeners see the new node. An
  // empty entry in the chain is reported as PathChoice.
  OnNodeChanged.Raise(progress.currentNodeIndex);
  OnNodeTypeChanged.Raise(node ? node->nodeType : NodeType::PathChoice);
}

void LevelManager::CompleteCurrentRoom() {
  if (autoMoveToNextRoom) ProgressToNext();
}

void LevelManager::HandleGameStateChange(GameStates state) {
  // In a room the player stays put; otherwise opening the selection brings the player to the
  // fork's start point.
  if (state == GameStates::PathSelection && !GetCurrentRoom()) {
    TravelToStartPoint();
  } else if (state == GameStates::Playing && beginOnPlay) {
    // Play from the home screen begins the level at a node's start point: on the next frame (not
    // inside this state change) a fork opens the path selection and a single-room node is
    // walked into from its start point.
    Invoke([this] { BeginAtStartPoint(); }, 0.0);
  }
}

void LevelManager::BeginAtStartPoint() {
  GameManager* game = GameManager::Instance();
  // A frame has passed since the state change that scheduled this, so the state is tested again.
  if (game->GameState() != GameStates::Playing) return;
  const LevelNode* node = GetCurrentNode();
  if (GetCurrentRoom() || !progress.isAtStartPoint || isMoving || !node) return;
  // At a fork this opens the path selection through CheckCanProgress. The state is then no longer
  // Playing, and the next test leaves the rest to HandleGameStateChange.
  RefreshProgress();
  if (game->GameState() != GameStates::Playing) return;
  // A single-room node is walked into at once: that is a travel, so the travel screen fades into
  // the room at the arrival and the room starts with the play that follows.
  if (node->IsSingleRoom()) game->SetGameState(GameStates::Transitioning);
  TravelToStartPoint();
}

// ---- restoring a current room

bool LevelManager::LookForCurrentRoom() {
  // Searches the nodes in order and takes the first room marked as current; later ones are
  // ignored.
  if (!currentLevel) return false;
  for (int n = 0; n < currentLevel->NodeCount(); ++n) {
    const LevelNode* node = currentLevel->NodeAt(n);
    if (!node) continue;
    int path = -1;
    int room = -1;
    if (node->IsPathChoice()) {
      // The room < 0 condition ends this loop too once the inner one has found a room.
      for (std::size_t p = 0; p < node->pathOptions.size() && room < 0; ++p) {
        const PathData* option = node->pathOptions[p];
        if (!option) continue;
        for (std::size_t r = 0; r < option->rooms.size(); ++r) {
          if (option->rooms[r] && option->rooms[r]->isCurrentRoom()) {
            path = static_cast<int>(p);
            room = static_cast<int>(r);
            break;
          }
        }
      }
    } else if (node->joinedRoom && node->joinedRoom->isCurrentRoom()) {
      room = 0;
    }
    if (room < 0) continue;
    progress.currentNodeIndex = n;
    // Stays -1 for a single-room node, which has no options.
    progress.selectedPathIndex = path;
    progress.currentRoomIndex = room;
    RefreshProgress();
    restoreTask_.Stop();
    restoreTask_ = StartSequence(RestoreCurrentRoom());
    return true;
  }
  return false;
}

engine::Sequence LevelManager::RestoreCurrentRoom() {
  co_await engine::Wait(kRestoreDelay);
  FindCurrentNodeObjects();
  // Repeats the recorded choice so that the builder selects the path too, before the lane is asked
  // for below.
  if (HasPathSelected()) SelectPath(progress.selectedPathIndex);
  co_await engine::NextFrame();
  engine::GameObject* player = playerObject.Get();
  const RoomData* room = GetCurrentRoom();
  if (!player) co_return;
  const glm::vec3 position = room ? room->GetRoomPosition() : glm::vec3(0.0f);
  // A room without a usable position can't hold the player, who walks to the start point instead.
  if (IsZero(position)) {
    TravelToStartPoint();
    co_return;
  }
  // Placed directly, without a travel, so OnRoomEntered isn't raised on this route.
  player->transform().SetPosition(position);
  if (engine::PathCreator* lane = TravelLane()) {
    const glm::quat facing = lane->vertexPath().GetRotationAtTime(RoomTargetTime(progress.currentRoomIndex),
                                                                  engine::EndOfPathInstruction::Stop);
    player->transform().SetRotation(facing);
  }
  OnPlayerReachRoom.Raise();
}

// ---- travel

bool LevelManager::CanTravelTo(const glm::vec3& target) const {
  return playerObject && currentPathManager && !IsZero(target);
}

void LevelManager::StopTravel() {
  if (moveTask_) moveTask_.Stop();
  moveTask_ = engine::SequenceHandle();
}

// Keeps to one travel at a time. A travel replaced before it arrives doesn't run its arrival
// action.
void LevelManager::BeginTravel(engine::Sequence travel) {
  StopTravel();
  moveTask_ = StartSequence(std::move(travel));
}

engine::PathCreator* LevelManager::TravelLane() const {
  PathManager* builder = currentPathManager.Get();
  if (!builder) return nullptr;
  if (engine::PathCreator* selected = builder->GetSelectedPath()) return selected;
  return builder->GetCenterPath();
}

// Tests IsPlaying first, so repeated calls neither restart nor stop the effect again.
void LevelManager::SetSmoke(bool on) {
  engine::ParticleSystem* smoke = smokeFx.Get();
  if (!smoke) return;
  if (on && !smoke->IsPlaying()) smoke->Play();
  if (!on && smoke->IsPlaying()) smoke->Stop();
}

void LevelManager::TravelToStartPoint() {
  PathManager* builder = currentPathManager.Get();
  // Without a builder the target stays zero and CanTravelTo turns the call into a no-op.
  const glm::vec3 target = builder ? builder->StartPoint() : glm::vec3(0.0f);
  if (!CanTravelTo(target)) return;
  BeginTravel(StraightTravel(target, [this] {
    OnStartPointReached.Raise();
    const LevelNode* node = GetCurrentNode();
    if (node && node->IsSingleRoom()) {
      // Walks into the room by itself, on the next frame.
      Invoke([this] { ProgressToNext(); }, 0.0);
    }
  }));
}

void LevelManager::TravelToRoom(int roomIndex) {
  // The target is the record's current room; roomIndex only sets the lane time and the event's
  // argument. The record must therefore already stand on that room.
  const RoomData* room = GetCurrentRoom();
  const glm::vec3 target = room ? room->GetRoomPosition() : glm::vec3(0.0f);
  if (!CanTravelTo(target)) return;
  BeginTravel(LaneTravel(target, RoomTargetTime(roomIndex), [this, roomIndex] {
    // Checked on arrival, since the record may have moved on during the walk.
    if (progress.isInRoom) OnRoomEntered.Raise(roomIndex);
  }));
}

void LevelManager::TravelToEndPoint() {
  PathManager* builder = currentPathManager.Get();
  const glm::vec3 target = builder ? builder->EndPoint() : glm::vec3(0.0f);
  if (!CanTravelTo(target)) return;
  BeginTravel(StraightTravel(target, [this] { OnEndPointReached.Raise(); }));
}

engine::Sequence LevelManager::StraightTravel(glm::vec3 target, Arrival arrival) {
  isMoving = true;
  SetSmoke(true);
  engine::GameObject* player = playerObject.Get();
  if (!player) {
    isMoving = false;
    SetSmoke(false);
    co_return;
  }
  const glm::vec3 start = player->transform().Position();
  const float d = math::Distance(start, target);
  // Too close for a useful direction, so the player is set on the target with its rotation kept,
  // and the arrival runs without waiting a frame.
  if (d < kArrivalDistance) {
    player->transform().SetPosition(target);
    isMoving = false;
    SetSmoke(false);
    if (arrival) arrival();
    co_return;
  }
  const glm::quat targetRotation = math::LookRotation(target - start);
  const glm::quat startRotation = player->transform().Rotation();
  // A distance of 10 at speed 5 takes 2 seconds. A speed of 0 or less gives 0, which skips the
  // loop and puts the player on the target at once.
  const float duration = moveSpeed > 0.0f ? d / moveSpeed : 0.0f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    co_await engine::NextFrame();
    // Fetched again after each wait, because the object may have gone in the meantime.
    player = playerObject.Get();
    if (!player) {
      isMoving = false;
      SetSmoke(false);
      co_return;
    }
    elapsed += time().deltaTime;
    // Clamped because the last frame usually overshoots the duration.
    const float u = math::Clamp01(elapsed / duration);
    // Turning runs at twice the pace of moving: at u = 0.25 the factor is 0.5, and at u = 0.5,
    // half way, it reaches 1.
    player->transform().SetPositionAndRotation(start + (target - start) * u,
                                               math::Lerp(startRotation, targetRotation, 2.0f * u));
  }
  player->transform().SetPositionAndRotation(target, targetRotation);
  co_await FinishTravel(std::move(arrival));
}

engine::Sequence LevelManager::LaneTravel(glm::vec3 target, float targetTime, Arrival arrival) {
  isMoving = true;
  SetSmoke(true);
  engine::Ref<engine::PathCreator> lane = TravelLane();
  engine::GameObject* player = playerObject.Get();
  if (!lane || !player) {
    // The straight travel handles both cases: it walks without a lane, and without a player it
    // clears the moving flag and the smoke.
    co_await StraightTravel(target, std::move(arrival));
    co_return;
  }
  // Starts at the lane point nearest the player, so a player standing off the lane is moved onto
  // it by the first step.
  const float t0 = lane->vertexPath().GetClosestTimeOnPath(player->transform().Position());
  const float length = lane->vertexPath().Length();
  // From time 0.25 to 0.5 on a lane 40 long at speed 5 this is 0.25 * 40 / 5 = 2 seconds. The
  // absolute value also allows for a target behind the player.
  const float duration = moveSpeed > 0.0f ? std::abs(targetTime - t0) * length / moveSpeed : 0.0f;
  float elapsed = 0.0f;
  glm::vec3 previous = player->transform().Position();
  while (elapsed < duration) {
    co_await engine::NextFrame();
    player = playerObject.Get();
    // If the lane has gone, the code below still puts the player on the target; if the player has
    // gone, it ends without an arrival.
    if (!player || !lane) break;
    const float dt = time().deltaTime;
    elapsed += dt;
    const float t = t0 + (targetTime - t0) * math::Clamp01(elapsed / duration);
    const glm::vec3 p = lane->vertexPath().GetPointAtTime(t, engine::EndOfPathInstruction::Stop);
    player->transform().SetPosition(p);
    const glm::vec3 v = p - previous;
    // A tiny step gives no dependable direction, so the rotation waits for a larger one.
    if (math::Magnitude(v) > kArrivalDistance) {
      player->transform().SetRotation(
          math::Slerp(player->transform().Rotation(), math::LookRotation(v), dt * kTurnRate));
    }
    previous = p;
  }
  player = playerObject.Get();
  if (!player) {
    isMoving = false;
    SetSmoke(false);
    co_return;
  }
  // The room's own position may lie beside the lane, so the last lane point isn't enough.
  player->transform().SetPosition(target);
  if (lane) {
    const engine::VertexPath& path = lane->vertexPath();
    // For target time 0.5 the points lie at 0.51 and 0.49, and the direction between them is the
    // lane's at the room. The clamp keeps both on the lane near its ends.
    const glm::vec3 ahead = path.GetPointAtTime(std::clamp(targetTime + kLaneDirectionProbe, 0.0f, 1.0f),
                                                engine::EndOfPathInstruction::Stop);
    const glm::vec3 behind = path.GetPointAtTime(std::clamp(targetTime - kLaneDirectionProbe, 0.0f, 1.0f),
                                                 engine::EndOfPathInstruction::Stop);
    if (math::Magnitude(ahead - behind) >= kMinLaneDirection)
      player->transform().SetRotation(math::LookRotation(ahead - behind));
  }
  co_await FinishTravel(std::move(arrival));
}

engine::Sequence LevelManager::FinishTravel(Arrival arrival) {
  // Cleared before the arrival action, so whatever that calls sees the player as standing.
  isMoving = false;
  SetSmoke(false);
  if (arrival) arrival();
  if (!progress.isAtStartPoint && !progress.isAtEndPoint) OnPlayerReachRoom.Raise();
  // The end point leads on by itself; other positions need autoMoveToNextRoom. That test stands
  // first, so CheckCanProgress, which can change the game state, is skipped when it is off.
  if ((autoMoveToNextRoom && CheckCanProgress()) || progress.isAtEndPoint) {
    co_await engine::NextFrame();
    // The flags are read again after the wait. The step comes last because it may begin a new
    // travel, and BeginTravel stops the one this runs in.
    if (progress.isAtEndPoint || autoMoveToNextRoom) ProgressToNext();
  }
}

}  // namespace game
