#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class ParentConstraint;
class Transform;
}  // namespace engine

namespace game {

class CargoUnit;

// Mounts its trap on a wagon when the trap is switched on and frees the wagon's point when it
// is switched off. The trap follows its point through a parent constraint: the first wagon of
// the train with a free mounting point takes it, or a wagon is added at the back when none has
// one. In the manual mode the trap follows a given transform instead.
class TrapUnitAssigner : public engine::Component {
 public:
  enum class AssignmentMode : std::int32_t { AutoTrainUnit = 0, Manual = 1 };

  AssignmentMode _assignmentMode = AssignmentMode::AutoTrainUnit;
  engine::Ref<engine::GameObject> _manualTarget;

  glm::vec3 _translationOffset{0.0f, 3.0f, 0.0f};
  glm::vec3 _rotationOffset{0.0f};  // degrees
  float _constraintWeight = 1.0f;

  bool _assignOnEnable = true;   // mount when switched on
  bool _clearOnDisable = true;   // switch the constraint off when switched off
  bool _snapToTargetOnInit = true;

  engine::Ref<engine::ParentConstraint> _parentConstraint;
  engine::Ref<engine::GameObject> _currentTarget;
  engine::Ref<CargoUnit> _assignedCargoUnit;
  engine::Ref<engine::GameObject> _assignedAttachmentPoint;

  engine::Transform* CurrentTarget() const;
  AssignmentMode CurrentMode() const { return _assignmentMode; }
  bool IsConstraintActive() const;
  CargoUnit* AssignedCargoUnit() const { return _assignedCargoUnit.Get(); }
  engine::Transform* AssignedAttachmentPoint() const;

  // When a constraint exists: switches it off, frees the wagon's point and mounts again (while
  // the trap is switched on).
  void ReassignTarget();
  void SetManualTarget(engine::Transform* target);
  void SetAssignmentMode(AssignmentMode mode);
  // Stored; applied to the constraint's first source at once while the constraint is on.
  void SetTranslationOffset(const glm::vec3& offset);
  void SetRotationOffset(const glm::vec3& degrees);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Mount();
  void Unmount();
  // The target for the mode, recording the wagon and its point in the automatic mode; none when
  // nothing fits.
  engine::Transform* FindTarget();
  engine::Transform* TakePointOf(CargoUnit& unit);
};

}  // namespace game
