#pragma once

#include <string>

namespace engine {

// A named call placed at a moment of a clip: when playback passes `time` (seconds from the
// clip's start), the animator sends `functionName` to its object (GameObject::SendMessage).
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
};

}  // namespace engine
