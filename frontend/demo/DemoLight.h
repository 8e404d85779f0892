#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace frontend {

// A light of the renderer demo: directional along the object's forward, or a point light at
// its position.
class DemoLight : public engine::Component {
 public:
  DemoLight(bool isDirectional, glm::vec3 lightColor, float lightIntensity, float lightRange = 10.0f)
      : directional(isDirectional), color(lightColor), intensity(lightIntensity), range(lightRange) {}

  bool directional;
  glm::vec3 color;
  float intensity;
  float range;
};

}  // namespace frontend
