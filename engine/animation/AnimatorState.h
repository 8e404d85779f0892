#pragma once

#include <memory>
#include <string>

namespace engine {

class AnimationClip;

// One state of an animator: it plays its clip at `speed` times the animator's speed.
struct AnimatorState {
  std::string name;
  int id = 0;  // Animator::StringToHash(name)
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
};

}  // namespace engine
