#pragma once

namespace engine {
class ParticleSystem;
}

namespace game {

struct TrapParticleSettings;

// Sets a particle system up from its content settings (effects and the flamethrower's flame).
class TrapParticles {
 public:
  static void Configure(engine::ParticleSystem& system, const TrapParticleSettings& settings);
};

}  // namespace game
