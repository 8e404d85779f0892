/*
 * Runs a particle effect on the CPU: a play state, a cycle clock and a list of live particles.
 * Simulate ages and moves the list first, then hands the elapsed stretch of the cycle to
 * EmitDuring, which turns rate and bursts into EmitOne calls. Particles are stored in the
 * simulation space, so readers go through WorldPosition and WorldVelocity. Play, Stop and Clear
 * share one walk over the system and its children.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/random/Random.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

constexpr float kMinimumDuration = 0.05f;  // a shorter cycle would loop without end in one frame

float Draw(Random& random, const ParticleRange& range) {
  // A constant range takes no number from the generator.
  return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

}  // namespace

void ParticleSystem::Awake() { RenderSystem::For(scene()).Register(*this); }

void ParticleSystem::OnEnable() {
  // Children are left out because each one starts from its own OnEnable, by its own playOnAwake.
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  emitting_ = false;
  particles_.clear();
}

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  // Self first, then the systems below it in hierarchy order.
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    // The system itself is acted on even while disabled; a child must be active and enabled.
    if (p == this || p->IsActiveAndEnabled()) fn(*p);
  }
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    // A system that is playing but has finished emitting does restart, and keeps its live
    // particles.
    if (p.playing_ && p.emitting_) return;  // already running: carry on
    p.playing_ = true;
    p.emitting_ = true;
    p.time_ = 0.0f;
    p.rateCarry_ = 0.0f;
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
    // Particles left alive keep moving in Simulate, so IsStopped stays false until they are gone.
    p.playing_ = false;
    p.emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) p.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  Random& random = scene().cosmeticRandom();
  for (int i = 0; i < count; ++i) EmitOne(random);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
  return simulationSpace == SimulationSpace::World ? particle.position : transform().TransformPoint(particle.position);
}

glm::vec3 ParticleSystem::WorldVelocity(const Particle& particle) const {
  return simulationSpace == SimulationSpace::World ? particle.velocity : transform().TransformVector(particle.velocity);
}

void ParticleSystem::EmitOne(Random& random) {
  // At the cap the particle is dropped, not queued for later.
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  glm::vec3 position(0.0f);
  glm::vec3 direction(0.0f, 0.0f, 1.0f);
  const float radius = std::max(0.0f, shapeRadius);
  switch (shape) {
    case Shape::Sphere:
    case Shape::Hemisphere: {
      direction = random.OnUnitSphere();
      if (shape == Shape::Hemisphere) direction.z = std::abs(direction.z);
      position = direction * radius * random.Value();
      break;
    }
    case Shape::Cone: {
      const glm::vec2 disc = random.InsideUnitCircle();
      const float fraction = std::min(1.0f, glm::length(disc));
      // The exact centre has no direction, and dividing by its zero length would give NaN.
      const glm::vec2 radial = fraction > 0.0f ? disc / glm::length(disc) : glm::vec2(0.0f);
      // Tilt grows with distance from the axis: at shapeAngle 25, a start halfway out leans 12.5
      // degrees and one at the rim the full 25.
      const float spread = std::clamp(shapeAngle, 0.0f, 90.0f) * math::kDeg2Rad * fraction;
      position = glm::vec3(disc * radius, 0.0f);
      direction = glm::vec3(radial * std::sin(spread), std::cos(spread));
      break;
    }
    case Shape::Point: break;
  }
  Particle p;
  const float speed = Draw(random, startSpeed);
  // The floor keeps age ÷ lifetime finite.
  p.lifetime = std::max(1e-3f, Draw(random, startLifetime));
  p.size = std::max(0.0f, Draw(random, startSize));
  // One draw serves all four channels, so the colour lies on the line between the two ends.
  p.color = startColor.min == startColor.max ? startColor.min
                                             : startColor.min + (startColor.max - startColor.min) * random.Value();
  p.age = 0.0f;
  // World particles take the transform once, here, and no longer follow it; local ones move with
  // it.
  if (simulationSpace == SimulationSpace::World) {
    p.position = transform().TransformPoint(position);
    p.velocity = transform().TransformDirection(direction) * speed;
  } else {
    p.position = position;
    p.velocity = direction * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::EmitDuring(float from, float to) {
  Random& random = scene().cosmeticRandom();
  if (rateOverTime > 0.0f && to > from) {
    rateCarry_ += rateOverTime * (to - from);
    // Whole particles are emitted and the rest carried: at rate 10, a 0.25 s step owes 2.5, emits
    // 2, and the next step reaches 3.
    const int n = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(n);
    for (int i = 0; i < n; ++i) EmitOne(random);
  }
  for (const Burst& b : bursts) {
    for (int c = 0; c < std::max(0, b.cycles); ++c) {
      const float at = b.time + static_cast<float>(c) * std::max(0.0f, b.interval);
      // The half-open test fires a burst on a boundary between two stretches once, in the later
      // one.
      if (at >= from && at < to) {
        for (int i = 0; i < b.count; ++i) EmitOne(random);
      }
    }
  }
}

void ParticleSystem::Simulate(float dt) {
  // Written this way round, the test rejects NaN as well as zero and negative steps.
  if (!(dt > 0.0f)) return;
  // Age and move what exists.
  const glm::vec3 gravity = simulationSpace == SimulationSpace::World
                                ? kGravity * gravityModifier
                                : transform().InverseTransformDirection(kGravity) * gravityModifier;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and `i` stays put so that it is processed too; list order
      // is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  // Emit over this frame's stretch of the cycle, starting the next cycle of a looping system.
  if (emitting_) {
    const float cycle = std::max(kMinimumDuration, duration);
    float from = time_;
    float end = time_ + dt;
    // With a cycle of 5, time 4.9 and dt 0.3, this emits over [4.9, 5), then [0, 0.2), and leaves
    // the time at 0.2. The guard bounds the cycles one huge step can run.
    for (int guard = 0; guard < 10000; ++guard) {
      if (end < cycle) {
        EmitDuring(from, end);
        from = end;
        break;
      }
      EmitDuring(from, cycle);
      if (!looping) {
        emitting_ = false;
        from = cycle;
        break;
      }
      end -= cycle;
      from = 0.0f;
    }
    time_ = from;
  }
  // Checked after emission, so particles born in this step keep the system playing.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
