#include "game/camera/CameraRotateDetector.h"

#include "engine/core/GameObject.h"
#include "game/camera/CameraManager.h"

namespace game {

void CameraRotateDetector::HandleTriggerEnter(const engine::GameObject& other) {
  if (!other.CompareTag("Train") || CameraManager::IsInstanceNull()) return;
  CameraManager::Instance()->InvertCamera(_RotateOpposite);
}

}  // namespace game
