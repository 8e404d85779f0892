/*
 * Spins a wheel each frame at the rate that rolling along at the train's current speed needs, and
 * keeps a reference to the controller beside the raw movement pointer so that a destroyed
 * controller is noticed before it is read.
 */
#include "game/train/WheelRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/train/TrainController.h"

namespace game {

void WheelRotation::Start() { FindMovement(); }

void WheelRotation::FindMovement() {
  // Only the train that exists: a wheel never creates a controller.
  if (TrainController* controller = scene().FindObjectOfType<TrainController>(true)) {
    trainMovement = &controller->Movement();
    controllerRef_ = controller;
  }
}

void WheelRotation::Update() {
  if (trainMovement && !controllerRef_) trainMovement = nullptr;
  if (!trainMovement) FindMovement();
  if (!trainMovement || wheelRadius <= 0.0f) return;
  // With radius 0.5 and speed 10 this is 10 / 3.1416 × 360, about 1146 degrees per second.
  rotationSpeed = trainMovement->CurrentSpeed() / (2.0f * engine::math::kPi * wheelRadius) * 360.0f;
  engine::Transform& t = transform();
  t.SetLocalRotation(t.LocalRotation() * engine::math::AngleAxis(rotationSpeed * time().deltaTime, rotationAxis));
}

}  // namespace game
