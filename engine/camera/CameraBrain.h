#pragma once

#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Camera;

// Sits on the real camera and drives it from the live virtual camera: the switched-on one with
// the highest priority. When the live camera changes, the view blends from where it was to the
// new camera's pose over the default blend (or the one set for the next change).
class CameraBrain : public Component {
 public:
  CameraBlendDefinition defaultBlend;

  VirtualCamera* LiveCamera() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }
  // Overrides the blend of the next change of live camera only.
  void SetNextBlend(const CameraBlendDefinition& blend) {
    nextBlend_ = blend;
    hasNextBlend_ = true;
  }

  // Picks the live camera and writes the real camera's pose. Called by the camera system after
  // the late updates; public for tests.
  void UpdateView(float deltaTime, double time);

 protected:
  void OnEnable() override;

 private:
  Ref<VirtualCamera> live_;
  bool blending_ = false;
  float blendElapsed_ = 0.0f;
  CameraBlendDefinition activeBlend_;
  CameraPose blendFrom_;
  CameraBlendDefinition nextBlend_;
  bool hasNextBlend_ = false;
  bool hasPose_ = false;
};

// Steps every camera brain of the scene after the late updates, before rendering data is read.
class CameraSystem final : public SceneSystem {
 public:
  explicit CameraSystem(Scene& scene) : SceneSystem(scene) {}
  static CameraSystem& For(Scene& scene);

  int Order() const override { return 90; }
  void AfterLateUpdate() override;

  void Register(VirtualCamera& camera);
  void Register(CameraBrain& brain);
  // Switched-on virtual cameras, in registration order.
  // Valid until the next call (a buffer of the system's, so a step allocates nothing).
  const std::vector<VirtualCamera*>& ActiveCameras();

 private:
  std::vector<Ref<VirtualCamera>> cameras_;
  std::vector<Ref<CameraBrain>> brains_;
  std::vector<VirtualCamera*> activeScratch_;
};

}  // namespace engine
