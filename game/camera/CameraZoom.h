#pragma once

#include "engine/core/Ref.h"
#include "game/camera/CameraEnums.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// Zooms one virtual camera out by pulling its follow distance back (framing follow first, else
// third-person follow, each only with a follow target), or else by moving its camera offset
// back. The distance it had when the zoom was built is the base of every zoom value.
class CameraZoom {
 public:
  struct Setting {
    float CameraZoomSpeed = 1.0f;  // kept with the settings; the zoom follows its value directly
  };

  CameraZoom(engine::VirtualCamera& camera, const Setting& setting);

  // Applies a zoom-out value (0 = the base distance). Busy while the value is not 0.
  void ApplyZoomOut(float value);
  // Puts the camera back at its base distance (the zoom is replaced by another camera's).
  void Restore();

  engine::VirtualCamera* Camera() const { return camera_.Get(); }
  const Setting& GetSetting() const { return setting_; }

  eCamState m_CurrentState = eCamState::Idle;
  float m_CurrentDistance = 0.0f;

 private:
  engine::Ref<engine::VirtualCamera> camera_;
  Setting setting_;
  float baseOffsetZ_ = 0.0f;
};

}  // namespace game
