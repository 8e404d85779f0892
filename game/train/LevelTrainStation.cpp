/*
 * Places stations on the track from two wave events and a per-frame check, then ends the level
 * from the end station's trigger. Each placement turns a distance along the track into a position
 * and heading through TrackPose, which needs a train with a track. The flags endStationShown_ and
 * completing_ keep the check from running again, and OnEnable clears both.
 */
#include "game/train/LevelTrainStation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Tags.h"
#include "game/core/GameManager.h"
#include "game/level/LevelSystem.h"
#include "game/rooms/EnemySpawner.h"
#include "game/services/PoolManager.h"
#include "game/train/TrainController.h"

namespace game {

void LevelTrainStation::OnEnable() {
  waveEnded_ = EnemySpawner::OnWaveEnded.Subscribe([this](const WaveData& wave) { HandleWaveEnded(wave); });
  allWavesFinished_ = EnemySpawner::OnAllWaveFinished.Subscribe([this] { HandleAllWavesFinished(); });
  // Each enable starts over with the station hidden and both flags clear.
  if (engine::GameObject* station = _ActivationStation.Get()) station->SetActive(false);
  completing_ = false;
  endStationShown_ = false;
}

void LevelTrainStation::OnDisable() {
  waveEnded_.Reset();
  allWavesFinished_.Reset();
}

TrainController* LevelTrainStation::Train() const {
  if (!LevelSystem::IsInstanceNull()) {
    // The level's own train wins; the scene search covers a missing level system or an empty
    // reference.
    if (TrainController* train = LevelSystem::Instance()->_Train.Get()) return train;
  }
  return scene().FindObjectOfType<TrainController>();
}

bool LevelTrainStation::TrackPose(float distance, glm::vec3& position, float& yaw) const {
  TrainController* train = Train();
  if (!train || !train->Movement().Track()) return false;
  const TrainMovement& movement = train->Movement();
  // On a track 500 long, a request for 510 gives the pose at 500.
  const float d = std::clamp(distance, 0.0f, movement.TrackLength());
  position = movement.GetPositionAtDistance(d);
  yaw = engine::math::ToEuler(engine::math::LookRotation(movement.GetForwardAtDistance(d), engine::math::kUp)).y;
  return true;
}

void LevelTrainStation::HandleWaveEnded(const WaveData& wave) {
  if (!wave.hasCheckPoint || PoolManager::IsInstanceNull()) return;
  TrainController* train = Train();
  if (!train) return;
  glm::vec3 position(0.0f);
  float yaw = 0.0f;
  // The pose is worked out before the pool is asked, so a failure here leaves no station spawned
  // and unplaced.
  if (!TrackPose(train->Movement().DistanceTravelled() + perkStationDistance, position, yaw)) return;
  engine::GameObject* station = PoolManager::Instance()->SpawnObject(ePoolItem::PerkStation);
  if (!station) return;
  station->transform().SetPositionAndRotation(position, engine::math::Euler(0.0f, yaw, perkStationRoll));
  station->SetActive(true);
  lastPerkStation_ = station;
}

void LevelTrainStation::HandleAllWavesFinished() {
  if (TrainController* train = Train()) ShowEndStation(train->Movement().DistanceTravelled() + spawnDistanceOffset);
}

void LevelTrainStation::ShowEndStation(float distance) {
  engine::GameObject* station = _ActivationStation.Get();
  if (!station) return;
  glm::vec3 position(0.0f);
  float yaw = 0.0f;
  if (!TrackPose(distance, position, yaw)) return;
  station->SetActive(true);
  station->transform().SetPositionAndRotation(position, engine::math::Euler(0.0f, yaw, 0.0f));
  endStationShown_ = true;
}

void LevelTrainStation::Update() {
  if (endStationShown_ || completing_) return;
  TrainController* train = Train();
  if (!train || !train->Movement().Track()) return;
  const TrainMovement& movement = train->Movement();
  // Only a track that stops the train has an end to reach; a looping one runs on.
  if (movement.GetEndOfPathInstruction() != engine::EndOfPathInstruction::Stop) return;
  const float length = movement.TrackLength();
  // With a track of 500 and an offset of 20 this passes from 480 on. If the last wave ends after
  // that, ShowEndStation runs again, but the clamp in TrackPose gives the same end point.
  if (movement.DistanceTravelled() + spawnDistanceOffset < length) return;
  ShowEndStation(length);
}

void LevelTrainStation::OnStationEnter(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (!object.CompareTag(engine::Tags::kTrain)) return;
  // The locomotive; the wagons behind it reaching the station later change nothing, and the
  // level completes once.
  TrainController* train = object.GetComponentInParent<TrainController>();
  if (!train || completing_) return;
  // Set before the wait starts, so a second entry during it returns above and cannot start another
  // completion.
  completing_ = true;
  train->Movement().Stop();
  StartSequence(CompleteLater());
}

engine::Sequence LevelTrainStation::CompleteLater() {
  co_await engine::WaitRealtime(completionDelay);
  // The wait spans frames, so the game manager is looked up only now and may be gone.
  if (GameManager::IsInstanceNull()) co_return;
  GameManager* game = GameManager::Instance();
  // A character that fell while the train pulled in has lost the level already.
  if (game->GameState() == GameStates::GameOver) co_return;
  game->LevelCompleted();
}

}  // namespace game
