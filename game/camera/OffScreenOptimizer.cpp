/*
 * Tests on each Update whether the object's position lies in the widened view, and acts only when
 * the answer differs from isOn. Start chooses a pair of actions by element type; Update runs the
 * matching one, then raises the event. The projection goes through a cache shared by all
 * instances, so the camera's matrices are fetched once for a run of queries with the same camera
 * and frame. Without a camera, nothing is switched.
 */
#include "game/camera/OffScreenOptimizer.h"

#include <cmath>
#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/camera/MainCamera.h"

namespace game {

namespace {

template <class T>
void Toggle(engine::GameObject& object, bool on) {
  if (T* part = object.GetComponent<T>()) part->SetEnabled(on);
}

// A scene holds many optimisers (every low prop of the level), and each asks the same camera the
// same question every frame: its view is taken once per frame and camera, and each position is
// projected as Camera::WorldToViewportPoint does.
struct CameraView {
  const engine::Camera* camera = nullptr;
  std::int64_t frame = -1;
  glm::mat4 view{1.0f};
  glm::vec2 half{1.0f};
  bool orthographic = false;
};

// Returns viewport x and y, where 0 to 1 spans the picture, with the view-space depth in z. The
// cached view holds until the camera or frame number changes, so a camera moved after the frame's
// first query is seen at its new place from the next frame on.
glm::vec3 ViewportPoint(const engine::Camera& camera, std::int64_t frame, const glm::vec3& world) {
  static CameraView cached;
  if (cached.camera != &camera || cached.frame != frame) {
    cached.camera = &camera;
    cached.frame = frame;
    cached.view = camera.ViewMatrix();
    const glm::mat4 projection = camera.ProjectionMatrix();  // its diagonal holds 1 / the half extents
    cached.half = glm::vec2(1.0f / projection[0][0], 1.0f / projection[1][1]);
    cached.orthographic = camera.orthographic;
  }
  const glm::vec3 c = glm::vec3(cached.view * glm::vec4(world, 1.0f));
  glm::vec2 ndc;
  if (cached.orthographic) {
    ndc = glm::vec2(c.x, c.y) / cached.half;
  } else {
    // Keeps the division below away from zero while preserving the sign of the depth.
    const float z = std::abs(c.z) < 1e-7f ? (c.z < 0.0f ? -1e-7f : 1e-7f) : c.z;
    // The visible half extent grows with depth: with half 1, a point at x = 5 and depth 10 gives
    // 0.5 here, which becomes 0.75 in the viewport.
    ndc = glm::vec2(c.x, c.y) / (cached.half * z);
  }
  return glm::vec3(ndc * 0.5f + 0.5f, c.z);
}

}  // namespace

void OffScreenOptimizer::SwitchParts(bool on) {
  engine::GameObject& object = gameObject();
  Toggle<engine::MeshRenderer>(object, on);
  Toggle<engine::Collider>(object, on);
  Toggle<engine::NavMeshObstacle>(object, on);
  Toggle<engine::Animator>(object, on);
  for (const engine::Ref<engine::MeshRenderer>& part : modelParts_) {
    if (engine::MeshRenderer* r = part.Get()) r->SetEnabled(on);
  }
  if (type != ElementType::ExplosiveProps) return;
  for (const engine::Ref<engine::GameObject>& ref : ObjectToOptimise) {
    if (engine::GameObject* o = ref.Get()) o->SetActive(on);
  }
}

void OffScreenOptimizer::Start() {
  if (!mainCamera) mainCamera = FindMainCamera(scene());
  // Parts are taken to be on at first, so an object that starts out of view is switched off by its
  // first Update that has a camera.
  isOn = true;
  switch (type) {
    case ElementType::LineRenderer:
      inScreenAction_ = [this] { Toggle<engine::LineRenderer>(gameObject(), true); };
      offScreenAction_ = [this] { Toggle<engine::LineRenderer>(gameObject(), false); };
      break;
    case ElementType::Sprite:
      inScreenAction_ = [this] { Toggle<engine::MeshRenderer>(gameObject(), true); };
      offScreenAction_ = [this] { Toggle<engine::MeshRenderer>(gameObject(), false); };
      break;
    case ElementType::Fx:
      inScreenAction_ = [this] {
        if (auto* fx = gameObject().GetComponent<engine::ParticleSystem>()) fx->Play();
      };
      offScreenAction_ = [this] {
        if (auto* fx = gameObject().GetComponent<engine::ParticleSystem>()) {
          // Clearing removes the particles already alive as well, so none linger from before when
          // the effect plays again.
          fx->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        }
      };
      break;
    case ElementType::Props:
    case ElementType::DestructableProps:
    case ElementType::ExplosiveProps:
      // Only direct children are collected; a mesh renderer deeper in the hierarchy keeps its
      // state.
      for (engine::Transform* child : transform().Children()) {
        if (auto* r = child->gameObject().GetComponent<engine::MeshRenderer>()) modelParts_.emplace_back(r);
      }
      inScreenAction_ = [this] { SwitchParts(true); };
      offScreenAction_ = [this] { SwitchParts(false); };
      break;
    // Both actions stay empty here, which is why Update tests them before calling: calling an
    // empty std::function throws.
    case ElementType::Enemy:
      break;
  }
}

bool OffScreenOptimizer::IsInView(const glm::vec3& v) const {
  // With viewportOffsetX 0.2, x must lie strictly between -0.2 and 1.2. The depth test is needed
  // because a point behind the camera can also project into that range.
  return v.z > 0.0f && v.x > -viewportOffsetX && v.x < 1.0f + viewportOffsetX && v.y > -viewportOffsetY &&
         v.y < 1.0f + viewportOffsetY;
}

void OffScreenOptimizer::Update() {
  const engine::Camera* camera = mainCamera.Get();
  if (!camera) return;
  // The position alone is tested, not the object's size, so the margins are what keeps a wide
  // object on while its centre is just outside the picture.
  const bool inView = IsInView(ViewportPoint(*camera, time().frameCount, transform().Position()));
  if (inView && !isOn) {
    if (inScreenAction_) inScreenAction_();
    InScreen.Raise();
    isOn = true;
  } else if (!inView && isOn) {
    if (offScreenAction_) offScreenAction_();
    OffScreen.Raise();
    isOn = false;
  }
}

}  // namespace game
