/*
 * Chooses one virtual camera per brain each frame and writes its pose to the real camera's
 * transform and field of view. Enabled brains register with the scene's camera system, which calls
 * them after the late updates, when followed objects have moved. A change of winner starts a blend
 * from the view last shown, and the blend state lives in the brain between frames.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"

namespace engine {

CameraSystem& CameraSystem::For(Scene& scene) { return scene.AddSystem<CameraSystem>(); }

void CameraSystem::Register(VirtualCamera& camera) {
  for (auto& r : cameras_) {
    if (r.Get() == &camera) return;
  }
  cameras_.emplace_back(&camera);
}

void CameraSystem::Register(CameraBrain& brain) {
  // A brain registers at every switch-on and is not removed at switch-off, so it may be listed
  // already.
  for (auto& r : brains_) {
    if (r.Get() == &brain) return;
  }
  brains_.emplace_back(&brain);
}

const std::vector<VirtualCamera*>& CameraSystem::ActiveCameras() {
  std::vector<VirtualCamera*>& out = activeScratch_;
  out.clear();
  // Dead references go first, which is why the loop below can use each pointer without a null
  // check.
  cameras_.erase(std::remove_if(cameras_.begin(), cameras_.end(), [](const auto& r) { return !r; }), cameras_.end());
  for (auto& r : cameras_) {
    VirtualCamera* c = r.Get();
    if (c->IsActiveAndEnabled() && !c->gameObject().IsDestroyRequested()) out.push_back(c);
  }
  return out;
}

void CameraSystem::AfterLateUpdate() {
  const Time& t = scene().time();
  brains_.erase(std::remove_if(brains_.begin(), brains_.end(), [](const auto& r) { return !r; }), brains_.end());
  for (auto& r : brains_) {
    CameraBrain* b = r.Get();
    if (b->IsActiveAndEnabled()) b->UpdateView(t.deltaTime, t.time);
  }
}

void CameraBrain::OnEnable() { CameraSystem::For(scene()).Register(*this); }

void CameraBrain::UpdateView(float deltaTime, double time) {
  // Highest priority wins; among equals, the most recently switched on.
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : CameraSystem::For(scene()).ActiveCameras()) {
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->ActivationStamp() > best->ActivationStamp())) {
      best = c;
    }
  }
  Camera* cam = gameObject().GetComponent<Camera>();
  // Read before anything is written, so this is still the last shown view; a change during a blend
  // therefore starts from the half-blended pose without a jump.
  const CameraPose current{transform().Position(), transform().Rotation(), cam ? cam->fieldOfView : 60.0f};

  if (best != live_.Get()) {
    const CameraBlendDefinition blend = hasNextBlend_ ? nextBlend_ : defaultBlend;
    // The override is used up by this change even if it ends in a cut or no camera is left.
    hasNextBlend_ = false;
    // The first camera ever shown, or a cut, takes over at once.
    if (!hasPose_ || !best || blend.IsCut()) {
      blending_ = false;
    } else {
      blending_ = true;
      blendElapsed_ = 0.0f;
      activeBlend_ = blend;
      blendFrom_ = current;
    }
    live_.Reset(best);
  }
  if (!best) return;

  CameraPose target = best->ComputePose(time, deltaTime);
  if (blending_) {
    blendElapsed_ += deltaTime;
    const float t = activeBlend_.duration > 0.0f ? blendElapsed_ / activeBlend_.duration : 1.0f;
    const float w = activeBlend_.Weight(t);
    // The target is the live camera's pose of this frame, so the blend follows a moving camera.
    // With weight 0.25, a field of view going from 60 to 40 gives 55.
    target.position = math::LerpUnclamped(blendFrom_.position, target.position, w);
    target.rotation = glm::normalize(glm::slerp(blendFrom_.rotation, target.rotation, w));
    target.fieldOfView = blendFrom_.fieldOfView + (target.fieldOfView - blendFrom_.fieldOfView) * w;
    if (t >= 1.0f) blending_ = false;
  }
  transform().SetPositionAndRotation(target.position, target.rotation);
  if (cam) cam->fieldOfView = target.fieldOfView;
  hasPose_ = true;
}

}  // namespace engine
