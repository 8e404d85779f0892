#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "frontend/render/PrimitiveKind.h"

namespace frontend {

// A built-in mesh with a plain material on a demo object, optionally with a health bar and a
// label floating above it on a world-space canvas. Stands in for the engine's renderer
// components in the renderer demo.
class DemoShape : public engine::Component {
 public:
  DemoShape(PrimitiveKind meshKind, glm::vec4 baseColor, glm::vec3 emissionColor = glm::vec3(0.0f))
      : kind(meshKind), color(baseColor), emission(emissionColor) {}

  PrimitiveKind kind;
  glm::vec4 color;
  glm::vec3 emission;
  bool transparent = false;

  bool showHealthBar = false;
  float health = 1.0f;       // fill of the bar, 0..1
  float barHeight = 1.2f;    // above the object's origin, world units
  std::string label;         // drawn above the bar when set
};

}  // namespace frontend
