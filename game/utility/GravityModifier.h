#pragma once

#include "engine/core/Component.h"

namespace game {

// Gives a body a constant upward or downward force when it starts: gravityFactor along the world's
// up axis, relative to the body. Floating bodies get exactly the force that cancels gravity.
class GravityModifier : public engine::Component {
 public:
  bool isFloating = false;
  float gravityFactor = 0.0f;

 protected:
  void Start() override;
};

}  // namespace game
