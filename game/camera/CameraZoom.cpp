/*
 * Captures a virtual camera's follow distance and offset z at construction, so that Restore can
 * write them back after ApplyZoomOut has changed the camera. m_CurrentState links the two calls:
 * ApplyZoomOut sets Busy for a nonzero value, and Restore does nothing unless it finds Busy.
 */
#include "game/camera/CameraZoom.h"

#include "engine/camera/VirtualCamera.h"

namespace game {

CameraZoom::CameraZoom(engine::VirtualCamera& camera, const Setting& setting) : camera_(&camera), setting_(setting) {
  if (camera.framingFollow) {
    m_CurrentDistance = camera.framingFollow->cameraDistance;
  } else if (camera.thirdPersonFollow) {
    m_CurrentDistance = camera.thirdPersonFollow->cameraDistance;
  }
  if (camera.cameraOffset) baseOffsetZ_ = camera.cameraOffset->offset.z;
}

void CameraZoom::ApplyZoomOut(float value) {
  engine::VirtualCamera* camera = camera_.Get();
  if (!camera) {
    m_CurrentState = eCamState::Destroyed;
    return;
  }
  const bool hasTarget = static_cast<bool>(camera->follow);
  if (hasTarget && camera->framingFollow) {
    // Measured from the stored base, not from the present distance, so repeated calls don't add
    // up: base 10 with values 2 and then 3 gives 12, then 13.
    camera->framingFollow->cameraDistance = m_CurrentDistance + value;
  } else if (hasTarget && camera->thirdPersonFollow) {
    camera->thirdPersonFollow->cameraDistance = m_CurrentDistance + value;
  } else if (camera->cameraOffset) {
    camera->cameraOffset->offset.z = -value;
  }
  m_CurrentState = value != 0.0f ? eCamState::Busy : eCamState::Idle;
}

void CameraZoom::Restore() {
  engine::VirtualCamera* camera = camera_.Get();
  if (!camera || m_CurrentState != eCamState::Busy) return;
  if (camera->framingFollow) {
    camera->framingFollow->cameraDistance = m_CurrentDistance;
  } else if (camera->thirdPersonFollow) {
    camera->thirdPersonFollow->cameraDistance = m_CurrentDistance;
  }
  if (camera->cameraOffset) camera->cameraOffset->offset.z = baseOffsetZ_;
  m_CurrentState = eCamState::Idle;
}

}  // namespace game
