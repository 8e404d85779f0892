/*
 * Keeps a wagon at its place behind the locomotive and takes its passengers along. Each LateUpdate
 * asks Following for a live train, works out the wagon's distance along the track and passes the
 * pose to UpdatePosition, which places the wagon and then calls CarryRiders. Two separate lists
 * are kept: navigation agents that must be moved with the wagon, filled by trigger events, and
 * enemies that count against its capacity, filled by AddCargo. Both hold references that can go
 * empty, so they are pruned before use.
 */
#include "game/train/CargoUnit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Tags.h"
#include "game/enemies/EnemyAIController.h"
#include "game/train/TrainController.h"
#include "game/train/TrainMovement.h"

namespace game {

engine::Transform& CargoUnit::Transform() { return transform(); }

// Keeps a reference to the controller beside the raw movement pointer, because the pointer alone
// cannot tell that its train is gone. ownedByController_ remembers whether there was a controller
// at all, so that Following can tell a movement without one from a movement whose controller has
// since vanished.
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

// Everything here that reads the train's speed or distance goes through this check. Once the
// owning controller is gone it gives null before the stale movement pointer can be used; a
// movement attached without a controller is returned as it is.
TrainMovement* CargoUnit::Following() const {
  if (!isAttached || !trainMovement) return nullptr;
  if (ownedByController_ && !trainOwner_) return nullptr;
  return trainMovement;
}

void CargoUnit::OnEnable() {
  // Restarts the measurement from the current place, so that a move made while the wagon was
  // disabled does not count as its last movement.
  _PreviousPlatformPos = transform().Position();
  _DirectionPlatformMoving = glm::vec3(0.0f);
  enemyDeath_ = EnemyAIController::OnEnemyDeathGlobal.Subscribe(
      [this](EnemyAIController& enemy) { RemoveCargo(enemy.transform()); });
}

void CargoUnit::OnDisable() {
  enemyDeath_.Reset();
  // A wagon taken off the train carries no one any more.
  _AllAgentOnCargoUnit.clear();
}

engine::NavMeshAgent* CargoUnit::RiderAgent(engine::Collider& other) {
  engine::GameObject& object = other.gameObject();
  if (!object.CompareTag(engine::Tags::kPlayer)) return nullptr;
  // The tag is tested on the collider's own object, while the agent is looked up through its
  // parents, so the collider may sit on a child of the character.
  return object.GetComponentInParent<engine::NavMeshAgent>();
}

void CargoUnit::OnRiderEnter(engine::Collider& other) {
  engine::NavMeshAgent* agent = RiderAgent(other);
  if (!agent) return;
  // An agent is listed once even if several of its colliders enter; a second entry would have it
  // carried twice per frame.
  for (const auto& rider : _AllAgentOnCargoUnit) {
    if (rider.Get() == agent) return;
  }
  _AllAgentOnCargoUnit.emplace_back(agent);
}

void CargoUnit::OnRiderExit(engine::Collider& other) {
  engine::NavMeshAgent* agent = RiderAgent(other);
  if (!agent) return;
  _AllAgentOnCargoUnit.erase(std::remove_if(_AllAgentOnCargoUnit.begin(), _AllAgentOnCargoUnit.end(),
                                            [&](const engine::Ref<engine::NavMeshAgent>& r) { return r.Get() == agent; }),
                             _AllAgentOnCargoUnit.end());
}

// The direction comes from the wagon's measured displacement, but the length of the step comes
// from the train's speed: at speed 5 and a frame of 0.02 s each rider moves 0.1 along that
// direction, however far the wagon itself moved.
void CargoUnit::CarryRiders() {
  const glm::vec3 position = transform().Position();
  const glm::vec3 moved = position - _PreviousPlatformPos;
  // Normalizing a zero vector gives no valid direction, so a wagon that has barely moved uses zero
  // and its riders stay put.
  _DirectionPlatformMoving = glm::length(moved) > 0.00001f ? glm::normalize(moved) : glm::vec3(0.0f);
  // Updated before the early return below, so that the first rider to step on is not carried along
  // a direction measured from an old position.
  _PreviousPlatformPos = position;

  // Empty references must go first: the loop below uses each agent without a null check.
  _AllAgentOnCargoUnit.erase(std::remove_if(_AllAgentOnCargoUnit.begin(), _AllAgentOnCargoUnit.end(),
                                            [](const engine::Ref<engine::NavMeshAgent>& r) { return !r; }),
                             _AllAgentOnCargoUnit.end());
  if (_AllAgentOnCargoUnit.empty()) return;
  const TrainMovement* movement = Following();
  const float step = (movement ? movement->CurrentSpeed() : 0.0f) * time().deltaTime;
  for (const auto& rider : _AllAgentOnCargoUnit) {
    engine::NavMeshAgent* agent = rider.Get();
    if (!agent->IsActiveAndEnabled()) continue;
    // An agent standing on this wagon's own deck moves with the deck; carrying it again would
    // move it twice.
    engine::NavMeshSurface* surface = agent->Surface();
    if (surface && surface->gameObject().GetComponentInParent<CargoUnit>() == this) continue;
    agent->Warp(agent->Position() + _DirectionPlatformMoving * step);
  }
}

void CargoUnit::LateUpdate() {
  const TrainMovement* movement = Following();
  if (!movement) return;
  // With 100 travelled, a spacing of 8 and index 2, the wagon belongs at distance 84.
  const float d = movement->DistanceTravelled() - movement->UnitSpacing() * static_cast<float>(unitIndex);
  UpdatePosition(movement->GetPositionAtDistance(d), movement->GetForwardAtDistance(d));
}

void CargoUnit::UpdatePosition(const glm::vec3& position, const glm::vec3& forward) {
  engine::Transform& t = transform();
  const glm::quat look = engine::math::LookRotation(forward, engine::math::kUp);
  if (!smoothMovement) {
    t.SetPositionAndRotation(position, look);
  } else {
    const TrainMovement* movement = Following();
    // The blend is the share of the remaining gap closed this frame: speed 5 over 0.02 s gives
    // 0.1, a tenth of the way. At speed 0 the wagon keeps its pose.
    const float blend = (movement ? movement->CurrentSpeed() : 0.0f) * time().deltaTime;
    t.SetPositionAndRotation(engine::math::Lerp(t.Position(), position, blend),
                             engine::math::Slerp(t.Rotation(), look, blend));
  }
  // Has to follow the placement, since it compares the new position with the previous one.
  CarryRiders();
}

// Const so that the const queries can call it; that is why _CargoTotal is mutable.
void CargoUnit::PruneRiders() const {
  _CargoTotal.erase(std::remove_if(_CargoTotal.begin(), _CargoTotal.end(),
                                   [](const engine::Ref<engine::GameObject>& r) { return !r; }),
                    _CargoTotal.end());
}

// Adding the same enemy again changes nothing. The capacity is not tested here; callers ask
// HasSpace for that.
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

engine::Transform* CargoUnit::LeftAttachmentPoint() const {
  engine::GameObject* point = leftAttachmentPoint.Get();
  return point ? &point->transform() : nullptr;
}

engine::Transform* CargoUnit::RightAttachmentPoint() const {
  engine::GameObject* point = rightAttachmentPoint.Get();
  return point ? &point->transform() : nullptr;
}

bool CargoUnit::HasAvailableAttachmentPoint() const {
  return (leftAttachmentPoint && !leftAttachedWeapon) || (rightAttachmentPoint && !rightAttachedWeapon);
}

engine::Transform* CargoUnit::GetAvailableAttachmentPoint() {
  engine::Transform* candidates[2];
  int count = 0;
  if (engine::Transform* left = LeftAttachmentPoint(); left && !leftAttachedWeapon) candidates[count++] = left;
  if (engine::Transform* right = RightAttachmentPoint(); right && !rightAttachedWeapon) candidates[count++] = right;
  if (count == 0) return nullptr;
  // The pick has to stay below count, so this relies on Range leaving out its upper bound; with
  // one candidate the result is index 0.
  return candidates[scene().random().Range(0, count)];
}

bool CargoUnit::AttachWeapon(engine::Transform& weapon, engine::Transform& point) {
  // A missing mounting point gives null here and so can never match the address of `point`.
  if (&point == LeftAttachmentPoint() && !leftAttachedWeapon) {
    leftAttachedWeapon = &weapon.gameObject();
    return true;
  }
  if (&point == RightAttachmentPoint() && !rightAttachedWeapon) {
    rightAttachedWeapon = &weapon.gameObject();
    return true;
  }
  return false;
}

void CargoUnit::DetachWeapon(const engine::Transform& weapon) {
  if (leftAttachedWeapon.Get() == &weapon.gameObject()) {
    leftAttachedWeapon.Reset();
  } else if (rightAttachedWeapon.Get() == &weapon.gameObject()) {
    rightAttachedWeapon.Reset();
  }
}

bool CargoUnit::IsWeaponAttached(const engine::Transform& weapon) const {
  return leftAttachedWeapon.Get() == &weapon.gameObject() || rightAttachedWeapon.Get() == &weapon.gameObject();
}

}  // namespace game
