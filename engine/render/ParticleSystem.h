#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Random;

// A value drawn uniformly between two ends for each new particle (both ends included); a
// single number makes it constant.
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  ParticleRange() = default;
  ParticleRange(float constant) : min(constant), max(constant) {}
  ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

// A colour drawn between two colours for each new particle; one colour makes it constant.
struct ParticleColor {
  glm::vec4 min{1.0f};
  glm::vec4 max{1.0f};
  ParticleColor() = default;
  ParticleColor(const glm::vec4& constant) : min(constant), max(constant) {}
  ParticleColor(const glm::vec4& a, const glm::vec4& b) : min(a), max(b) {}
};

// An effect of many small particles, simulated each frame after the late updates on the scene's
// cosmetic random generator, so effects never change the simulation. A front end draws the
// particles (Particles(), with WorldPosition for each) as camera-facing quads of their size and
// colour, fading by age ÷ lifetime if it likes.
//
// Playing: Play starts a cycle of `duration` seconds that emits `rateOverTime` particles per
// second plus the bursts; a looping system starts the next cycle at once, a non-looping one
// stops emitting and counts as playing until its last particle dies. Play, Stop and Clear act on
// the child systems too unless told otherwise. With playOnAwake the system plays whenever it is
// switched on; switching it off stops and clears it.
class ParticleSystem : public Component {
 public:
  enum class SimulationSpace : std::uint8_t { Local, World };
  // Where particles start and which way they go, in the transform's space: from a sphere or a
  // hemisphere (+Z half) of `shapeRadius`, outward; from a cone's base disc of `shapeRadius`
  // along +Z, spread up to `shapeAngle` degrees; or from a point along +Z.
  enum class Shape : std::uint8_t { Sphere, Hemisphere, Cone, Point };
  enum class StopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };

  struct Burst {
    float time = 0.0f;  // seconds into the cycle
    int count = 1;
    int cycles = 1;          // how many times it fires
    float interval = 0.01f;  // seconds between its firings
  };

  struct Particle {
    glm::vec3 position;  // in the simulation space
    glm::vec3 velocity;
    glm::vec4 color;
    float size;
    float age;
    float lifetime;
  };

  static constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

  // ---- main settings
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  ParticleRange startLifetime{5.0f};
  ParticleRange startSpeed{5.0f};
  ParticleRange startSize{1.0f};
  ParticleColor startColor{glm::vec4(1.0f)};
  float gravityModifier = 0.0f;
  int maxParticles = 1000;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  // ---- emission
  float rateOverTime = 10.0f;
  std::vector<Burst> bursts;
  // ---- shape
  Shape shape = Shape::Cone;
  float shapeRadius = 1.0f;
  float shapeAngle = 25.0f;
  // ---- drawing, for the front end: a soft round dot, or a streak along the particle's motion
  // `lengthScale` seconds of travel long (never shorter than its size), as sparks are; additive
  // particles add their light to what is behind them (flashes, sparks, glows), the others blend
  // over it (smoke, debris). A particle's size goes linearly from its start size to
  // `sizeOverLifetime` times it as it ages (smoke swells, sparks shrink).
  enum class RenderMode : std::uint8_t { Billboard, Stretched };
  RenderMode renderMode = RenderMode::Billboard;
  float lengthScale = 0.05f;
  bool additive = false;
  float sizeOverLifetime = 1.0f;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  bool IsStopped() const { return !playing_ && particles_.empty(); }
  // Emitting, or with particles still alive.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  // Seconds into the current cycle.
  float Time() const { return time_; }

  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  glm::vec3 WorldPosition(const Particle& particle) const;
  glm::vec3 WorldVelocity(const Particle& particle) const;

  // Advances by `dt` seconds: ages, moves and removes particles, then emits. The render system
  // calls it each frame with the game (or real) frame time.
  void Simulate(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class Fn>
  void ForSelfAndChildren(bool withChildren, Fn fn);
  void EmitDuring(float from, float to);  // rate and bursts over [from, to) of the cycle
  void EmitOne(Random& random);

  std::vector<Particle> particles_;
  float time_ = 0.0f;
  float rateCarry_ = 0.0f;  // fraction of a particle owed by the rate
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
