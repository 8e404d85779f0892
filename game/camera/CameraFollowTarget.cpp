/*
 * Fills in a virtual camera's missing targets by scene lookup, at start and then from LateUpdate,
 * and leaves targets that are already set alone.
 */
#include "game/camera/CameraFollowTarget.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

void CameraFollowTarget::Start() { Resolve(); }

void CameraFollowTarget::LateUpdate() {
  if (time().unscaledTime - lastTry_ >= static_cast<double>(retryInterval)) Resolve();
}

void CameraFollowTarget::Resolve() {
  engine::VirtualCamera* camera = gameObject().GetComponent<engine::VirtualCamera>();
  if (!camera) return;
  const bool needFollow = !followName.empty() && !camera->follow;
  const bool needLookAt = !lookAtName.empty() && !camera->lookAt;
  if (!needFollow && !needLookAt) return;
  // Stamped only when a lookup runs, so a target lost long after the last try is searched for in
  // the next LateUpdate.
  lastTry_ = time().unscaledTime;
  if (needFollow) camera->follow = scene().Find(followName);
  if (needLookAt) camera->lookAt = scene().Find(lookAtName);
}

}  // namespace game
