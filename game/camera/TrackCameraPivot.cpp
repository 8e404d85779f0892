/*
 * Keeps a camera pivot on the train and character, turning it toward the train's heading. Each
 * late update asks for a target yaw, limits the turn toward it and places the pivot, which
 * recomputes the look point from the current positions. So position follows at once, while only
 * yaw is smoothed. Without a train the pivot stays where it is and keeps its yaw; the first
 * heading found is taken without a turn.
 */
#include "game/camera/TrackCameraPivot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/level/LevelSystem.h"
#include "game/player/PlayerController.h"
#include "game/train/ITrainUnit.h"
#include "game/train/TrainController.h"

namespace game {

namespace {

constexpr float kTiny = 1e-4f;
constexpr double kLookupInterval = 0.5;  // real seconds between looks for a missing train or character

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// Yaw 0 faces +Z and 90 faces +X, hence x before z in atan2.
float YawOf(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// The signed turn from `from` to `to`, the shorter way, in (-180, 180].
float DeltaAngle(float from, float to) {
  // From 170 to -170, fmod leaves -340 and the wrap gives +20, so the view crosses the seam the
  // short way.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

}  // namespace

TrainController* TrackCameraPivot::Train() const {
  // Unscaled time keeps the retries going while game time is slowed or stopped; the interval
  // spares a scene search every frame while nothing is found.
  if (!train_ && time().unscaledTime - lastLookup_ >= kLookupInterval) {
    lastLookup_ = time().unscaledTime;
    if (!LevelSystem::IsInstanceNull()) train_ = LevelSystem::Instance()->_Train;
    if (!train_) train_ = scene().FindObjectOfType<TrainController>();
  }
  return train_.Get();
}

engine::GameObject* TrackCameraPivot::Character() const {
  if (!character_ && time().unscaledTime - lastCharacterLookup_ >= kLookupInterval) {
    lastCharacterLookup_ = time().unscaledTime;
    if (!LevelSystem::IsInstanceNull()) character_ = LevelSystem::Instance()->_Player;
    if (!character_) {
      if (auto* player = scene().FindObjectOfType<PlayerController>()) character_ = &player->gameObject();
    }
  }
  return character_.Get();
}

bool TrackCameraPivot::TrainSpan(glm::vec3& head, glm::vec3& tail) const {
  const TrainController* train = Train();
  if (!train) return false;
  head = train->transform().Position();
  tail = head;
  if (ITrainUnit* last = train->TrainUnitHandler().LastUnit()) tail = last->Transform().Position();
  return true;
}

bool TrackCameraPivot::TargetYaw(float& yaw) const {
  glm::vec3 head, tail;
  if (!TrainSpan(head, tail)) return false;
  const TrainController* train = Train();
  const TrainMovement& movement = train->Movement();
  glm::vec3 ahead = head + train->transform().Forward() * settings.lookAhead;
  if (movement.Track()) ahead = movement.GetPositionAtDistance(movement.DistanceTravelled() + settings.lookAhead);
  glm::vec3 along = Flat(ahead - tail);
  // A train of a locomotive alone on a track's last stretch: its own facing.
  if (glm::length(along) < kTiny) along = Flat(train->transform().Forward());
  // A heading with no horizontal part has no yaw, so the caller keeps its own.
  if (glm::length(along) < kTiny) return false;
  yaw = YawOf(along);
  return true;
}

glm::vec3 TrackCameraPivot::LookPoint() const {
  glm::vec3 head, tail;
  if (!TrainSpan(head, tail)) return transform().Position();
  const glm::vec3 middle = (head + tail) * 0.5f;
  glm::vec3 point = middle;
  const engine::GameObject* character = Character();
  const glm::vec3 at = character ? character->transform().Position() : middle;
  if (character) {
    const float w = std::clamp(settings.characterWeight, 0.0f, 1.0f);
    // Off the train (the node flow's travels): the character alone.
    if (glm::length(Flat(at - middle)) > settings.characterReach) return at;
    point = middle + (at - middle) * w;
  }
  const engine::GameObject* rig = view.Get();
  // The rig's forward includes its own turn about the pivot, so the near and far limits swap ends
  // with the view.
  glm::vec3 heading = Flat(rig ? rig->transform().Forward() : transform().Forward());
  if (glm::length(heading) <= kTiny) return point;
  heading = glm::normalize(heading);
  // Where the three lie along the view from the point, and how far the point may slide so that
  // they all fit; when they cannot, it takes the middle of the two limits.
  float nearest = 0.0f, farthest = 0.0f;
  for (const glm::vec3& p : {head, tail, at}) {
    const float s = glm::dot(Flat(p - point), heading);
    nearest = std::min(nearest, s);
    farthest = std::max(farthest, s);
  }
  const float low = farthest - settings.farReach;
  const float high = nearest + settings.nearReach;
  // With reaches 9 and 22 and points at -15 and 15, the limits are -7 and -6, so the point slides
  // -6. Points at -20 and 20 give -2 and -11, which cannot both hold, so it slides -6.5.
  const float slide = low <= high ? std::clamp(0.0f, low, high) : 0.5f * (low + high);
  return point + heading * slide;
}

void TrackCameraPivot::Place(float yaw) {
  yaw_ = yaw;
  transform().SetPositionAndRotation(LookPoint(), engine::math::Euler(0.0f, yaw_, 0.0f));
}

void TrackCameraPivot::Snap() {
  float target = yaw_;
  // Without a train placed_ keeps its value, so a first heading found later is still taken at
  // once.
  placed_ = TargetYaw(target) || placed_;
  Place(target);
}

void TrackCameraPivot::LateUpdate() {
  float target = yaw_;
  if (!TargetYaw(target)) {
    Place(yaw_);
    return;
  }
  if (!placed_) {
    placed_ = true;
    Place(target);
    return;
  }
  const float dt = time().deltaTime;
  const float gap = DeltaAngle(yaw_, target);
  // The exponential makes the smoothing independent of frame rate. A gap of 90 with dt 0.02 and
  // turnTime 0.8 asks for about 2.2 degrees, which a maxTurnSpeed of 35 then cuts to 0.7.
  float turn = settings.turnTime > 0.0f ? gap * (1.0f - std::exp(-dt / settings.turnTime)) : gap;
  const float most = settings.maxTurnSpeed * dt;
  if (settings.maxTurnSpeed > 0.0f) turn = std::clamp(turn, -most, most);
  Place(yaw_ + turn);
}

}  // namespace game
