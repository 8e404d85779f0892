#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/ObjectTemplate.h"

namespace engine::content {
class Field;
}

namespace game {

// A short burst of particles the train leaves behind (its death blasts, the smoke of a critical
// hit, the glow of a repair). Made into an object template that creates one particle system
// which plays once; whoever creates a copy removes it.
//
//   {"name": "TrainDeathFX", "color": "#FF8A1E", "count": 40, "size": [0.4, 1.2],
//    "speed": [2, 6], "lifetime": [0.4, 1.0], "radius": 1.0, "gravity": 0.2}
struct TrainEffect {
  std::string name;
  glm::vec4 color{1.0f};
  glm::vec4 colorTo{1.0f};  // particles take a colour between `color` and `colorTo`
  int count = 20;           // particles of the single burst
  glm::vec2 size{0.3f, 0.8f};
  glm::vec2 speed{1.0f, 4.0f};
  glm::vec2 lifetime{0.5f, 1.0f};
  float radius = 0.5f;   // of the sphere the particles start from
  float gravity = 0.0f;  // gravity modifier

  // Reads one effect; every problem goes to the field's diagnostics and leaves the default.
  static TrainEffect Load(const engine::content::Field& field);
  // The template: an object named after the effect with its particle system. The template
  // keeps its own copy of the settings.
  engine::ObjectTemplate MakeTemplate() const;
};

}  // namespace game
