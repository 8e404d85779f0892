// The heaviest wave on the real game scene: the track level playing, the spawner keeping N
// enemies of every behaviour alive, two traps of every type mounted, the character's weapon
// firing. Reports the time per step and the heap allocations per step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench/support/GameSession.h"
#include "engine/alloc/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "game/core/EnumNames.h"
#include "game/enemies/EnemyVariant.h"
#include "game/player/PlayerStates.h"
#include "game/rooms/EnemySpawner.h"
#include "game/rooms/WaveData.h"
#include "game/train/TrainStates.h"
#include "game/traps/TrapManager.h"
#include "game/traps/TrapType.h"

namespace {

constexpr int kTrapsPerType = 2;

struct Wave {
  bench::GameSession session;
  int traps = 0;

  // False (with a message) when the scene does not get there.
  bool Prepare(int enemies) {
    if (!session.StartPlaying()) return Fail("the level did not start");
    engine::Scene& scene = session.scene();
    // Nobody dies: the wave goes on as long as the benchmark does.
    if (auto* player = scene.FindObjectOfType<game::PlayerStates>(true)) {
      player->maxHealth = player->currentHealth = 1e12f;
    }
    if (auto* train = scene.FindObjectOfType<game::TrainStates>(true)) {
      train->maxHealth = train->currentHealth = 1e12f;
    }
    auto* trapManager = scene.FindObjectOfType<game::TrapManager>(true);
    if (!trapManager) return Fail("no trap manager");
    for (std::size_t t = 0; t < game::EnumCount<game::TrapType>(); ++t) {
      const auto type = static_cast<game::TrapType>(t);
      trapManager->SetActiveTrapCount(type, kTrapsPerType);
      traps += trapManager->GetActiveTrapCount(type);
    }
    auto* spawner = scene.FindObjectOfType<game::EnemySpawner>(true);
    if (!spawner) return Fail("no enemy spawner");
    // One endless entry per behaviour, all spawning side by side.
    game::WaveData wave;
    wave.waveName = "Benchmark";
    wave.timeBetweenWaves = 0.0f;
    const auto variants = static_cast<int>(game::EnumCount<game::EnemyVariant>());
    for (int v = 0; v < variants; ++v) {
      game::EnemySpawn entry;
      entry.enemyVariant = static_cast<game::EnemyVariant>(v);
      entry.count = 1 << 30;
      entry.EnemyOnScreenAtATime = enemies / variants + (v < enemies % variants ? 1 : 0);
      entry.spawnDelay = 0.0f;
      if (entry.EnemyOnScreenAtATime > 0) wave.enemies.push_back(entry);
    }
    spawner->InitializeWaves({wave});
    for (int i = 0; i < 6000 && spawner->ActiveEnemyCount() < enemies; ++i) session.Step();
    if (spawner->ActiveEnemyCount() < enemies) return Fail("the spawner did not reach the count");
    // Let the crowd close in and the fight begin.
    for (int i = 0; i < 180; ++i) session.Step();
    return true;
  }
  bool Fail(const char* why) {
    std::fprintf(stderr, "BM_HeaviestWave: %s\n", why);
    return false;
  }
};

void BM_HeaviestWave(benchmark::State& state) {
  auto wave = std::make_unique<Wave>();
  const int enemies = static_cast<int>(state.range(0));
  if (!wave->Prepare(enemies)) {
    state.SkipWithError("the wave could not be set up");
    return;
  }
  auto* spawner = wave->session.scene().FindObjectOfType<game::EnemySpawner>(true);
  long long allocations = 0;
  long long steps = 0;
  int fewest = enemies;
  for (auto _ : state) {
    const engine::AllocationScope scope;
    wave->session.Step();
    allocations += static_cast<long long>(scope.Allocations());
    ++steps;
    state.PauseTiming();
    fewest = std::min(fewest, spawner->ActiveEnemyCount());
    state.ResumeTiming();
  }
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(std::max(1LL, steps));
  state.counters["fewest_enemies"] = fewest;
  state.counters["traps"] = wave->traps;
}
BENCHMARK(BM_HeaviestWave)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
