/*
 * Computes the pose a virtual camera asks for, in a fixed order: place it by a follow rig, turn it
 * to the look-at target, add the offset, then add shake. Each step builds on the rotation left by
 * the one before. Only the follow position is written back to the camera's transform, so offset
 * and shake do not pile up from frame to frame. Activation stamps come from one shared counter and
 * let the brain settle priority ties.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>
#include <cstdint>

#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

namespace engine {

namespace {
std::uint64_t gActivationCounter = 0;

// Smooth 1D value noise in [-1, 1]: a hashed lattice with smoothstep interpolation.
float Hash(std::int64_t i, std::uint32_t seed) {
  std::uint64_t x = static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ULL + seed * 0xBF58476D1CE4E5B9ULL;
  x ^= x >> 31;
  x *= 0x94D049BB133111EBULL;
  x ^= x >> 29;
  // Maps the low 24 bits to [-1, 1]; a float holds any 24-bit integer exactly.
  return static_cast<float>(x & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
}

// Blends the hashes of the two whole numbers around t: t = 2.25 gives i = 2, u = 0.25 and s =
// 0.15625, so the result lies close to Hash(2). At whole numbers it equals the hash itself, so
// neighbouring segments join smoothly.
float Noise1(double t, std::uint32_t seed) {
  const double f = std::floor(t);
  const auto i = static_cast<std::int64_t>(f);
  const auto u = static_cast<float>(t - f);
  const float s = u * u * (3.0f - 2.0f * u);
  return Hash(i, seed) + (Hash(i + 1, seed) - Hash(i, seed)) * s;
}
}  // namespace

void VirtualCamera::OnEnable() {
  activation_ = ++gActivationCounter;
  // Makes the next damped follow snap to its target instead of gliding in from a position held
  // before the switch-off.
  hasDamped_ = false;
  CameraSystem::For(scene()).Register(*this);
}

void VirtualCamera::SetPriority(int value) {
  if (value != priority) activation_ = ++gActivationCounter;  // like a fresh switch-on for ties
  priority = value;
}

CameraPose VirtualCamera::ComputePose(double time, float deltaTime) {
  CameraPose pose;
  pose.position = transform().Position();
  pose.rotation = transform().Rotation();
  pose.fieldOfView = fieldOfView;

  if (GameObject* target = follow.Get()) {
    const glm::vec3 targetPos = target->transform().Position();
    // Framing takes precedence when both rigs are set.
    if (framingFollow) {
      const glm::vec3 forward = pose.rotation * math::kForward;
      glm::vec3 desired = targetPos + framingFollow->trackedObjectOffset - forward * framingFollow->cameraDistance;
      if (framingFollow->damping > 0.0f && hasDamped_ && deltaTime > 0.0f) {
        // The exponential makes damping independent of frame rate: for a still target, two half
        // steps close as much of the gap as one full step. With damping 1 and a 0.25 second frame,
        // k = 1 - e^-1, about 0.63.
        const float k = 1.0f - std::exp(-deltaTime * 4.0f / framingFollow->damping);
        desired = dampedPosition_ + (desired - dampedPosition_) * k;
      }
      dampedPosition_ = desired;
      hasDamped_ = true;
      pose.position = desired;
    } else if (thirdPersonFollow) {
      const glm::quat targetRot = target->transform().Rotation();
      const glm::vec3 shoulder = targetPos + targetRot * thirdPersonFollow->shoulderOffset +
                                 glm::vec3(0.0f, thirdPersonFollow->verticalArmLength, 0.0f);
      pose.rotation = targetRot;
      pose.position = shoulder - (targetRot * math::kForward) * thirdPersonFollow->cameraDistance;
    }
    // The rig keeps its own transform in step with what it shows, like a camera on a dolly.
    transform().SetPosition(pose.position);
  }

  if (GameObject* aim = lookAt.Get()) {
    const glm::vec3 dir = aim->transform().Position() - pose.position;
    // A target almost at the camera's own position gives no usable direction, so the rotation is
    // kept.
    if (glm::dot(dir, dir) > 1e-8f) pose.rotation = math::LookRotation(dir);
  }

  if (cameraOffset) pose.position += pose.rotation * cameraOffset->offset;

  if (noise && noise->amplitudeGain != 0.0f && noise->frequencyGain != 0.0f) {
    const double t = time * noise->baseFrequency * noise->frequencyGain;
    const float a = noise->amplitudeGain;
    // A different seed for each axis keeps the six motions from moving in step.
    const glm::vec3 p{Noise1(t, 1), Noise1(t, 2), Noise1(t, 3)};
    const glm::vec3 r{Noise1(t, 4), Noise1(t, 5), Noise1(t, 6)};
    // Uses the rotation before the shake turns it, so the position shake follows the steady view's
    // axes.
    pose.position += pose.rotation * (p * noise->positionAmplitude * a);
    pose.rotation = pose.rotation * math::Euler(r * noise->rotationAmplitude * a);
  }
  return pose;
}

}  // namespace engine
