/*
 * Connects the train's movement and wagon chain to the object's life cycle and to the waves. A
 * frame takes one of two routes: a led train follows its leader, while a train on a track first
 * checks for a changed track and then moves if the game is Playing. Wave events change only the
 * target speed, which later Move calls work toward.
 */
#include "game/train/TrainController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/rooms/EnemySpawner.h"

namespace game {

void TrainController::OnAwakeEvent() {
  stateChanged_ = trainMovement.OnStateChanged.Subscribe([this](TrainState s) { HandleStateChanged(s); });
  speedChanged_ = trainMovement.OnSpeedChanged.Subscribe([this](float v) { HandleSpeedChanged(v); });
  // The movement goes first, so the locomotive has its distance and place before the chain is
  // initialised.
  trainMovement.Initialize(transform().Position(), this);
  _TrainUnitHandler.Initialize(this);
}

void TrainController::OnEnableEvent() {
  waveEnded_ = EnemySpawner::OnWaveEnded.Subscribe([this](const WaveData& w) { HandleWaveEnded(w); });
  allWavesFinished_ = EnemySpawner::OnAllWaveFinished.Subscribe([this] { HandleAllWavesFinished(); });
}

void TrainController::OnDisableEvent() {
  waveEnded_.Reset();
  allWavesFinished_.Reset();
}

void TrainController::OnDestroyEvent() {
  stateChanged_.Reset();
  speedChanged_.Reset();
}

void TrainController::Update() {
  if (trainMovement.IsLed()) {
    // Led by the node flow's player object, which travels in Transitioning: whatever the state.
    trainMovement.FollowLeader(time().deltaTime);
    return;
  }
  // Ahead of the Playing check, so a level switched on in another state still gets the train onto
  // its track.
  if (trainMovement.RefreshTrack()) _TrainUnitHandler.PlaceUnitsOnTrack();
  if (GameManager::IsInstanceNull()) return;
  if (GameManager::Instance()->GameState() != GameStates::Playing) return;
  trainMovement.Move(time().deltaTime);
}

void TrainController::HandleStateChanged(TrainState) {}

void TrainController::HandleSpeedChanged(float) {}

void TrainController::HandleWaveEnded(const WaveData& wave) {
  if (wave.hasCheckPoint) trainMovement.SetSpeed(trainMovement.BoostSpeed());
}

void TrainController::HandleAllWavesFinished() { trainMovement.SetSpeed(trainMovement.BoostSpeed()); }

}  // namespace game
