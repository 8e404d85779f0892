/*
 * Runs the reward chest from its placing on the track to its return to the pool. Enabling it
 * subscribes to the animated part's events, hides that part, places the chest and starts the wait
 * before it appears. OpenChest only triggers the animation; the shake, the payment and the ending
 * follow from the events which that animation raises.
 */
#include "game/perks/Chest.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/path/PathCreator.h"
#include "game/camera/CameraManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/perks/ChestCallbacks.h"
#include "game/services/PoolManager.h"
#include "game/train/TrainController.h"
#include "game/train/TrainMovement.h"

namespace game {

// With 5 ahead, 40 gives 45, while 98 on a track of 100 gives 100. The inner max keeps the upper
// bound from falling below the lower one, which std::clamp does not allow.
float Chest::PlacementDistance(float nearestDistance, float ahead, float trackLength) {
  return std::clamp(nearestDistance + ahead, 0.0f, std::max(trackLength, 0.0f));
}

void Chest::OnEnable() {
  // The same chest is used again from the pool, so the last opening must be forgotten here.
  opening_ = false;
  if (ChestCallbacks* callbacks = _ChestCallBacks.Get()) {
    dropped_ = callbacks->OnChestDropped.Subscribe([this] { Dropped(); });
    opened_ = callbacks->OnChestOpened.Subscribe([this] { Opened(); });
    complete_ = callbacks->OnChestComplete.Subscribe([this] { Completed(); });
    // Hidden until AppearLater or an early tap switches it on.
    callbacks->gameObject().SetActive(false);
  }
  PlaceOnTrack();
  StartSequence(AppearLater());
}

void Chest::OnDisable() {
  dropped_.Reset();
  opened_.Reset();
  complete_.Reset();
  if (ChestCallbacks* callbacks = _ChestCallBacks.Get()) callbacks->gameObject().SetActive(false);
}

void Chest::PlaceOnTrack() {
  // Without a train or a track the chest keeps the position it already has.
  if (TrainController::IsInstanceNull()) return;
  const TrainController* train = TrainController::Instance();
  // The level's track, as the train runs on it.
  const engine::PathCreator* track = train->Movement().Track();
  if (!track) return;
  const engine::GameObject* front = train->TrainForwardPos.Get();
  const glm::vec3 from = front ? front->transform().Position() : train->transform().Position();
  const engine::VertexPath& path = track->vertexPath();
  const float d = PlacementDistance(path.GetClosestDistanceAlongPath(from), settings.distanceAhead, path.Length());
  const glm::vec3 at = path.GetPointAtDistance(d, engine::EndOfPathInstruction::Stop);
  // Uses the same distance and end rule as the position, so the chest faces along the track at the
  // very point where it stands.
  const float yaw = path.GetYawAtDistance(d, engine::EndOfPathInstruction::Stop);
  transform().SetPositionAndRotation(at, engine::math::Euler(0.0f, yaw, 0.0f));
}

engine::Sequence Chest::AppearLater() {
  co_await engine::WaitRealtime(settings.appearDelay);
  if (ChestCallbacks* callbacks = _ChestCallBacks.Get()) callbacks->gameObject().SetActive(true);
}

void Chest::OpenChest() {
  ChestCallbacks* callbacks = _ChestCallBacks.Get();
  // opening_ stays set until the chest is enabled again, so further taps do not trigger the
  // animation twice.
  if (!callbacks || opening_) return;
  // A tap before it has dropped in: it appears now and opens as it lands.
  callbacks->gameObject().SetActive(true);
  if (engine::Animator* animator = callbacks->_ChestAnimator.Get()) animator->SetTrigger("Action");
  opening_ = true;
}

void Chest::Dropped() const {
  if (!CameraManager::IsInstanceNull()) {
    CameraManager::Instance()->Shake(settings.shakeDuration, settings.shakeAmplitude, settings.shakeFrequency);
  }
}

// With the default settings this pays 10 coins of value 2, so 20.
void Chest::Opened() const {
  // The coins go straight to the counter.
  ResourcesManager::AddResources(ResourceType::Coins, static_cast<float>(settings.coinCount) * settings.coinValue);
  // The bursting lid shakes the camera just as the landing does.
  Dropped();
}

void Chest::Completed() {
  if (!PoolManager::IsInstanceNull()) {
    PoolManager::Instance()->BackToPool(gameObject(), ePoolItem::ChestReward);
  } else {
    gameObject().SetActive(false);
  }
  // Raised last, so listeners run after the chest has been handed back or switched off.
  ChestRewardComplete.Raise();
}

}  // namespace game
