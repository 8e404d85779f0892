#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/core/GameStates.h"
#include "game/core/Singleton.h"
#include "game/level/LevelProgress.h"
#include "game/level/NodeType.h"

namespace engine {
class GameObject;
class ParticleSystem;
class PathCreator;
}  // namespace engine

namespace game {

class LevelData;
class LevelNode;
class LevelSpawner;
class NodeConfigurator;
class PathData;
class PathManager;
class RoomData;

// Walks the player object through the node chain of the current level: from a node's start
// point along the chosen lane to each room, to the node's end point, to the next node, and past
// the last node completes the level (GameManager::LevelCompleted).
//
// The walk is driven from outside: at a fork's start point the progress refresh switches the
// game to PathSelection (in every state but Idle); the path selection picks a path (SelectPath)
// and steps on (ProgressToNext); arrival at a room raises OnPlayerReachRoom, the room manager
// runs the room and reports back (CompleteCurrentRoom); arrival at an end point steps on by
// itself, and so does arrival at the start point of a single-room node. A level that begins
// with a single-room node is walked into as a travel (Transitioning), so the travel screen
// starts the room on arrival. The level is completed once: no step follows it.
//
// Travel happens in game time, at moveSpeed units per second, along the selected lane (or the
// center lane) to a room and straight to the start and end points; one travel at a time. The
// train follows the player object (TrainMovement::SetLeader), so it travels the lanes with it.
class LevelManager : public Singleton<LevelManager> {
 public:
  // Travel shorter than this ends at once; targets this close to the origin are no targets.
  static constexpr float kArrivalDistance = 0.01f;
  static constexpr float kNoTarget = 1e-5f;
  static constexpr double kRestoreDelay = 0.1;  // placing the player object in a restored room
  static constexpr float kTurnRate = 5.0f;      // heading easing along a lane, per second

  LevelData* currentLevel = nullptr;
  engine::Ref<LevelSpawner> levelSpawner;
  LevelProgress progress;
  engine::Ref<engine::GameObject> playerObject;
  engine::Ref<engine::ParticleSystem> smokeFx;
  float moveSpeed = 5.0f;
  bool autoMoveToNextRoom = false;
  // Play at a node's start point with no room under way (the level begun from the home screen)
  // opens the path selection at a fork, or walks into a single-room node.
  bool beginOnPlay = true;
  std::vector<std::string> currentPathRooms;
  bool isMoving = false;
  engine::Ref<PathManager> currentPathManager;
  engine::Ref<NodeConfigurator> currentNodeConfigurator;

  engine::Event<int> OnNodeChanged;
  engine::Event<int> OnPathSelected;
  engine::Event<int> OnRoomEntered;
  engine::Event<> OnStartPointReached;
  engine::Event<> OnEndPointReached;
  engine::Event<NodeType> OnNodeTypeChanged;
  static inline engine::StaticEvent<> OnPlayerReachRoom;

  // The level the saved level counter plays: Level1 for 0 and 1, Level2 for any other value.
  static LevelData* LevelForSavedCounter();

  void InitializeLevel();
  void SetLevel(LevelData* level);
  bool SelectPath(int pathIndex);
  bool ProgressToNext();
  void CompleteCurrentRoom();

  LevelNode* GetCurrentNode() const;
  PathData* GetCurrentPath() const;
  RoomData* GetCurrentRoom() const;
  // Whether the player object stands in a room (there is a current room).
  bool HasCurrentRoom() const { return GetCurrentRoom() != nullptr; }
  const LevelProgress& GetProgress() const { return progress; }
  bool IsMoving() const { return isMoving; }
  glm::vec3 GetPlayerPosition() const;
  int GetCurrentNodeIndex() const { return progress.currentNodeIndex; }
  int GetSelectedPathIndex() const { return progress.selectedPathIndex; }
  int GetCurrentRoomIndex() const { return progress.currentRoomIndex; }
  bool HasPathSelected() const { return progress.selectedPathIndex >= 0; }
  bool IsInRoom() const { return progress.isInRoom; }
  bool IsAtStartPoint() const { return progress.isAtStartPoint; }
  bool IsAtEndPoint() const { return progress.isAtEndPoint; }
  bool IsLevelComplete() const { return progress.levelCompleted; }

  void ResetProgress();
  void MoveToStartPoint();
  void MoveToEndPoint();
  void ForceUpdatePathManager();
  // Select the path option that lies on that lane of the current fork (the lanes of a fork hold
  // its options as the level spawner laid them out).
  void SelectLeftPath();
  void SelectCenterPath();
  void SelectRightPath();

  // The option index on each lane of a fork of `options` paths; -1 when the lane holds none.
  static int OptionOnLeftLane(int options);
  static int OptionOnCenterLane(int options);
  static int OptionOnRightLane(int options);

 protected:
  void OnAwakeEvent() override;
  void OnStartEvent() override;
  void OnDestroyEvent() override;

 private:
  using Arrival = std::function<void()>;

  void ResetProgressRecord() { progress = LevelProgress{}; }
  void FindCurrentNodeObjects();
  void SubscribeToPathManager();
  void HandleBuilderPathSelected(int index);
  void HandleGameStateChange(GameStates state);
  void BeginAtStartPoint();
  void RefreshProgress();
  void RefreshTexts(const LevelNode& node);
  bool CheckCanProgress();
  bool StepInFork(const LevelNode& node);
  bool StepInSingleRoom(const LevelNode& node);
  void GoToNextNode();
  bool LookForCurrentRoom();
  int PathRoomCount() const;
  float RoomTargetTime(int roomIndex) const;

  void TravelToStartPoint();
  void TravelToRoom(int roomIndex);
  void TravelToEndPoint();
  bool CanTravelTo(const glm::vec3& target) const;
  void BeginTravel(engine::Sequence travel);
  void StopTravel();
  engine::PathCreator* TravelLane() const;

  engine::Sequence StraightTravel(glm::vec3 target, Arrival arrival);
  engine::Sequence LaneTravel(glm::vec3 target, float targetTime, Arrival arrival);
  engine::Sequence FinishTravel(Arrival arrival);
  engine::Sequence FindNodeObjectsNextFrame();
  engine::Sequence RestoreCurrentRoom();
  void SetSmoke(bool on);

  engine::SequenceHandle moveTask_;
  engine::SequenceHandle findTask_;
  engine::SequenceHandle restoreTask_;
  engine::Subscription builderPathSelected_;
  engine::Subscription gameStateChange_;
  bool completionReported_ = false;  // GameManager::LevelCompleted has been called for this level
};

}  // namespace game
