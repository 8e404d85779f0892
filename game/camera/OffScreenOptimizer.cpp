/*
 * Switches parts of an object off when its position leaves the widened viewport and on again when
 * it returns. Start picks a pair of actions by element type; Update runs one of them when the view
 * test disagrees with isOn, then raises the matching event. Components the object lacks are
 * skipped, so one type can cover objects built differently.
 */
#include "game/camera/OffScreenOptimizer.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/MainCamera.h"

namespace game {

namespace {

template <class T>
void Toggle(engine::GameObject& object, bool on) {
  if (T* part = object.GetComponent<T>()) part->SetEnabled(on);
}

}  // namespace

void OffScreenOptimizer::SwitchParts(bool on) {
  engine::GameObject& object = gameObject();
  Toggle<engine::MeshRenderer>(object, on);
  Toggle<engine::Collider>(object, on);
  Toggle<engine::NavMeshObstacle>(object, on);
  Toggle<engine::Animator>(object, on);
  // For explosive props alone the listed objects are switched too, each as a whole rather than
  // part by part; references that are empty are skipped.
  if (type != ElementType::ExplosiveProps) return;
  for (const engine::Ref<engine::GameObject>& ref : ObjectToOptimise) {
    if (engine::GameObject* o = ref.Get()) o->SetActive(on);
  }
}

void OffScreenOptimizer::Start() {
  if (!mainCamera) mainCamera = FindMainCamera(scene());
  // Takes the parts to be on at the start, so an object that begins out of view gets its off
  // action at the first Update, and one in view gets nothing.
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
          // Live particles are cleared as well as the emission stopped, so none linger while the
          // object is out of view.
          fx->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        }
      };
      break;
    case ElementType::Props:
    case ElementType::DestructableProps:
    case ElementType::ExplosiveProps:
      inScreenAction_ = [this] { SwitchParts(true); };
      offScreenAction_ = [this] { SwitchParts(false); };
      break;
    // No actions are set, so nothing on the enemy is switched here; Update still raises InScreen
    // and OffScreen for it.
    case ElementType::Enemy:
      break;
  }
}

bool OffScreenOptimizer::IsInView(const glm::vec3& v) const {
  return v.z > 0.0f && v.x > -viewportOffsetX && v.x < 1.0f + viewportOffsetX && v.y > -viewportOffsetY &&
         v.y < 1.0f + viewportOffsetY;
}

void OffScreenOptimizer::Update() {
  const engine::Camera* camera = mainCamera.Get();
  if (!camera) return;
  const bool inView = IsInView(camera->WorldToViewportPoint(transform().Position()));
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
