// Engine core benchmarks: stepping a large scene, many waiting sequences, raising a busy event.
// Every benchmark also counts heap allocations per warm step (the counting operator new of
// engine/alloc); the goal is 0 for each.
//
//   build/release/bench/bench_core
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "engine/alloc/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/event/Event.h"
#include "engine/sequence/SequenceScheduler.h"

namespace {

std::size_t Allocations() { return static_cast<std::size_t>(engine::AllocationCounter::Count()); }

// Runs the timed loop and reports the heap allocations made inside it, per iteration.
template <class F>
void TimedWithAllocations(benchmark::State& state, F&& step) {
  const std::size_t before = Allocations();
  for (auto _ : state) step();
  const std::size_t made = Allocations() - before;
  state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

constexpr int kWarmSteps = 5;

// ---------------------------------------------------------------- scene stepping

class Empty final : public engine::Component {
 protected:
  void Update() override {}
};

// 10,000 objects with one component each whose Update does nothing: the cost of the frame loop
// itself. Goal: 1 ms per step or less.
void BM_SceneStep_10kObjects(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Scene scene;
  for (int i = 0; i < n; ++i) scene.CreateObject("o").AddComponent<Empty>();
  for (int i = 0; i < kWarmSteps; ++i) scene.Step();
  TimedWithAllocations(state, [&] { scene.Step(); });
  state.counters["objects"] = n;
}
BENCHMARK(BM_SceneStep_10kObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A wave dies: 500 of 10,000 objects destroyed in one step and 500 new ones made, every step.
// Creating objects allocates by nature; the time shows what destruction costs in a full scene.
void BM_SceneStep_10kObjectsDestroy500(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Scene scene;
  std::vector<engine::Ref<engine::GameObject>> live;
  for (int i = 0; i < n; ++i) live.emplace_back(scene.CreateObject("o").AddComponent<Empty>().gameObject());
  engine::Random pick(7);  // which ones die: anywhere in the scene
  auto churn = [&] {
    for (int k = 0; k < 500; ++k) {
      engine::Ref<engine::GameObject>& r = live[static_cast<std::size_t>(pick.Range(0, n))];
      if (r) scene.Destroy(*r);
      r = scene.CreateObject("o").AddComponent<Empty>().gameObject();
    }
    scene.Step();
  };
  for (int i = 0; i < kWarmSteps; ++i) churn();
  TimedWithAllocations(state, churn);
}
BENCHMARK(BM_SceneStep_10kObjectsDestroy500)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- sequences

engine::Sequence LongWait(double seconds) { co_await engine::Wait(seconds); }

engine::Sequence EveryFrame(int* counter) {
  for (;;) {
    ++*counter;
    co_await engine::NextFrame();
  }
}

// 10,000 sequences, all in a game-time wait that does not end during the run (the common case:
// cooldowns, delayed calls). Goal: 0.5 ms per step or less.
void BM_Sequences_10kWaiting(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Scene scene;
  // A hundred owners with a hundred sequences each.
  std::vector<Empty*> owners;
  for (int i = 0; i < 100; ++i) owners.push_back(&scene.CreateObject("owner").AddComponent<Empty>());
  for (int i = 0; i < n; ++i) owners[static_cast<std::size_t>(i % 100)]->StartSequence(LongWait(1e9));
  for (int i = 0; i < kWarmSteps; ++i) scene.Step();
  TimedWithAllocations(state, [&] { scene.Step(); });
  state.counters["running"] = static_cast<double>(scene.sequences().RunningCount());
}
BENCHMARK(BM_Sequences_10kWaiting)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 10,000 sequences that each resume every frame (a loop over NextFrame): the resume cost.
void BM_Sequences_10kResumingEveryFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Scene scene;
  std::vector<Empty*> owners;
  for (int i = 0; i < 100; ++i) owners.push_back(&scene.CreateObject("owner").AddComponent<Empty>());
  int counter = 0;
  for (int i = 0; i < n; ++i) owners[static_cast<std::size_t>(i % 100)]->StartSequence(EveryFrame(&counter));
  for (int i = 0; i < kWarmSteps; ++i) scene.Step();
  TimedWithAllocations(state, [&] { scene.Step(); });
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Sequences_10kResumingEveryFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- events

// One raise of an event with 1,000 subscribed handlers.
void BM_EventRaise_1000Handlers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::Event<int> event;
  std::vector<engine::Subscription> tokens;
  tokens.reserve(static_cast<std::size_t>(n));
  long long sum = 0;
  for (int i = 0; i < n; ++i) tokens.push_back(event.Subscribe([&sum](int v) { sum += v; }));
  for (int i = 0; i < kWarmSteps; ++i) event.Raise(1);
  TimedWithAllocations(state, [&] { event.Raise(1); });
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise_1000Handlers)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
