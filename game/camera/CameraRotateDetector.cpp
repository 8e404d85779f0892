/*
 * Passes a train's entry into the trigger on to the camera manager, and does nothing when no
 * manager exists.
 */
#include "game/camera/CameraRotateDetector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Tags.h"
#include "game/camera/CameraManager.h"

namespace game {

void CameraRotateDetector::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(engine::Tags::kTrain) || CameraManager::IsInstanceNull()) return;
  CameraManager::Instance()->InvertCamera(_RotateOpposite);
}

}  // namespace game
