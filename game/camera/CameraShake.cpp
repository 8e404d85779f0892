/*
 * Drives a camera's noise gains for a limited time. Shake sets gains and timer, Update must be
 * called each frame to count down, and Stop clears both; a lost camera leads to the Destroyed
 * state.
 */
#include "game/camera/CameraShake.h"

#include "engine/camera/VirtualCamera.h"

namespace game {

CameraShake::CameraShake(engine::VirtualCamera& camera, const Setting& setting) : camera_(&camera), setting_(setting) {}

void CameraShake::SetGains(float amplitude, float frequency) {
  engine::VirtualCamera* camera = camera_.Get();
  if (!camera) {
    m_CurrentState = eCamState::Destroyed;
    return;
  }
  if (!camera->noise) return;
  camera->noise->amplitudeGain = amplitude;
  camera->noise->frequencyGain = frequency;
}

void CameraShake::Shake(float duration, float amplitude, float frequency) {
  if (duration <= 0.0f) {
    Stop();
    return;
  }
  SetGains(amplitude, frequency);
  shakeTimer = duration;
  // Destroyed is final: a new shake does not bring the state back to Idle.
  if (m_CurrentState != eCamState::Destroyed) m_CurrentState = eCamState::Idle;
}

void CameraShake::Shake() { Shake(setting_.shakeDuration, setting_.shakeAmplitude, setting_.shakeFrequency); }

void CameraShake::Update(float deltaTime) {
  if (!camera_) {
    m_CurrentState = eCamState::Destroyed;
    return;
  }
  // With 0.3 seconds and frames of 0.125 the timer goes to 0.175, 0.05, then below 0, so the third
  // frame stops the shake.
  if (m_CurrentState != eCamState::Idle || shakeTimer <= 0.0f) return;
  shakeTimer -= deltaTime;
  if (shakeTimer <= 0.0f) Stop();
}

void CameraShake::Stop() {
  shakeTimer = 0.0f;
  SetGains(0.0f, 0.0f);
}

}  // namespace game
