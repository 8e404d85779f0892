#pragma once

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace game {

class TrainMovement;

// One wagon of the train's chain. While attached, a wagon follows the locomotive each frame at
// `UnitSpacing` × its unit index behind it along the track.
class ITrainUnit {
 public:
  virtual ~ITrainUnit() = default;

  // The wagon's transform.
  virtual engine::Transform& Transform() = 0;
  // Joins the chain at `unitIndex` (1 for the wagon right behind the locomotive).
  virtual void AttachToTrain(TrainMovement* trainMovement, int unitIndex) = 0;
  // Leaves the chain; the wagon stops following.
  virtual void DetachFromTrain() = 0;
  // Places the wagon at a point of the track, facing along it.
  virtual void UpdatePosition(const glm::vec3& position, const glm::vec3& forward) = 0;
  // Counts an enemy that rides on the wagon, or stops counting it.
  virtual void AddCargo(engine::Transform& rider) = 0;
  virtual void RemoveCargo(engine::Transform& rider) = 0;
  // Whether one more enemy may ride.
  virtual bool HasSpace() const = 0;
  // Whether the given transform is among the riders.
  virtual bool HasSpecificEnemy(const engine::Transform& rider) const = 0;
};

}  // namespace game
