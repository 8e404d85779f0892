/*
 * Drives a particle system through its life: waking, emitting by rate and by burst, stopping,
 * clearing and replaying, alone and with child systems. Most tests advance the scene and count
 * living particles, while the one on start values calls Emit and Simulate directly for exact
 * results. The playing, emitting and alive states are checked separately because they end at
 * different moments.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

using engine::ParticleSystem;
using engine::Scene;

namespace {

struct ParticleFixture : ::testing::Test {
  Scene scene;
  engine::GameObject& go = scene.CreateObject("fx");
  ParticleSystem& ps = go.AddComponent<ParticleSystem>();
  // The component is already playing when these values are set. A lifetime of 10 seconds outlasts
  // the runs that keep it, so the particle count equals the number emitted.
  ParticleFixture() {
    ps.rateOverTime = 10.0f;
    ps.startLifetime = 10.0f;
    ps.duration = 1.0f;
  }
};

}  // namespace

TEST_F(ParticleFixture, PlaysOnWakeAndEmitsAtItsRate) {
  EXPECT_TRUE(ps.IsPlaying());
  scene.RunFor(1.0);
  // One particle of slack, since an emission may fall on either side of the last frame's edge.
  EXPECT_NEAR(ps.ParticleCount(), 10, 1);
  scene.RunFor(1.0);  // looping: the next cycle goes on
  EXPECT_NEAR(ps.ParticleCount(), 20, 1);
}

TEST_F(ParticleFixture, ANonLoopingSystemStopsEmittingThenStopsPlaying) {
  ps.looping = false;
  ps.startLifetime = 0.5f;
  ps.rateOverTime = 0.0f;
  // The first burst gives 5 particles at time 0. The second gives 3 at 0.5 s and 3 more 0.2 s
  // later.
  ps.bursts = {{0.0f, 5, 1, 0.0f}, {0.5f, 3, 2, 0.2f}};
  // The system has been playing since it woke, so it is restarted to begin a new cycle in which
  // the burst at time 0 is still due.
  ps.Stop();
  ps.Play();
  scene.Step();
  EXPECT_EQ(ps.ParticleCount(), 5);
  scene.RunFor(0.75);  // the second burst fired twice, the first particles died
  // Near 0.77 s the first 5 have outlived their half second, and both groups of 3 are alive.
  EXPECT_EQ(ps.ParticleCount(), 6);
  // Now past the 1 s duration. The group born at about 0.7 s lives until about 1.2 s and keeps the
  // system playing.
  scene.RunFor(0.3);  // cycle over
  EXPECT_FALSE(ps.IsEmitting());
  EXPECT_TRUE(ps.IsPlaying());  // until the last particle dies
  scene.RunFor(0.5);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsStopped());
}

TEST_F(ParticleFixture, StopKeepsTheLivingParticlesUnlessToldToClear) {
  scene.RunFor(0.5);
  const int alive = ps.ParticleCount();
  ASSERT_GT(alive, 0);
  ps.Stop();
  // An explicit stop ends playing at once even with particles left, unlike a cycle that runs out.
  // IsAlive is the one that still sees them.
  EXPECT_FALSE(ps.IsPlaying());
  scene.RunFor(0.5);
  EXPECT_EQ(ps.ParticleCount(), alive);
  EXPECT_TRUE(ps.IsAlive());
  ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleFixture, PlayStopAndClearReachTheChildren) {
  engine::GameObject& child = scene.CreateObject("spark", &go.transform());
  ParticleSystem& sub = child.AddComponent<ParticleSystem>();
  sub.playOnAwake = false;
  ps.Stop();
  sub.Stop();
  ps.Play();
  EXPECT_TRUE(sub.IsPlaying());
  // Passing false keeps the call to this system alone, so the child plays on through both.
  ps.Play(false);
  ps.Stop(false);
  EXPECT_TRUE(sub.IsPlaying());
  scene.RunFor(0.5);
  ps.Clear();
  EXPECT_EQ(sub.ParticleCount(), 0);
  ps.Stop();
  EXPECT_FALSE(sub.IsPlaying());
}

TEST_F(ParticleFixture, SwitchingOffClearsAndSwitchingOnReplays) {
  scene.RunFor(0.5);
  go.SetActive(false);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());
  go.SetActive(true);
  EXPECT_TRUE(ps.IsPlaying());
  // Read again at each switch-on, so changing it after the first wake still prevents the replay.
  ps.playOnAwake = false;
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleFixture, DrawsOnlyFromTheCosmeticGenerator) {
  // Both states are taken before any particle is emitted. Effects must not advance the
  // simulation's generator, or adding one would change how the game plays out.
  const std::uint64_t simulation = scene.random().State();
  const std::uint64_t cosmetic = scene.cosmeticRandom().State();
  ps.startSpeed = engine::ParticleRange(1.0f, 5.0f);
  scene.RunFor(1.0);
  EXPECT_EQ(scene.random().State(), simulation);
  EXPECT_NE(scene.cosmeticRandom().State(), cosmetic);

  // Same seed, same particles.
  Scene again;
  ParticleSystem& other = again.CreateObject("fx").AddComponent<ParticleSystem>();
  other.rateOverTime = 10.0f;
  other.startLifetime = 10.0f;
  other.duration = 1.0f;
  other.startSpeed = engine::ParticleRange(1.0f, 5.0f);
  again.RunFor(1.0);
  ASSERT_EQ(other.ParticleCount(), ps.ParticleCount());
  // Compared exactly, and on the newest particle, because one extra or missing draw earlier on
  // would shift it.
  EXPECT_EQ(other.Particles().back().position, ps.Particles().back().position);
}

TEST_F(ParticleFixture, StartValuesShapeGravityAndSpace) {
  ps.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  ps.shape = ParticleSystem::Shape::Point;
  ps.startSpeed = 2.0f;
  ps.startSize = engine::ParticleRange(0.5f, 1.5f);
  ps.startColor = engine::ParticleColor(glm::vec4(1, 0, 0, 1));
  ps.gravityModifier = 1.0f;
  ps.simulationSpace = ParticleSystem::SimulationSpace::World;
  go.transform().SetPosition(glm::vec3(0, 10, 0));
  ps.Emit(20);
  ASSERT_EQ(ps.ParticleCount(), 20);
  for (const auto& p : ps.Particles()) {
    EXPECT_GE(p.size, 0.5f);
    EXPECT_LE(p.size, 1.5f);
    EXPECT_EQ(p.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(p.velocity, glm::vec3(0, 0, 2));  // a point shape fires along +Z
  }
  go.transform().SetPosition(glm::vec3(100, 0, 0));  // world-space particles stay behind
  // One single step of a second: gravity changes the velocity first and the particle then moves
  // with it, so it falls the full 9.81 and not half of that.
  ps.Simulate(1.0f);
  const glm::vec3 p = ps.WorldPosition(ps.Particles()[0]);
  EXPECT_NEAR(p.x, 0.0f, 1e-4f);
  EXPECT_NEAR(p.z, 2.0f, 1e-4f);
  EXPECT_NEAR(p.y, 10.0f - 9.81f, 1e-3f);

  ps.Clear();
  ps.simulationSpace = ParticleSystem::SimulationSpace::Local;
  ps.gravityModifier = 0.0f;
  ps.Emit(1);
  go.transform().SetPosition(glm::vec3(0, 0, 0));  // local ones move with it
  EXPECT_EQ(ps.WorldPosition(ps.Particles()[0]), glm::vec3(0.0f));

  ps.maxParticles = 3;
  // One particle is alive already, so only 2 of the 10 asked for fit under the limit.
  ps.Emit(10);
  EXPECT_EQ(ps.ParticleCount(), 3);

  ps.Clear();
  ps.shape = ParticleSystem::Shape::Cone;
  ps.shapeAngle = 30.0f;
  ps.Emit(50);
  // Dividing by the speed of 2 leaves the cosine of the angle to +Z, which inside a 30° cone is at
  // least cos 30°, about 0.866.
  for (const auto& q : ps.Particles()) EXPECT_GE(q.velocity.z / 2.0f, std::cos(engine::math::kPi / 6.0f) - 1e-4f);
}

TEST_F(ParticleFixture, UnscaledTimeRunsWhilePaused) {
  scene.time().timeScale = 0.0f;
  scene.RunFor(0.0);
  scene.Run(60);
  EXPECT_EQ(ps.ParticleCount(), 0);
  // Takes effect on the running system without a restart: the next 60 frames emit about one
  // second's worth.
  ps.useUnscaledTime = true;
  scene.Run(60);
  EXPECT_NEAR(ps.ParticleCount(), 10, 1);
}
