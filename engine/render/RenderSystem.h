#pragma once

#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/render/ComponentRegistry.h"

namespace engine {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParentConstraint;
class ParticleSystem;
class Scene;
class TrailRenderer;

// The scene's render-facing components, for a front end to draw without scanning every object,
// and the per-frame work they need. Each component registers itself when it wakes; destroyed
// ones drop out. The lists hold components whether or not they are switched on: a front end
// draws those with IsActiveAndEnabled().
//
// After the late updates, in this order: parent constraints place their objects, particle
// systems simulate (game time, or real time when they ask for it), trails record positions.
class RenderSystem final : public SceneSystem {
 public:
  explicit RenderSystem(Scene& scene) : SceneSystem(scene) {}

  // The scene's render system, added on first use.
  static RenderSystem& For(Scene& scene);

  int Order() const override { return 100; }
  void AfterLateUpdate() override;

  void Register(MeshRenderer& renderer);
  void Register(Light& light);
  void Register(ParticleSystem& particles);
  void Register(TrailRenderer& trail);
  void Register(LineRenderer& line);
  void Register(Camera& camera);
  void Register(ParentConstraint& constraint);

  // Pointers valid until the end of the step (when destructions happen).
  const std::vector<MeshRenderer*>& MeshRenderers();
  const std::vector<Light*>& Lights();
  const std::vector<ParticleSystem*>& ParticleSystems();
  const std::vector<TrailRenderer*>& Trails();
  const std::vector<LineRenderer*>& Lines();
  const std::vector<Camera*>& Cameras();
  const std::vector<ParentConstraint*>& Constraints();

  // The first switched-on camera tagged "MainCamera", or null.
  Camera* MainCamera();

 private:
  ComponentRegistry<MeshRenderer> meshRenderers_;
  ComponentRegistry<Light> lights_;
  ComponentRegistry<ParticleSystem> particleSystems_;
  ComponentRegistry<TrailRenderer> trails_;
  ComponentRegistry<LineRenderer> lines_;
  ComponentRegistry<Camera> cameras_;
  ComponentRegistry<ParentConstraint> constraints_;
};

}  // namespace engine
