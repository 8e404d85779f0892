// Navigation costs at level scale: building the ground and a deck, nearest-point queries,
// stepping a crowd of velocity-steered agents, and switching a carving obstacle.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshBuildSettings;
using engine::NavMeshData;
using engine::NavMeshGeometry;
using engine::NavMeshObstacle;
using engine::NavMeshSurface;
using engine::Scene;

namespace {

// A 200 × 200 ground with 60 static crates scattered over it.
NavMeshGeometry Ground() {
  NavMeshGeometry g;
  g.AddPlane({0, 0, 0}, {200, 200});
  // The fixed seed gives the same crates on each call, so the benchmarks that build this ground
  // all work on one layout.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-90.0f, 90.0f);
  // Crate centres stay within 90 of the middle while the plane reaches 100, so no crate hangs over
  // the edge. The braces evaluate left to right, which fixes the order of the two draws.
  for (int i = 0; i < 60; ++i) g.Carve({pos(rng), 0.5f, pos(rng)}, {2, 1, 2});
  return g;
}

// The box is centred at y 0.5 and is 1 high, so its top lies at local y 1, the height at which
// BM_AgentsStep places the riders.
NavMeshGeometry Deck() { return NavMeshGeometry().AddBox({0, 0.5f, 0}, {3, 1, 8}); }

void BM_BuildGround(benchmark::State& state) {
  NavMeshBuildSettings settings;
  // Benchmark arguments are integers, so the cell size is passed in hundredths: 25 means 0.25 and
  // 50 means 0.5.
  settings.cellSize = static_cast<float>(state.range(0)) / 100.0f;
  // The geometry is made outside the loop, so only Build is timed.
  const NavMeshGeometry g = Ground();
  for (auto _ : state) {
    auto data = NavMeshData::Build(g, settings);
    benchmark::DoNotOptimize(data);
  }
  state.SetLabel("cellSize " + std::to_string(settings.cellSize));
}
BENCHMARK(BM_BuildGround)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_BuildDeck(benchmark::State& state) {
  const NavMeshGeometry g = Deck();
  for (auto _ : state) {
    auto data = NavMeshData::Build(g, {});
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_BuildDeck)->Unit(benchmark::kMicrosecond);

// The wandering query of every enemy, every frame: a random point within a radius.
void BM_SamplePosition(benchmark::State& state) {
  Scene scene;
  scene.CreateObject("Ground").AddComponent<NavMeshSurface>(Ground());
  auto& system = scene.AddSystem<engine::NavigationSystem>();
  const float radius = static_cast<float>(state.range(0));
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> pos(-95.0f, 95.0f), height(0.0f, 2.0f);
  std::vector<glm::vec3> points;
  // The points are drawn beforehand to keep the random generator out of the timed loop. Their
  // count must stay a power of two, since the loop wraps its index with & 1023: query 1024 uses
  // point 0 again.
  for (int i = 0; i < 1024; ++i) points.emplace_back(pos(rng), height(rng), pos(rng));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(system.SamplePosition(points[i++ & 1023], radius));
  }
}
BENCHMARK(BM_SamplePosition)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// One frame of N agents on the ground plus 20 moving decks with 5 riders each.
void BM_AgentsStep(benchmark::State& state) {
  Scene scene;
  scene.CreateObject("Ground").AddComponent<NavMeshSurface>(Ground());
  std::vector<NavMeshSurface*> decks;
  for (int d = 0; d < 20; ++d) {
    GameObject& go = scene.CreateObject("Deck");
    // Decks stand at x -40, -36 and so on up to 36. At 3 wide and 4 apart they leave gaps of 1, so
    // neighbours do not touch.
    go.transform().SetPosition({-40.0f + 4.0f * static_cast<float>(d), 3.0f, 0});
    decks.push_back(&go.AddComponent<NavMeshSurface>(Deck()));
  }
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-90.0f, 90.0f), dir(-4.0f, 4.0f);
  std::vector<NavMeshAgent*> agents;
  // The argument counts only the ground agents; the 100 riders come on top, so Arg(200) steps 300
  // agents, as the label shows.
  for (int i = 0; i < state.range(0); ++i) {
    auto& a = scene.CreateObject("Enemy").AddComponent<NavMeshAgent>();
    a.Warp({pos(rng), 0, pos(rng)});
    agents.push_back(&a);
  }
  for (NavMeshSurface* deck : decks) {
    for (int r = 0; r < 5; ++r) {
      auto& a = scene.CreateObject("Rider").AddComponent<NavMeshAgent>();
      // Riders stand at local z -3, -1.5, 0, 1.5 and 3, inside the deck's half length of 4. Going
      // through LocalToWorld puts them on the raised deck rather than on the ground below.
      a.Warp(deck->LocalToWorld({0, 1, -3.0f + 1.5f * static_cast<float>(r)}));
      agents.push_back(&a);
    }
  }
  float z = 0.0f;
  for (auto _ : state) {
    // New velocities and the deck moves are part of the timed work, along with the step itself.
    for (NavMeshAgent* a : agents) a->SetVelocity({dir(rng), 0, dir(rng)});
    z += 0.2f;
    for (NavMeshSurface* deck : decks) {
      // Only z changes, by 0.2 per iteration and alike for all decks, so their spacing in x is
      // kept.
      glm::vec3 p = deck->transform().Position();
      deck->transform().SetPosition({p.x, p.y, z});
    }
    scene.Step();
  }
  state.SetLabel(std::to_string(agents.size()) + " agents");
}
BENCHMARK(BM_AgentsStep)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A prop's obstacle switched on or off (the off-screen optimiser does this as the camera moves).
void BM_ObstacleToggle(benchmark::State& state) {
  Scene scene;
  scene.CreateObject("Ground").AddComponent<NavMeshSurface>(Ground());
  GameObject& prop = scene.CreateObject("Prop");
  prop.transform().SetPosition({5, 0.5f, 5});
  auto& obstacle = prop.AddComponent<NavMeshObstacle>();
  obstacle.size = {2, 1, 2};
  auto& system = scene.AddSystem<engine::NavigationSystem>();
  for (auto _ : state) {
    // Each iteration flips the state, so the reported time averages switching on and switching
    // off. UpdateCarving is called directly to leave the rest of a scene step out of the figure.
    obstacle.SetEnabled(!obstacle.enabled());
    system.UpdateCarving();
  }
}
BENCHMARK(BM_ObstacleToggle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
