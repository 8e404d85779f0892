#pragma once

#include "engine/core/Ref.h"
#include "game/camera/CameraEnums.h"

namespace engine {
class VirtualCamera;
}

namespace game {

// Shakes one virtual camera through its noise: a shake sets the noise's amplitude and frequency
// gains and counts its duration down; when it runs out both gains go back to 0. A later shake
// replaces the gains and the remaining time of an earlier one.
class CameraShake {
 public:
  struct Setting {
    float shakeDuration = 0.3f;
    float shakeAmplitude = 0.5f;
    float shakeFrequency = 2.0f;
  };

  CameraShake(engine::VirtualCamera& camera, const Setting& setting);

  // A duration of 0 or less ends the shake at once.
  void Shake(float duration, float amplitude, float frequency);
  // With the setting's values.
  void Shake();
  // Counts the running shake down by the frame time.
  void Update(float deltaTime);
  // Ends a running shake now (gains 0).
  void Stop();

  bool IsShaking() const { return shakeTimer > 0.0f; }
  engine::VirtualCamera* Camera() const { return camera_.Get(); }
  const Setting& GetSetting() const { return setting_; }

  eCamState m_CurrentState = eCamState::Idle;
  float shakeTimer = 0.0f;

 private:
  void SetGains(float amplitude, float frequency);

  engine::Ref<engine::VirtualCamera> camera_;
  Setting setting_;
};

}  // namespace game
