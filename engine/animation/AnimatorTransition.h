#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimatorCondition.h"

namespace engine {

// A switch from one state (or from any state) to another, taken as soon as all its conditions
// hold and, with an exit time, once the source state's normalised time has reached it (a
// looping state counts its loops: 2 is the end of the second pass). Switches are immediate:
// the target state starts from its beginning.
struct AnimatorTransition {
  static constexpr const char* kAnyState = "Any";

  std::string from;  // a state name, or kAnyState
  std::string to;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;
  // For transitions from any state: whether it may restart the state it leads to.
  bool canTransitionToSelf = false;

  // Resolved by the controller when the transition is added.
  int fromIndex = -1;  // -1 for any state
  int toIndex = -1;
};

}  // namespace engine
