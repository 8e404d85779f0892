#include "engine/animation/AnimatorSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Scene.h"

namespace engine {

void AnimatorSystem::AfterUpdate() {
  const float dt = scene().time().deltaTime;
  // Index loop over the animators present at the start: event handlers may enable others
  // (they start next frame) or disable any.
  for (std::size_t i = 0, n = animators_.size(); i < n; ++i) {
    Animator* a = animators_[i].Get();
    if (a && a->IsActiveAndEnabled()) a->Advance(dt);
  }
  if (needsCompaction_) {
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                     animators_.end());
    needsCompaction_ = false;
  }
}

std::size_t AnimatorSystem::AnimatorCount() const {
  return static_cast<std::size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return static_cast<bool>(r); }));
}

void AnimatorSystem::Register(Animator& animator) { animators_.emplace_back(&animator); }

void AnimatorSystem::Unregister(Animator& animator) {
  for (Ref<Animator>& r : animators_) {
    if (r == &animator) {
      r.Reset();
      needsCompaction_ = true;
      return;
    }
  }
}

}  // namespace engine
