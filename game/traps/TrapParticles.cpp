/*
 * Copies one set of particle settings onto a particle system, overwriting each value it handles,
 * so a system can be configured again.
 */
#include "game/traps/TrapParticles.h"

#include "engine/render/ParticleSystem.h"
#include "game/traps/TrapContent.h"

namespace game {

void TrapParticles::Configure(engine::ParticleSystem& system, const TrapParticleSettings& s) {
  system.duration = s.duration;
  system.looping = s.looping;
  system.playOnAwake = s.playOnAwake;
  system.startLifetime = engine::ParticleRange(s.lifetimeMin, s.lifetimeMax);
  system.startSpeed = engine::ParticleRange(s.speedMin, s.speedMax);
  system.startSize = engine::ParticleRange(s.sizeMin, s.sizeMax);
  system.startColor = engine::ParticleColor(s.colorA, s.colorB);
  system.gravityModifier = s.gravity;
  // World space is fixed here, not a setting: particles already emitted stay where they are when
  // the emitter moves or turns.
  system.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  system.rateOverTime = s.rate;
  // Emptied first, so configuring a system twice does not stack a second burst.
  system.bursts.clear();
  if (s.burst > 0) system.bursts.push_back({0.0f, s.burst, 1, 0.01f});
  using Shape = engine::ParticleSystem::Shape;
  // A name that matches none of the three, misspelled or empty, gives a sphere.
  system.shape = s.shape == "Hemisphere" ? Shape::Hemisphere
                 : s.shape == "Cone"     ? Shape::Cone
                 : s.shape == "Point"    ? Shape::Point
                                         : Shape::Sphere;
  system.shapeRadius = s.radius;
  system.shapeAngle = s.angle;
}

}  // namespace game
