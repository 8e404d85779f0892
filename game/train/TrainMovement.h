#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "engine/path/EndOfPathInstruction.h"
#include "game/train/IMovable.h"
#include "game/train/TrainState.h"
#include "game/train/TrainTrail.h"

namespace engine {
class GameObject;
class PathCreator;
}  // namespace engine

namespace game {

class TrainController;
class TrainData;

// The locomotive's speed and its distance along the current level's track. Every speed command
// sets only the target speed; Move brings the current speed toward it at the sheet's
// acceleration or deceleration, advances the distance and places the locomotive.
//
// Speeds, accelerations and the wagon spacing are read from the train's sheet (TrainData) each
// time they are needed.
//
// A led train (SetLeader, before Initialize) runs no track: the node flow's player object leads
// it. The locomotive stands on the leader, kLocomotiveHeight above it, the distance is the length
// of the trail the leader leaves, and positions along the train (the wagons' spots) lie on that
// trail. Speed commands then change nothing.
class TrainMovement : public IMovable {
 public:
  // Height of the locomotive above the track.
  static constexpr float kLocomotiveHeight = 0.5f;

  // Takes the current level's track, puts the distance at the track's closest point to
  // `startPosition`, sets the cruise speed as target and places the locomotive.
  void Initialize(const glm::vec3& startPosition, TrainController* controller);
  // When the level system's current track is no longer the one the train runs on (another level
  // was switched on), moves onto the new track at its closest point to the locomotive, keeping
  // the speeds. Returns whether the track changed.
  bool RefreshTrack();

  // The object the train follows instead of a track; none for a train on a track.
  void SetLeader(engine::GameObject* leader);
  bool IsLed() const { return led_; }
  // Once a frame while led, in every game state: the locomotive moves onto the leader, the trail
  // grows by the way the leader went, and the speed is the distance covered over the frame.
  void FollowLeader(float deltaTime);
  const TrainTrail& Trail() const { return trail_; }

  // IMovable
  void Move(float deltaTime) override;
  void Stop() override { targetSpeed = 0.0f; }
  void SetSpeed(float speed) override { targetSpeed = speed; }
  float GetCurrentSpeed() const override { return currentSpeed; }

  // Target speed := the cruise speed.
  void ResumeMoving();
  // Target speed lowered by `amount`, never below 0.
  void SlowDown(float amount);
  // Target speed := `amount` (it sets, it does not add).
  void SpeedUp(float amount) { targetSpeed = amount; }

  void SetEndOfPathInstruction(engine::EndOfPathInstruction instruction) { endOfPathInstruction = instruction; }
  engine::EndOfPathInstruction GetEndOfPathInstruction() const { return endOfPathInstruction; }

  // The track's point and direction at distance `d` under the end-of-path mode; the origin and
  // +Z when there is no track. Distances before the track's start (wagons behind a locomotive
  // that stands near it) lie on the straight line extending the track backwards from its start,
  // except under Loop once the train has wrapped, where they wrap to the track's end.
  glm::vec3 GetPositionAtDistance(float d) const;
  glm::vec3 GetForwardAtDistance(float d) const;

  float MaxSpeed() const;
  float BoostSpeed() const;
  float UnitSpacing() const;
  float CurrentSpeed() const { return currentSpeed; }
  float TargetSpeed() const { return targetSpeed; }
  float DistanceTravelled() const { return distanceTravelled; }
  TrainState State() const { return state; }
  // The track the train runs on; none before Initialize or when the level has none.
  engine::PathCreator* Track() const { return track.Get(); }
  float TrackLength() const;
  TrainController* Controller() const { return _TrainController; }

  engine::Event<TrainState> OnStateChanged;
  engine::Event<float> OnSpeedChanged;

 private:
  static const TrainData& Sheet();
  static engine::PathCreator* LevelTrack();
  void PlaceLocomotive();
  bool BeforeTrackStart(float d) const;

  TrainController* _TrainController = nullptr;
  float currentSpeed = 0.0f;
  float targetSpeed = 0.0f;
  float distanceTravelled = 0.0f;
  TrainState state = TrainState::Stopped;
  engine::Ref<engine::PathCreator> track;
  engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Loop;
  // Times the distance has wrapped past the track's end under Loop.
  int laps_ = 0;
  bool led_ = false;
  engine::Ref<engine::GameObject> leader_;
  TrainTrail trail_;
};

}  // namespace game
