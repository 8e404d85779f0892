#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// Where a virtual camera wants the real camera to be this frame.
struct CameraPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;
};

// Keeps the follow target at `cameraDistance` in front of the camera, looking along the virtual
// camera's own rotation (the rig's rotation is authored; only the distance and offset follow).
struct FramingFollow {
  float cameraDistance = 10.0f;
  glm::vec3 trackedObjectOffset{0.0f};
  float damping = 0.0f;  // seconds to close most of a gap; 0 follows exactly
};

// Sits behind the follow target's own orientation: shoulder offset in the target's frame, then
// `cameraDistance` back along the camera's forward.
struct ThirdPersonFollow {
  glm::vec3 shoulderOffset{0.0f, 1.5f, 0.0f};
  float cameraDistance = 6.0f;
  float verticalArmLength = 0.0f;
};

// A final offset in the camera's own frame.
struct CameraOffsetExtension {
  glm::vec3 offset{0.0f};
};

// Smooth procedural shake. The profile gives the motion at gain 1; the gains scale it.
struct CameraNoise {
  float amplitudeGain = 0.0f;
  float frequencyGain = 0.0f;
  glm::vec3 positionAmplitude{0.04f, 0.04f, 0.02f};   // units at gain 1
  glm::vec3 rotationAmplitude{0.5f, 0.5f, 0.3f};      // degrees at gain 1
  float baseFrequency = 1.0f;                         // cycles per second at gain 1
};

// One candidate view. The brain on the real camera shows the switched-on virtual camera with
// the highest priority (the most recently switched on wins a tie) and blends between them.
class VirtualCamera : public Component {
 public:
  int priority = 10;
  Ref<GameObject> follow;
  Ref<GameObject> lookAt;  // when set, the camera turns to face it after placing itself
  float fieldOfView = 60.0f;

  std::optional<FramingFollow> framingFollow;
  std::optional<ThirdPersonFollow> thirdPersonFollow;
  std::optional<CameraOffsetExtension> cameraOffset;
  std::optional<CameraNoise> noise;

  void SetPriority(int value);
  // Where this camera would put the real camera now (for `time` seconds of game time since
  // start, which drives the noise; `deltaTime` for damping).
  CameraPose ComputePose(double time, float deltaTime);

  std::uint64_t ActivationStamp() const { return activation_; }

 protected:
  void OnEnable() override;

 private:
  std::uint64_t activation_ = 0;
  bool hasDamped_ = false;
  glm::vec3 dampedPosition_{0.0f};
};

}  // namespace engine
