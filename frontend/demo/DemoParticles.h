#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace frontend {

// A small particle emitter of the renderer demo (smoke, sparks): particles rise from the
// object, drift, grow and fade. Uses the scene's cosmetic random numbers.
class DemoParticles : public engine::Component {
 public:
  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float life;
  };

  float rate = 20.0f;  // per second
  float life = 1.5f;
  glm::vec3 velocity{0.0f, 2.0f, 0.0f};
  float spread = 0.6f;
  float startSize = 0.3f, endSize = 1.0f;
  glm::vec4 startColor{1.0f}, endColor{1.0f, 1.0f, 1.0f, 0.0f};

  const std::vector<Particle>& Particles() const { return particles_; }

 protected:
  void Update() override;

 private:
  std::vector<Particle> particles_;
  float pending_ = 0.0f;
};

}  // namespace frontend
