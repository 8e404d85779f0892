#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/core/Singleton.h"
#include "game/train/TrainMovement.h"
#include "game/train/TrainUnitHandler.h"

namespace game {

struct WaveData;

// The locomotive: owns the train's movement and its chain of wagons, both built when the object
// is created. The train moves only while the game is Playing; in every other state its speeds,
// distance and state stay as they are. It speeds up to the boost speed when a wave that leads
// to a checkpoint ends and when the last wave is over.
class TrainController : public Singleton<TrainController> {
 public:
  // A marker at the front of the locomotive, set on the scene object.
  engine::Ref<engine::GameObject> TrainForwardPos;

  TrainMovement& Movement() { return trainMovement; }
  const TrainMovement& Movement() const { return trainMovement; }
  game::TrainUnitHandler& TrainUnitHandler() { return _TrainUnitHandler; }
  const game::TrainUnitHandler& TrainUnitHandler() const { return _TrainUnitHandler; }

  // Set on the scene object before it is created; the movement and the chain read them then.
  void SetEndOfPathInstruction(engine::EndOfPathInstruction instruction) {
    trainMovement.SetEndOfPathInstruction(instruction);
  }

 protected:
  void OnAwakeEvent() override;
  void OnEnableEvent() override;
  void OnDisableEvent() override;
  void OnDestroyEvent() override;
  void Update() override;

 private:
  void HandleStateChanged(TrainState state);
  void HandleSpeedChanged(float speed);
  void HandleWaveEnded(const WaveData& wave);
  void HandleAllWavesFinished();

  TrainMovement trainMovement;
  game::TrainUnitHandler _TrainUnitHandler;
  engine::Subscription stateChanged_;
  engine::Subscription speedChanged_;
  engine::Subscription waveEnded_;
  engine::Subscription allWavesFinished_;
};

}  // namespace game
