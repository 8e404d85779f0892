/*
 * Turns speed commands into a distance, and the distance into a pose for the locomotive. On a
 * track, Move eases the current speed, advances the distance, updates the state and places the
 * locomotive last; for a led train, FollowLeader derives the same values from the leader's own
 * motion. Both keep their result in distanceTravelled, and the position lookups use that same
 * scale, along the track or along the trail.
 */
#include "game/train/TrainMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/path/PathCreator.h"
#include "game/core/DataManager.h"
#include "game/level/Level.h"
#include "game/level/LevelSystem.h"
#include "game/progression/TrainData.h"
#include "game/train/TrainController.h"

namespace game {

const TrainData& TrainMovement::Sheet() {
  if (const TrainData* sheet = DataManager::GetTrainData()) return *sheet;
  // No registry (a scene built without one): the sheet's own defaults.
  static const TrainData defaults;
  return defaults;
}

engine::PathCreator* TrainMovement::LevelTrack() {
  LevelSystem* levels = LevelSystem::Instance();
  Level* level = levels ? levels->CurrentLevel() : nullptr;
  return level ? level->Track() : nullptr;
}

float TrainMovement::MaxSpeed() const { return Sheet().TrainMaxSpeed; }
float TrainMovement::BoostSpeed() const { return Sheet().TrainBoostSpeed; }
float TrainMovement::UnitSpacing() const { return Sheet().UnitSpacing; }

float TrainMovement::TrackLength() const {
  const engine::PathCreator* path = track.Get();
  return path ? path->vertexPath().Length() : 0.0f;
}

void TrainMovement::SetLeader(engine::GameObject* leader) {
  leader_ = leader;
  // Kept apart from leader_: if that reference comes back empty later, the train stays led and
  // stands still instead of looking for a track.
  led_ = leader != nullptr;
}

void TrainMovement::Initialize(const glm::vec3& startPosition, TrainController* controller) {
  if (led_) {
    // No track: the trail starts where the leader stands, pointing the way it faces.
    _TrainController = controller;
    track = nullptr;
    const engine::GameObject* leader = leader_.Get();
    trail_.Reset(leader ? leader->transform().Position() : startPosition,
                 leader ? leader->transform().Forward() : engine::math::kForward);
    distanceTravelled = trail_.HeadDistance();
    currentSpeed = 0.0f;
    targetSpeed = 0.0f;
    PlaceLocomotive();
    return;
  }
  track = LevelTrack();
  laps_ = 0;
  if (const engine::PathCreator* path = track.Get()) {
    // The closest time is a fraction of the path, so 0.25 on a track 80 long gives distance 20.
    // Without a track the distance keeps its earlier value.
    distanceTravelled = path->vertexPath().GetClosestTimeOnPath(startPosition) * path->vertexPath().Length();
  }
  _TrainController = controller;
  currentSpeed = 0.0f;
  targetSpeed = MaxSpeed();
  PlaceLocomotive();
}

bool TrainMovement::RefreshTrack() {
  if (led_) return false;
  engine::PathCreator* current = LevelTrack();
  if (current == track.Get()) return false;
  track = current;
  // Laps belong to the old track; keeping them would make wagons behind the new start wrap to its
  // far end under Loop.
  laps_ = 0;
  if (current && _TrainController) {
    distanceTravelled = current->vertexPath().GetClosestDistanceAlongPath(_TrainController->transform().Position());
  }
  PlaceLocomotive();
  return true;
}

void TrainMovement::ResumeMoving() { targetSpeed = MaxSpeed(); }

void TrainMovement::SlowDown(float amount) {
  // A target of 3 lowered by 5 gives -2 and ends at 0, so slowing down never sets a backward
  // speed.
  const float lowered = targetSpeed - amount;
  targetSpeed = lowered <= 0.0f ? 0.0f : lowered;
}

void TrainMovement::Move(float deltaTime) {
  const engine::PathCreator* path = track.Get();
  if (!path) return;
  const TrainData& sheet = Sheet();

  if (!engine::math::Approximately(currentSpeed, targetSpeed)) {
    const float step =
        (targetSpeed - currentSpeed > 0.0f ? sheet.TrainAcceleration : sheet.TrainDeAcceleration) * deltaTime;
    // MoveTowards stops at the target, so a long frame cannot overshoot it. An acceleration of 5
    // and a frame of 0.02 s make a step of 0.1.
    currentSpeed = engine::math::MoveTowards(currentSpeed, targetSpeed, step);
    OnSpeedChanged.Raise(currentSpeed);
  } else {
    // Rounding can leave the speed a hair off its target, where it would stay for good (and the
    // train would never count as cruising): it is the target.
    currentSpeed = targetSpeed;
  }

  distanceTravelled += currentSpeed * deltaTime;
  const float length = path->vertexPath().Length();
  switch (endOfPathInstruction) {
    case engine::EndOfPathInstruction::Stop:
      distanceTravelled = std::clamp(distanceTravelled, 0.0f, length);
      // Repeated by each Move at the end of the track, so a new speed command there is soon
      // cancelled. The current speed still runs down at the deceleration rate, and the state reads
      // Slowing although the clamp already holds the train in place.
      if (distanceTravelled >= length) targetSpeed = 0.0f;
      break;
    case engine::EndOfPathInstruction::Loop:
      if (length > 0.0f) {
        // On a track 100 long, a distance of 205 gives 2 wraps, a distance of 5 and two more laps.
        // The clamp below catches rounding at either end.
        const float wraps = std::floor(distanceTravelled / length);
        distanceTravelled = std::clamp(distanceTravelled - length * wraps, 0.0f, length);
        laps_ += static_cast<int>(wraps);
      } else {
        distanceTravelled = 0.0f;
      }
      break;
    case engine::EndOfPathInstruction::Reverse:
      break;
  }

  TrainState next;
  // Needs both speeds at zero: a standing train with a target above zero already counts as
  // Accelerating.
  if (engine::math::Approximately(currentSpeed, 0.0f) && engine::math::Approximately(targetSpeed, 0.0f)) {
    next = TrainState::Stopped;
  } else if (currentSpeed < targetSpeed) {
    next = TrainState::Accelerating;
  } else if (currentSpeed > targetSpeed) {
    next = TrainState::Slowing;
  } else {
    next = TrainState::Moving;
  }
  if (next != state) {
    state = next;
    OnStateChanged.Raise(state);
  }

  PlaceLocomotive();
}

void TrainMovement::FollowLeader(float deltaTime) {
  if (!led_) return;
  if (const engine::GameObject* leader = leader_.Get()) {
    const float moved = trail_.Extend(leader->transform().Position());
    distanceTravelled = trail_.HeadDistance();
    // Moving 0.1 in a frame of 0.02 s is a speed of 5; a frame of no length counts as standing
    // still, which avoids dividing by zero.
    const float speed = deltaTime > 0.0f ? moved / deltaTime : 0.0f;
    if (!engine::math::Approximately(speed, currentSpeed)) {
      currentSpeed = speed;
      OnSpeedChanged.Raise(currentSpeed);
    }
  } else if (currentSpeed != 0.0f) {
    // With the leader gone the event goes out once, since the next frame finds the speed already
    // at 0.
    currentSpeed = 0.0f;
    OnSpeedChanged.Raise(currentSpeed);
  }
  const TrainState next = currentSpeed > 0.0f ? TrainState::Moving : TrainState::Stopped;
  if (next != state) {
    state = next;
    OnStateChanged.Raise(state);
  }
  PlaceLocomotive();
}

void TrainMovement::PlaceLocomotive() {
  if (led_) {
    const engine::GameObject* leader = leader_.Get();
    if (!leader || !_TrainController) return;
    // Upright whatever the leader's pitch: only its heading counts.
    const glm::vec3 forward = leader->transform().Forward();
    const glm::vec3 flat{forward.x, 0.0f, forward.z};
    // A leader facing straight up or down leaves no heading to look along, so the locomotive keeps
    // its rotation.
    const glm::quat rotation = glm::length(flat) > 1e-5f ? engine::math::LookRotation(flat, engine::math::kUp)
                                                         : _TrainController->transform().Rotation();
    _TrainController->transform().SetPositionAndRotation(
        leader->transform().Position() + glm::vec3(0.0f, kLocomotiveHeight, 0.0f), rotation);
    return;
  }
  if (!track || !_TrainController) return;
  const glm::vec3 position = GetPositionAtDistance(distanceTravelled) + glm::vec3(0.0f, kLocomotiveHeight, 0.0f);
  const glm::quat rotation = engine::math::LookRotation(GetForwardAtDistance(distanceTravelled), engine::math::kUp);
  _TrainController->transform().SetPositionAndRotation(position, rotation);
}

// With the locomotive at 3 and a spot 5 behind it, d is -2. Before the first lap that spot lies 2
// before the start, on the straight extension; after a lap under Loop, a track 100 long puts it at
// 98.
bool TrainMovement::BeforeTrackStart(float d) const {
  return d < 0.0f && !(endOfPathInstruction == engine::EndOfPathInstruction::Loop && laps_ > 0);
}

glm::vec3 TrainMovement::GetPositionAtDistance(float d) const {
  if (led_) return trail_.PointAt(d);
  const engine::PathCreator* path = track.Get();
  if (!path) return glm::vec3(0.0f);
  const engine::VertexPath& vertices = path->vertexPath();
  if (BeforeTrackStart(d)) {
    // Stop is passed so that distance 0 means the track's start in whatever mode the train runs.
    // As d is negative, adding direction times d goes backwards.
    const glm::vec3 start = vertices.GetPointAtDistance(0.0f, engine::EndOfPathInstruction::Stop);
    return start + vertices.GetDirectionAtDistance(0.0f, engine::EndOfPathInstruction::Stop) * d;
  }
  return vertices.GetPointAtDistance(d, endOfPathInstruction);
}

glm::vec3 TrainMovement::GetForwardAtDistance(float d) const {
  if (led_) return trail_.DirectionAt(d);
  const engine::PathCreator* path = track.Get();
  if (!path) return engine::math::kForward;
  const engine::VertexPath& vertices = path->vertexPath();
  if (BeforeTrackStart(d)) return vertices.GetDirectionAtDistance(0.0f, engine::EndOfPathInstruction::Stop);
  return vertices.GetDirectionAtDistance(d, endOfPathInstruction);
}

}  // namespace game
