/*
 * Resolves the main camera from the most specific source to the broadest, falling through whenever
 * a step yields no camera, such as a tagged object without the component.
 */
#include "game/camera/MainCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"

namespace game {

engine::Camera* FindMainCamera(const engine::Scene& scene) {
  if (!CameraManager::IsInstanceNull()) {
    if (engine::Camera* camera = CameraManager::Instance()->MainCamera()) return camera;
  }
  if (engine::GameObject* tagged = scene.FindWithTag("MainCamera")) {
    if (auto* camera = tagged->GetComponent<engine::Camera>()) return camera;
  }
  return scene.FindObjectOfType<engine::Camera>();
}

}  // namespace game
