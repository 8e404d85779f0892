#pragma once

#include "engine/core/Component.h"

namespace frontend {

// The demo's viewpoint: a perspective camera looking along its object's forward.
class DemoCamera : public engine::Component {
 public:
  float fieldOfView = 55.0f;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 300.0f;
};

}  // namespace frontend
