#pragma once

#include <string>

namespace engine {

// How a condition tests its parameter:
//   If / IfNot        a bool is true / false; If on a trigger: the trigger is set
//   Greater / Less    a float or int compared with the threshold
//   Equals / NotEqual an int compared with the threshold
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
  int parameterIndex = -1;  // resolved by the controller when the transition is added
};

}  // namespace engine
