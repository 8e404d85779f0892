#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class LightType : std::uint8_t { Point, Directional, Spot };

// A light for the front end to shade with. On while enabled on an active object. Point and spot
// lights reach `range` units; a directional light shines along its transform's forward (+Z);
// a spot light's cone is `spotAngle` degrees wide.
class Light : public Component {
 public:
  LightType type = LightType::Point;
  glm::vec4 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;
  float spotAngle = 30.0f;

 protected:
  void Awake() override;
};

}  // namespace engine
