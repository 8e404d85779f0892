/*
 * Keeps a registry for each kind of render component and runs their shared per-frame work.
 * Components enter through Register, and both the front end's getters and the frame step read the
 * same registries through Live. The frame step checks for itself which components are switched on.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParentConstraint.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

RenderSystem& RenderSystem::For(Scene& scene) { return scene.AddSystem<RenderSystem>(); }

// The overload is chosen by the argument's static type, so a component has to pass itself as its
// own class.
void RenderSystem::Register(MeshRenderer& renderer) { meshRenderers_.Add(renderer); }
void RenderSystem::Register(Light& light) { lights_.Add(light); }
void RenderSystem::Register(ParticleSystem& particles) { particleSystems_.Add(particles); }
void RenderSystem::Register(TrailRenderer& trail) { trails_.Add(trail); }
void RenderSystem::Register(LineRenderer& line) { lines_.Add(line); }
void RenderSystem::Register(Camera& camera) { cameras_.Add(camera); }
void RenderSystem::Register(ParentConstraint& constraint) { constraints_.Add(constraint); }

const std::vector<MeshRenderer*>& RenderSystem::MeshRenderers() { return meshRenderers_.Live(); }
const std::vector<Light*>& RenderSystem::Lights() { return lights_.Live(); }
const std::vector<ParticleSystem*>& RenderSystem::ParticleSystems() { return particleSystems_.Live(); }
const std::vector<TrailRenderer*>& RenderSystem::Trails() { return trails_.Live(); }
const std::vector<LineRenderer*>& RenderSystem::Lines() { return lines_.Live(); }
const std::vector<Camera*>& RenderSystem::Cameras() { return cameras_.Live(); }
const std::vector<ParentConstraint*>& RenderSystem::Constraints() { return constraints_.Live(); }

void RenderSystem::AfterLateUpdate() {
  const Time& time = scene().time();
  // Constraints come first so that world-space particles and trail points start from this frame's
  // placed positions, not from the previous ones.
  for (ParentConstraint* c : constraints_.Live()) {
    if (c->constraintActive && c->IsActiveAndEnabled()) c->Apply();
  }
  for (ParticleSystem* p : particleSystems_.Live()) {
    if (p->IsActiveAndEnabled()) p->Simulate(p->useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  for (TrailRenderer* t : trails_.Live()) {
    // Trails take the absolute game time, since each point stores its own timestamp and its age is
    // found by subtraction.
    if (t->IsActiveAndEnabled()) t->Record(time.time);
  }
}

Camera* RenderSystem::MainCamera() {
  // Nothing is cached, so switching or retagging a camera counts from the next call.
  for (Camera* c : cameras_.Live()) {
    if (c->IsActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

}  // namespace engine
