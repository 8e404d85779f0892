#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "game/train/eTrainCheckpointState.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class TrainController;

// The perk station, placed on the track ahead of the train after a wave that leads to a
// checkpoint (a pooled object of kind PerkStation). When the locomotive enters it, the train
// stops and the checkpoint screen opens; when the deal (or the treasure chest) is done, the train
// speeds away, settles back to cruise speed, the next wave starts and the station goes back to
// its pool. While it is switched on its two lamps blink in turn.
//
// Only the locomotive counts as the train arriving: the wagons carry the train's tag too, and
// each of them passing would stop the train again.
class TrainCheckpoint : public engine::Component {
 public:
  eTrainCheckpointState _StationState = eTrainCheckpointState::Idle;
  // The first two are the lamps.
  std::vector<engine::Ref<engine::GameObject>> _Lights;
  // Set on the template: how often the lamps swap (game time), how long the stopped train waits
  // for the screen, and how long it boosts before cruising on (both real time).
  float lampInterval = 0.5f;
  float screenDelay = 0.5f;
  float resumeDelay = 1.5f;

  // The gate's trigger events (its collider may sit on a child object, see TriggerRelay).
  void OnGateEnter(engine::Collider& other);
  void OnTriggerEnter(engine::Collider& other) override { OnGateEnter(other); }

  // The end of the checkpoint's deal or chest; ignored unless the station holds the train.
  void OnCheckPointComplete();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Sequence BlinkLamps();
  engine::Sequence ShowScreenLater();
  engine::Sequence ResumeLater();
  void SetLamp(std::size_t index, bool on) const;

  engine::Ref<TrainController> train_;
  engine::Subscription checkPointFinished_;
  engine::Subscription chestRewardComplete_;
};

}  // namespace game
