/*
 * Takes the station along a one-way path of states, Idle to Busy to Completed, and OnEnable
 * returns it to Idle. The gate sets Busy and remembers the train; a finished deal or chest sets
 * Completed. Each of these two steps starts a sequence for the delayed part of its work. The train
 * is held in train_ between the steps, and the later ones carry on without it if the reference has
 * become empty.
 */
#include "game/train/TrainCheckpoint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Tags.h"
#include "game/perks/CheckPointScreen.h"
#include "game/perks/Chest.h"
#include "game/rooms/EnemySpawner.h"
#include "game/services/PoolManager.h"
#include "game/services/RunTally.h"
#include "game/train/TrainController.h"
#include "game/ui/ScreenManager.h"

namespace game {

void TrainCheckpoint::OnEnable() {
  // A pooled station comes back with the state and train of its last use, so both are cleared
  // before it listens for new events.
  _StationState = eTrainCheckpointState::Idle;
  train_.Reset();
  checkPointFinished_ = CheckPointScreen::OnCheckPointFinished.Subscribe([this] { OnCheckPointComplete(); });
  chestRewardComplete_ = Chest::ChestRewardComplete.Subscribe([this] { OnCheckPointComplete(); });
  StartSequence(BlinkLamps());
}

void TrainCheckpoint::OnDisable() {
  checkPointFinished_.Reset();
  chestRewardComplete_.Reset();
}

void TrainCheckpoint::SetLamp(std::size_t index, bool on) const {
  if (index >= _Lights.size()) return;
  if (engine::GameObject* lamp = _Lights[index].Get()) lamp->SetActive(on);
}

engine::Sequence TrainCheckpoint::BlinkLamps() {
  bool first = true;
  for (;;) {
    SetLamp(0, first);
    SetLamp(1, !first);
    co_await engine::Wait(lampInterval);
    first = !first;
  }
}

void TrainCheckpoint::OnGateEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (!object.CompareTag(engine::Tags::kTrain)) return;
  TrainController* train = object.GetComponentInParent<TrainController>();
  if (!train) return;  // a wagon
  train_ = train;
  train->Movement().Stop();
  _StationState = eTrainCheckpointState::Busy;
  StartSequence(ShowScreenLater());
}

engine::Sequence TrainCheckpoint::ShowScreenLater() {
  co_await engine::WaitRealtime(screenDelay);
  if (!ScreenManager::IsInstanceNull()) ScreenManager::Instance()->ShowScreen(eScreen::CheckPointScreen);
}

void TrainCheckpoint::OnCheckPointComplete() {
  // Lets the first of the two completion events through and drops a second: once Completed, the
  // station cannot be counted twice or start ResumeLater again.
  if (_StationState != eTrainCheckpointState::Busy) return;
  _StationState = eTrainCheckpointState::Completed;
  RunTally::Count("stationsLeft");
  if (TrainController* train = train_.Get()) {
    TrainMovement& movement = train->Movement();
    movement.ResumeMoving();
    // SpeedUp replaces the cruise target set just above; ResumeLater brings that back after
    // resumeDelay, 1.5 s by default.
    movement.SpeedUp(movement.BoostSpeed());
  }
  StartSequence(ResumeLater());
}

engine::Sequence TrainCheckpoint::ResumeLater() {
  co_await engine::WaitRealtime(resumeDelay);
  if (TrainController* train = train_.Get()) train->Movement().ResumeMoving();
  if (EnemySpawner* spawner = scene().FindObjectOfType<EnemySpawner>()) spawner->SpawnNextInLineWave();
  // Last: going back to the pool switches this station off, which ends this sequence.
  if (!PoolManager::IsInstanceNull()) {
    PoolManager::Instance()->BackToPool(gameObject(), ePoolItem::PerkStation);
  } else {
    gameObject().SetActive(false);
  }
}

}  // namespace game
