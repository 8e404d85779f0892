/*
 * Start settles which camera, collider and renderer to use, and Update then tests the view at
 * intervals and switches the collider. The flag switchedOff carries the result from one check to
 * the next and tells a collider turned off here from one turned off by its owner.
 */
#include "game/camera/CameraViewColliderController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/camera/CameraManager.h"
#include "game/camera/ColliderLookup.h"

namespace game {

void CameraViewColliderController::SetViewOffset(float offset) { viewOffset = std::clamp(offset, 0.0f, 2.0f); }

void CameraViewColliderController::Start() {
  if (!targetCamera) {
    if (!CameraManager::IsInstanceNull()) targetCamera = CameraManager::Instance()->MainCamera();
  }
  // Also reached when the manager exists but has no camera. A camera on the tagged object is
  // preferred to whichever one the scene finds first.
  if (!targetCamera) {
    engine::Camera* main = nullptr;
    if (engine::GameObject* tagged = scene().FindWithTag("MainCamera")) main = tagged->GetComponent<engine::Camera>();
    targetCamera = main ? main : scene().FindObjectOfType<engine::Camera>();
  }
  if (!_collider) _collider = FirstCollider(gameObject());
  if (!_renderer) _renderer = gameObject().GetComponent<engine::Renderer>();
  if (!_collider || !targetCamera) {
    SetEnabled(false);
    return;
  }
  wasVisible = _collider->enabled();
}

bool CameraViewColliderController::IsInView() const {
  const engine::Camera* camera = targetCamera.Get();
  if (!camera) return false;
  auto inView = [&](const glm::vec3& world) {
    // Viewport coordinates run from 0 to 1 across the picture, so an offset of 0.2 accepts -0.2 to
    // 1.2 on both axes. The depth test is needed because a point behind the camera can project
    // into the same range.
    const glm::vec3 v = camera->WorldToViewportPoint(world);
    return v.z > 0.0f && v.x >= -viewOffset && v.x <= 1.0f + viewOffset && v.y >= -viewOffset &&
           v.y <= 1.0f + viewOffset;
  };
  if (const engine::Renderer* renderer = _renderer.Get()) {
    for (const glm::vec3& corner : renderer->WorldBounds().Corners()) {
      if (inView(corner)) return true;
    }
    return false;
  }
  return inView(transform().Position());
}

void CameraViewColliderController::Update() {
  const double now = time().time;
  // lastCheckTime starts far in the past, so the first Update checks without waiting for an
  // interval.
  if (now - lastCheckTime < static_cast<double>(checkInterval)) return;
  lastCheckTime = now;
  engine::Component* collider = _collider.Get();
  if (!collider || !targetCamera) return;
  const bool visible = IsInView();
  wasVisible = visible;
  if (!visible && collider->enabled()) {
    collider->SetEnabled(false);
    switchedOff = true;
  } else if (visible && switchedOff) {
    switchedOff = false;
    // Switched on again by its owner meanwhile, or still off as this controller left it.
    if (!collider->enabled()) collider->SetEnabled(true);
  }
}

}  // namespace game
