#pragma once

#include <string>
#include <string_view>

namespace engine {

// A snapshot of what an animator is playing.
struct AnimatorStateInfo {
  std::string name;  // empty when nothing plays (no controller)
  int nameHash = 0;  // Animator::StringToHash(name)
  // Time in the state divided by its clip's length: the integer part counts completed passes
  // of a looping clip; a clip that does not loop holds its end, and the value keeps growing
  // past 1.
  float normalizedTime = 0.0f;
  float length = 0.0f;  // seconds of the clip the state plays (an override's, if any)
  float speed = 1.0f;   // the state's own speed
  bool loop = false;

  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
