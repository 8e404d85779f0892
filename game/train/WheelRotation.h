#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class TrainController;
class TrainMovement;

// Turns a wheel to match the train's speed: currentSpeed / (2π × radius) turns per second, about
// `rotationAxis` in the wheel's own axes. The movement is the train's single controller's,
// looked up when the wheel first runs (and again each frame while there is none).
class WheelRotation : public engine::Component {
 public:
  float wheelRadius = 0.5f;
  glm::vec3 rotationAxis{1.0f, 0.0f, 0.0f};

  // Degrees per second, recomputed each frame.
  float RotationSpeed() const { return rotationSpeed; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void FindMovement();

  const TrainMovement* trainMovement = nullptr;
  engine::Ref<TrainController> controllerRef_;
  float rotationSpeed = 0.0f;
};

}  // namespace game
