#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class TrainController;
struct WaveData;

// Follows the waves of the level: after a wave that leads to a checkpoint it places a perk
// station (from the pool) on the track ahead of the train; after the last wave it shows the
// level's end station ahead of the train. The locomotive entering the end station stops the
// train and, a moment later, completes the level (once).
//
// The end of a track that stops the train is always an end station: a train that comes within
// spawnDistanceOffset of it with waves still to play finds the station there, and the level
// ends as it would after the last wave, rather than halting in an empty field for good. The
// completion is called off when the level was lost in the meantime.
class LevelTrainStation : public engine::Component {
 public:
  // Set on the scene object.
  engine::Ref<engine::GameObject> _ActivationStation;
  float spawnDistanceOffset = 20.0f;  // how far ahead of the train the end station appears
  float perkStationDistance = 40.0f;  // how far ahead a perk station appears
  float perkStationRoll = -90.0f;     // the perk station's turn about its forward axis, degrees
  float completionDelay = 2.0f;       // real seconds from the stop to the completed level

  // The end station's trigger events (its collider may sit on a child object, see TriggerRelay).
  void OnStationEnter(engine::Collider& other);

  void HandleWaveEnded(const WaveData& wave);
  void HandleAllWavesFinished();
  // The perk station placed last (it may have gone back to its pool since).
  engine::GameObject* LastPerkStation() const { return lastPerkStation_.Get(); }
  bool IsCompleting() const { return completing_; }
  bool IsEndStationShown() const { return endStationShown_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ShowEndStation(float distance);
  engine::Sequence CompleteLater();
  TrainController* Train() const;
  // The track's point at `distance` (clamped to the track) and its heading, in degrees.
  bool TrackPose(float distance, glm::vec3& position, float& yaw) const;

  engine::Ref<engine::GameObject> lastPerkStation_;
  bool completing_ = false;
  bool endStationShown_ = false;
  engine::Subscription waveEnded_;
  engine::Subscription allWavesFinished_;
};

}  // namespace game
