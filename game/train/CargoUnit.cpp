#include "game/train/CargoUnit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/train/TrainController.h"
#include "game/train/TrainMovement.h"

namespace game {

engine::Transform& CargoUnit::Transform() { return transform(); }

void CargoUnit::AttachToTrain(TrainMovement* movement, int index) {
  trainMovement = movement;
  TrainController* controller = movement ? movement->Controller() : nullptr;
  trainOwner_ = controller;
  ownedByController_ = controller != nullptr;
  unitIndex = index;
  isAttached = true;
}

void CargoUnit::DetachFromTrain() {
  trainMovement = nullptr;
  trainOwner_.Reset();
  ownedByController_ = false;
  isAttached = false;
}

TrainMovement* CargoUnit::Following() const {
  if (!isAttached || !trainMovement) return nullptr;
  if (ownedByController_ && !trainOwner_) return nullptr;
  return trainMovement;
}

void CargoUnit::LateUpdate() {
  const TrainMovement* movement = Following();
  if (!movement) return;
  const float d = movement->DistanceTravelled() - movement->UnitSpacing() * static_cast<float>(unitIndex);
  UpdatePosition(movement->GetPositionAtDistance(d), movement->GetForwardAtDistance(d));
}

void CargoUnit::UpdatePosition(const glm::vec3& position, const glm::vec3& forward) {
  engine::Transform& t = transform();
  const glm::quat look = engine::math::LookRotation(forward, engine::math::kUp);
  if (!smoothMovement) {
    t.SetPositionAndRotation(position, look);
    return;
  }
  const TrainMovement* movement = Following();
  const float blend = (movement ? movement->CurrentSpeed() : 0.0f) * time().deltaTime;
  t.SetPositionAndRotation(engine::math::Lerp(t.Position(), position, blend),
                           engine::math::Slerp(t.Rotation(), look, blend));
}

void CargoUnit::PruneRiders() const {
  _CargoTotal.erase(std::remove_if(_CargoTotal.begin(), _CargoTotal.end(),
                                   [](const engine::Ref<engine::GameObject>& r) { return !r; }),
                    _CargoTotal.end());
}

void CargoUnit::AddCargo(engine::Transform& rider) {
  if (HasSpecificEnemy(rider)) return;
  _CargoTotal.emplace_back(&rider.gameObject());
}

void CargoUnit::RemoveCargo(engine::Transform& rider) {
  _CargoTotal.erase(
      std::remove_if(_CargoTotal.begin(), _CargoTotal.end(),
                     [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == &rider.gameObject(); }),
      _CargoTotal.end());
}

bool CargoUnit::HasSpace() const { return RiderCount() < _MaxPeopleOnBoard; }

bool CargoUnit::HasSpecificEnemy(const engine::Transform& rider) const {
  PruneRiders();
  return std::any_of(_CargoTotal.begin(), _CargoTotal.end(),
                     [&](const engine::Ref<engine::GameObject>& r) { return r.Get() == &rider.gameObject(); });
}

int CargoUnit::RiderCount() const {
  PruneRiders();
  return static_cast<int>(_CargoTotal.size());
}

}  // namespace game
