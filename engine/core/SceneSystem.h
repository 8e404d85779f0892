#pragma once

namespace engine {

class Scene;

// A facility that the scene steps alongside its components: the sequence scheduler, tweens,
// physics, navigation agents, animators, particles. Systems are added once per scene and outlive
// reloads; they hold no game objects, only weak handles to the components that use them.
class SceneSystem {
 public:
  explicit SceneSystem(Scene& scene) : scene_(&scene) {}
  virtual ~SceneSystem() = default;
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  Scene& scene() const { return *scene_; }

  // Systems run in ascending order within each phase.
  virtual int Order() const { return 0; }
  // At the start of every frame, right after the clocks advance and before any Start, physics
  // or Update: where input is sampled and interface events are routed, so everything that runs
  // in the frame sees the same input.
  virtual void EarlyUpdate() {}
  // One physics step of `dt` game seconds, after the components' FixedUpdate.
  virtual void FixedStep(float /*dt*/) {}
  // After every component's Update.
  virtual void AfterUpdate() {}
  // After every component's LateUpdate.
  virtual void AfterLateUpdate() {}

 private:
  Scene* scene_;
};

}  // namespace engine
