#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Animator;

// Advances every enabled Animator of the scene once per frame by the frame's game time, after
// the components' Update and after the sequences (so a trigger set by either is seen the same
// frame), in the order the animators were enabled. The first Animator enabled in a scene adds
// the system (also in the middle of a step); a scene builder may add it up front.
class AnimatorSystem final : public SceneSystem {
 public:
  explicit AnimatorSystem(Scene& scene) : SceneSystem(scene) {}

  int Order() const override { return -50; }
  void AfterUpdate() override;

  std::size_t AnimatorCount() const;

 private:
  friend class Animator;
  void Register(Animator& animator);
  void Unregister(Animator& animator);

  std::vector<Ref<Animator>> animators_;
  bool needsCompaction_ = false;
};

}  // namespace engine
