// Building the game scene: once from nothing into a new scene (what the boot stage does), and
// again by reloading it (what retry and next level do: GameManager::ReloadGame). Reports the
// time and the heap allocations per build.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/support/GameSession.h"
#include "engine/alloc/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"

namespace {

void Report(benchmark::State& state, long long allocations, long long builds) {
  state.counters["allocs_per_build"] = static_cast<double>(allocations) / static_cast<double>(builds > 0 ? builds : 1);
}

// The game scene built again from its builder: the world of the boot stage's first load.
// `first_build_ms` is the boot stage's own first build, when nothing is kept from an earlier
// one yet (the navigation meshes are built then).
void BM_BuildGameScene(benchmark::State& state) {
  bench::GameSession session;
  const auto start = std::chrono::steady_clock::now();
  if (!session.ReachGameScene()) {
    state.SkipWithError("the game scene was not reached");
    return;
  }
  state.counters["first_build_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  auto* loader = session.scene().GetSystem<game::SceneLoader>();
  long long allocations = 0, builds = 0;
  for (auto _ : state) {
    const engine::AllocationScope scope;
    loader->LoadScene("Game");
    loader->ApplyPending();
    allocations += static_cast<long long>(scope.Allocations());
    ++builds;
  }
  Report(state, allocations, builds);
}
BENCHMARK(BM_BuildGameScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The reload of the game scene that retry and next level ask for.
void BM_ReloadGame(benchmark::State& state) {
  bench::GameSession session;
  if (!session.ReachGameScene()) {
    state.SkipWithError("the game scene was not reached");
    return;
  }
  long long allocations = 0, builds = 0;
  for (auto _ : state) {
    auto* gm = session.scene().FindObjectOfType<game::GameManager>(true);
    if (!gm) {
      state.SkipWithError("no game manager");
      return;
    }
    const engine::AllocationScope scope;
    gm->ReloadGame();
    allocations += static_cast<long long>(scope.Allocations());
    ++builds;
  }
  Report(state, allocations, builds);
  // What a step of the rebuilt scene visits: the components with work in each phase.
  engine::Scene& scene = session.scene();
  for (int i = 0; i < 120; ++i) session.Step();
  state.counters["components"] = static_cast<double>(scene.ComponentCount());
  state.counters["fixed_list"] = static_cast<double>(scene.PhaseListSize(engine::Scene::kFixedUpdatePhase));
  state.counters["update_list"] = static_cast<double>(scene.PhaseListSize(engine::Scene::kUpdatePhase));
  state.counters["late_list"] = static_cast<double>(scene.PhaseListSize(engine::Scene::kLateUpdatePhase));
}
BENCHMARK(BM_ReloadGame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
