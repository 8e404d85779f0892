#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/train/CargoType.h"
#include "game/train/ITrainUnit.h"

namespace engine {
class GameObject;
}

namespace game {

class TrainController;

// A wagon. While attached to the train it follows the locomotive after every frame's movement,
// whatever the game state: with smooth movement it blends toward its spot by the train's speed
// × the frame time, so a wagon that lags freezes while the train stands and closes up once it
// moves. It counts the enemies that ride on it.
//
// Still to come on the wagon: carrying the character that stands on it (after each placement),
// dropping riders on the enemies' death event, and the traps on its two mounting points.
class CargoUnit : public engine::Component, public ITrainUnit {
 public:
  // Set on the wagon template.
  game::CargoType cargoType = game::CargoType::Freight;
  float weight = 1.0f;
  bool smoothMovement = true;
  // How many enemies may ride at once.
  int _MaxPeopleOnBoard = 0;
  // Trap mounting points (either may be missing); the mounting itself is not built yet.
  engine::Ref<engine::GameObject> leftAttachmentPoint;
  engine::Ref<engine::GameObject> rightAttachmentPoint;

  // ITrainUnit
  engine::Transform& Transform() override;
  void AttachToTrain(TrainMovement* movement, int index) override;
  void DetachFromTrain() override;
  void UpdatePosition(const glm::vec3& position, const glm::vec3& forward) override;
  void AddCargo(engine::Transform& rider) override;
  void RemoveCargo(engine::Transform& rider) override;
  bool HasSpace() const override;
  bool HasSpecificEnemy(const engine::Transform& rider) const override;

  game::CargoType CargoType() const { return cargoType; }
  float Weight() const { return weight; }
  bool IsAttached() const { return isAttached; }
  int UnitIndex() const { return unitIndex; }
  int RiderCount() const;
  void SetCargoType(game::CargoType type) { cargoType = type; }
  void SetWeight(float value) { weight = value; }
  void SetSmoothMovement(bool value) { smoothMovement = value; }

 protected:
  void LateUpdate() override;

 private:
  // The movement the wagon follows, while its train still exists.
  TrainMovement* Following() const;
  void PruneRiders() const;

  TrainMovement* trainMovement = nullptr;
  engine::Ref<TrainController> trainOwner_;
  bool ownedByController_ = false;
  int unitIndex = 0;
  bool isAttached = false;
  // Enemies riding on the wagon; riders whose object is gone drop out.
  mutable std::vector<engine::Ref<engine::GameObject>> _CargoTotal;
};

}  // namespace game
