#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/train/CargoType.h"
#include "game/train/ITrainUnit.h"

namespace engine {
class Collider;
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace game {

class TrainController;

// A wagon. While attached to the train it follows the locomotive after every frame's movement,
// whatever the game state: with smooth movement it blends toward its spot by the train's speed
// × the frame time, so a wagon that lags freezes while the train stands and closes up once it
// moves.
//
// It carries the character that stands on it: a collider tagged "Player" with a navigation
// agent that enters the wagon's rider volume rides until it leaves; after every placement each
// rider is moved along with the wagon (one standing on the wagon's own deck surface is carried
// by the deck already). It counts the enemies that have jumped onto it, and drops each one that
// dies.
//
// Traps take its two mounting points (AttachWeapon / DetachWeapon); a slot whose trap object is
// gone counts as free.
class CargoUnit : public engine::Component, public ITrainUnit {
 public:
  // Set on the wagon template.
  game::CargoType cargoType = game::CargoType::Freight;
  float weight = 1.0f;
  bool smoothMovement = true;
  // How many enemies may ride at once.
  int _MaxPeopleOnBoard = 0;
  // Trap mounting points (either may be missing).
  engine::Ref<engine::GameObject> leftAttachmentPoint;
  engine::Ref<engine::GameObject> rightAttachmentPoint;
  // The traps on each point; empty when free.
  engine::Ref<engine::GameObject> leftAttachedWeapon;
  engine::Ref<engine::GameObject> rightAttachedWeapon;

  // The character's agent while it stands on the wagon.
  std::vector<engine::Ref<engine::NavMeshAgent>> _AllAgentOnCargoUnit;
  // The wagon's last movement direction and position.
  glm::vec3 _DirectionPlatformMoving{0.0f};
  glm::vec3 _PreviousPlatformPos{0.0f};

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
  engine::Transform* LeftAttachmentPoint() const;
  engine::Transform* RightAttachmentPoint() const;
  // A point that exists and whose slot is empty.
  bool HasAvailableAttachmentPoint() const;
  // One of the free points (the left one when it exists and is free, then the right one), picked
  // at random between them; none when both are taken or missing.
  engine::Transform* GetAvailableAttachmentPoint();
  // Puts `weapon` on `point` when that is this wagon's left or right point and its slot is free;
  // false (nothing changed) otherwise.
  bool AttachWeapon(engine::Transform& weapon, engine::Transform& point);
  // Frees the left slot when it holds `weapon`, else the right slot when it does.
  void DetachWeapon(const engine::Transform& weapon);
  bool IsWeaponAttached(const engine::Transform& weapon) const;

  void SetCargoType(game::CargoType type) { cargoType = type; }
  void SetWeight(float value) { weight = value; }
  void SetSmoothMovement(bool value) { smoothMovement = value; }

  // The rider volume's events (its collider may sit on a child object, see TriggerRelay).
  void OnRiderEnter(engine::Collider& other);
  void OnRiderExit(engine::Collider& other);
  void OnTriggerEnter(engine::Collider& other) override { OnRiderEnter(other); }
  void OnTriggerExit(engine::Collider& other) override { OnRiderExit(other); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // The movement the wagon follows, while its train still exists.
  TrainMovement* Following() const;
  void PruneRiders() const;
  // Moves every rider by the wagon's last movement.
  void CarryRiders();
  static engine::NavMeshAgent* RiderAgent(engine::Collider& other);

  TrainMovement* trainMovement = nullptr;
  engine::Ref<TrainController> trainOwner_;
  bool ownedByController_ = false;
  int unitIndex = 0;
  bool isAttached = false;
  // Enemies riding on the wagon; riders whose object is gone drop out.
  mutable std::vector<engine::Ref<engine::GameObject>> _CargoTotal;
  engine::Subscription enemyDeath_;
};

}  // namespace game
