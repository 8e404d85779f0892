/*
 * Moves and ages the particles, removes those past their life, then emits new ones, which
 * therefore start at the object with age 0.
 */
#include "frontend/demo/DemoParticles.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace frontend {

void DemoParticles::Update() {
  const float dt = time().deltaTime;
  if (dt <= 0.0f) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  engine::Random& random = scene().cosmeticRandom();
  // The fraction left over carries to the next frame: rate 20 with dt 0.08 owes 1.6, so one is
  // emitted and 0.6 waits.
  pending_ += rate * dt;
  const glm::vec3 origin = transform().Position();
  while (pending_ >= 1.0f) {
    pending_ -= 1.0f;
    const glm::vec3 jitter = random.InsideUnitSphere() * spread;
    particles_.push_back({origin, velocity + jitter, 0.0f, life * random.Range(0.7f, 1.0f)});
  }
}

}  // namespace frontend
