/*
 * Fixes a trap to a transform through a parent constraint: either a target set by hand or a weapon
 * point on one of the train's cargo wagons. Enabling mounts it and disabling gives the point back.
 * A wagon point is claimed while the target is being searched for, so the wagon and point
 * remembered then are what a later unmount or reassignment releases. The setters store their value
 * first and touch the constraint only where the current mode or state calls for it.
 */
#include "game/traps/TrapUnitAssigner.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParentConstraint.h"
#include "game/level/LevelSystem.h"
#include "game/services/RunTally.h"
#include "game/train/CargoUnit.h"
#include "game/train/ITrainUnit.h"
#include "game/train/TrainController.h"

namespace game {

namespace {

// The train of the level being played: the level system's, else the scene's train.
TrainController* LevelTrain() {
  if (!LevelSystem::IsInstanceNull()) {
    if (TrainController* train = LevelSystem::Instance()->_Train.Get()) return train;
  }
  return TrainController::IsInstanceNull() ? nullptr : TrainController::Instance();
}

}  // namespace

engine::Transform* TrapUnitAssigner::CurrentTarget() const {
  engine::GameObject* target = _currentTarget.Get();
  return target ? &target->transform() : nullptr;
}

engine::Transform* TrapUnitAssigner::AssignedAttachmentPoint() const {
  engine::GameObject* point = _assignedAttachmentPoint.Get();
  return point ? &point->transform() : nullptr;
}

bool TrapUnitAssigner::IsConstraintActive() const {
  const engine::ParentConstraint* constraint = _parentConstraint.Get();
  return constraint && constraint->constraintActive;
}

void TrapUnitAssigner::OnEnable() {
  if (_assignOnEnable) Mount();
}

void TrapUnitAssigner::OnDisable() { Unmount(); }

void TrapUnitAssigner::Mount() {
  engine::ParentConstraint* constraint = _parentConstraint.Get();
  if (!constraint) constraint = gameObject().GetComponent<engine::ParentConstraint>();
  if (!constraint) constraint = &gameObject().AddComponent<engine::ParentConstraint>();
  _parentConstraint = constraint;
  // Sources of an earlier mount must go first: the offsets below are written to index 0, which is
  // the new target only if the list was empty.
  constraint->ClearSources();

  engine::Transform* target = FindTarget();
  _currentTarget = target ? &target->gameObject() : nullptr;
  if (!target) return;

  // Counts every successful automatic mount, so a trap that is reassigned or switched off and on
  // again counts once more.
  if (_assignmentMode == AssignmentMode::AutoTrainUnit) RunTally::Count("trapsMounted");
  constraint->AddSource(*target, _constraintWeight);
  if (_snapToTargetOnInit) transform().SetPosition(target->Position());
  constraint->constraintActive = true;
  constraint->SetTranslationOffset(0, _translationOffset);
  if (_rotationOffset != glm::vec3(0.0f)) constraint->SetRotationOffset(0, _rotationOffset);
}

void TrapUnitAssigner::Unmount() {
  if (_clearOnDisable) {
    if (engine::ParentConstraint* constraint = _parentConstraint.Get()) constraint->constraintActive = false;
  }
  // The point is released whatever _clearOnDisable says, and before the references are reset,
  // since they are the only record of which wagon holds the trap.
  if (CargoUnit* unit = _assignedCargoUnit.Get()) unit->DetachWeapon(transform());
  _assignedCargoUnit.Reset();
  _assignedAttachmentPoint.Reset();
}

// In automatic mode this also claims the point it returns, so each call must be paired with a
// detach.
engine::Transform* TrapUnitAssigner::FindTarget() {
  if (_assignmentMode == AssignmentMode::Manual) {
    engine::GameObject* manual = _manualTarget.Get();
    return manual ? &manual->transform() : nullptr;
  }
  TrainController* train = LevelTrain();
  if (!train) return nullptr;
  for (ITrainUnit* unit : train->TrainUnitHandler().AttachedUnits()) {
    auto* wagon = dynamic_cast<CargoUnit*>(unit);
    if (!wagon || !wagon->HasAvailableAttachmentPoint()) continue;
    if (engine::Transform* point = TakePointOf(*wagon)) return point;
  }
  // Reached when no attached wagon gave a point: with two wagons, both full, the loop ends and the
  // trap goes on a newly added one.
  engine::GameObject* added = train->TrainUnitHandler().AddCargoUnit(0);
  CargoUnit* wagon = added ? added->GetComponent<CargoUnit>() : nullptr;
  return wagon ? TakePointOf(*wagon) : nullptr;
}

engine::Transform* TrapUnitAssigner::TakePointOf(CargoUnit& unit) {
  engine::Transform* point = unit.GetAvailableAttachmentPoint();
  // A refused attachment records nothing and returns null, which lets the search move on to the
  // next wagon.
  if (!point || !unit.AttachWeapon(transform(), *point)) return nullptr;
  _assignedCargoUnit = &unit;
  _assignedAttachmentPoint = &point->gameObject();
  return point;
}

void TrapUnitAssigner::ReassignTarget() {
  engine::ParentConstraint* constraint = _parentConstraint.Get();
  // Without a constraint the trap has never been mounted, and its first mount will read the stored
  // settings.
  if (!constraint) return;
  constraint->constraintActive = false;
  if (CargoUnit* unit = _assignedCargoUnit.Get()) unit->DetachWeapon(transform());
  _assignedCargoUnit.Reset();
  _assignedAttachmentPoint.Reset();
  // A trap that is switched off mounts again when it comes on.
  if (IsActiveAndEnabled()) Mount();
}

void TrapUnitAssigner::SetManualTarget(engine::Transform* target) {
  _manualTarget = target ? &target->gameObject() : nullptr;
  if (_assignmentMode == AssignmentMode::Manual) ReassignTarget();
}

void TrapUnitAssigner::SetAssignmentMode(AssignmentMode mode) {
  _assignmentMode = mode;
  ReassignTarget();
}

void TrapUnitAssigner::SetTranslationOffset(const glm::vec3& offset) {
  _translationOffset = offset;
  // While the constraint is inactive the value is only stored; the next mount applies it.
  if (IsConstraintActive()) _parentConstraint->SetTranslationOffset(0, offset);
}

void TrapUnitAssigner::SetRotationOffset(const glm::vec3& degrees) {
  _rotationOffset = degrees;
  if (IsConstraintActive()) _parentConstraint->SetRotationOffset(0, degrees);
}

}  // namespace game
