#pragma once

#include <vector>

#include "engine/render/ParticleSystem.h"

namespace engine::content {
class Field;
}

namespace game {

// How one particle effect looks and moves, as content writes it: the settings a ParticleSystem
// is given. Every key is optional:
//
//   {"duration": 0.3, "looping": false, "lifetime": [0.15, 0.3], "speed": [6, 12],
//    "size": [0.08, 0.14], "color": ["#FFF2B0", "#FFB040"], "rate": 0,
//    "bursts": [{"time": 0, "count": 14}], "shape": "Sphere", "radius": 0.1, "angle": 25,
//    "gravity": 1.5, "space": "World", "maxParticles": 200,
//    "draw": "Streaks", "lengthScale": 0.04, "additive": true, "sizeOverLifetime": 0.3}
//
// Ranges are a number or [min, max]; colours one colour or [from, to]; "draw" is "Dots" (soft
// round particles) or "Streaks" (drawn along their motion, `lengthScale` seconds of it).
struct ParticleLook {
  using System = engine::ParticleSystem;
  float duration = 0.5f;
  bool looping = false;
  engine::ParticleRange lifetime{0.5f};
  engine::ParticleRange speed{2.0f};
  engine::ParticleRange size{0.2f};
  engine::ParticleColor color{glm::vec4(1.0f)};
  float rate = 0.0f;
  std::vector<System::Burst> bursts;
  System::Shape shape = System::Shape::Sphere;
  float radius = 0.1f;
  float angle = 25.0f;
  float gravity = 0.0f;
  System::SimulationSpace space = System::SimulationSpace::World;
  int maxParticles = 200;
  System::RenderMode draw = System::RenderMode::Billboard;
  float lengthScale = 0.05f;
  bool additive = false;
  float sizeOverLifetime = 1.0f;

  // Reads a look; problems go to the field's diagnostics and leave the defaults.
  void Load(const engine::content::Field& f);
  // Sets every setting of `system` from this look, its colours multiplied by `tint`.
  void ApplyTo(System& system, const glm::vec4& tint = glm::vec4(1.0f)) const;
};

}  // namespace game
