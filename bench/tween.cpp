// Tween system cost per frame with 10,000 running tweens, and heap allocations per warm step
// (expected 0), counted by the operator new of engine/alloc.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/alloc/AllocationCounter.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Scene;
using engine::TweenSystem;

// Plain values for the float and colour tweens to drive through getters and setters, as the other
// kinds drive a transform.
class Meter : public engine::Component {
 public:
  float value = 0.0f;
  glm::vec4 color{1.0f};
};

// 10,000 objects, each with one endless tween of one of five kinds.
void BuildMixed(Scene& scene, int count) {
  TweenSystem& tweens = TweenSystem::For(scene);
  // Indexed by the same i % 5 as the kinds below, so each kind has one fixed ease: rotations, for
  // instance, use OutBack.
  const Ease eases[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutElastic, Ease::OutBounce};
  for (int i = 0; i < count; ++i) {
    engine::GameObject& go = scene.CreateObject("t");
    engine::Transform& tr = go.transform();
    Meter& m = go.AddComponent<Meter>();
    // Durations run from 0.5 (i = 0) to 0.999 (i = 499) and then repeat. The spread keeps the
    // tweens from all turning round in the same frame.
    const float duration = 0.5f + 0.001f * static_cast<float>(i % 500);
    engine::Tween t;
    switch (i % 5) {
      case 0:
        t = tweens.Scale(tr, 2.0f, duration);
        break;
      case 1:
        t = tweens.MoveLocal(tr, glm::vec3(1, 2, 3), duration);
        break;
      case 2:
        t = tweens.RotateLocal(tr, glm::vec3(0, 90, 0), duration);
        break;
      case 3:
        // The lambdas hold a copy of the component's address, because the reference m is gone
        // after this pass of the loop. The component has to live as long as its tween.
        t = tweens.Float(
            m, [p = &m] { return p->value; }, [p = &m](float v) { p->value = v; }, 1.0f, duration);
        break;
      default:
        t = tweens.Color(
            m, [p = &m] { return p->color; }, [p = &m](const glm::vec4& c) { p->color = c; }, glm::vec4(0.0f),
            duration);
        break;
    }
    // -1 loops without end, so no tween finishes and the load stays the same however many steps
    // are measured.
    t.SetEase(eases[i % 5]).SetLoops(-1, LoopType::Yoyo);
  }
}

void BM_StepRunningTweens(benchmark::State& state) {
  Scene scene;
  const int count = static_cast<int>(state.range(0));
  BuildMixed(scene, count);
  scene.Run(10);  // warm: every tween started, lists compacted
  std::uint64_t allocations = 0;
  std::uint64_t steps = 0;
  for (auto _ : state) {
    // The count is a running total, so the difference around the step gives that step's
    // allocations.
    const std::uint64_t before = engine::AllocationCounter::Count();
    scene.Step();
    allocations += engine::AllocationCounter::Count() - before;
    ++steps;
  }
  state.counters["tweens"] = static_cast<double>(TweenSystem::For(scene).ActiveCount());
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
  // The rate is tweens per second, and inverting it gives seconds per tween: 10,000 tweens in 500
  // us make 50 ns, printed with an n suffix.
  state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(steps),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StepRunningTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same tweens, timing the tween system's step alone (the clocks advance by hand), without the
// scene's passes over the 10,000 objects' components.
void BM_TweenSystemStepOnly(benchmark::State& state) {
  Scene scene;
  const int count = static_cast<int>(state.range(0));
  BuildMixed(scene, count);
  scene.Run(10);
  TweenSystem& tweens = TweenSystem::For(scene);
  std::uint64_t allocations = 0;
  std::uint64_t steps = 0;
  for (auto _ : state) {
    const std::uint64_t before = engine::AllocationCounter::Count();
    // The clock has to advance before the tween step, which otherwise would have no new time to
    // apply.
    scene.time().BeginFrame();
    tweens.AfterUpdate();
    allocations += engine::AllocationCounter::Count() - before;
    ++steps;
  }
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
  state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(steps),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenSystemStepOnly)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 2,000 sequences of five scale and move tweens each, looping: 10,000 tweens inside sequences.
void BM_StepSequences(benchmark::State& state) {
  Scene scene;
  TweenSystem& tweens = TweenSystem::For(scene);
  for (int i = 0; i < 2000; ++i) {
    engine::Transform& tr = scene.CreateObject("s").transform();
    engine::TweenSequence s = tweens.Sequence();
    s.Append(tweens.Scale(tr, glm::vec3(1.25f, 0.75f, 1.25f), 0.1f).SetEase(Ease::OutQuint));
    s.Append(tweens.Scale(tr, glm::vec3(0.9f, 1.1f, 0.9f), 0.1f).SetEase(Ease::OutQuint));
    // This scale and the last move lead back to scale 1 and position 0, where the object began, so
    // restarting the loop causes no jump.
    s.Append(tweens.Scale(tr, 1.0f, 0.1f).SetEase(Ease::OutBack));
    s.Join(tweens.MoveLocal(tr, glm::vec3(0, 1, 0), 0.2f));
    s.Append(tweens.MoveLocal(tr, glm::vec3(0), 0.2f));
    s.SetLoops(-1, LoopType::Restart);
  }
  scene.Run(10);
  std::uint64_t allocations = 0;
  std::uint64_t steps = 0;
  for (auto _ : state) {
    const std::uint64_t before = engine::AllocationCounter::Count();
    scene.Step();
    allocations += engine::AllocationCounter::Count() - before;
    ++steps;
  }
  state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_StepSequences)->Unit(benchmark::kMicrosecond);

// Churn: every frame 200 short tweens start and as many finish. With the record pool warm the
// transform tweens allocate nothing.
void BM_CreateAndFinish(benchmark::State& state) {
  Scene scene;
  TweenSystem& tweens = TweenSystem::For(scene);
  std::vector<engine::Transform*> targets;
  for (int i = 0; i < 200; ++i) targets.push_back(&scene.CreateObject("c").transform());
  // Each call starts one tween per target without waiting for earlier ones. Were a frame 1/60 s
  // long, a tween of 0.05 s would last about three frames, so several generations overlap.
  auto spawn = [&] {
    for (engine::Transform* tr : targets) tweens.Scale(*tr, 1.5f, 0.05f).SetEase(Ease::OutQuad);
  };
  // Runs the same work as the measured loop until starts and finishes balance, so the growth of
  // the pool is not counted.
  for (int i = 0; i < 10; ++i) {
    spawn();
    scene.Step();
  }
  std::uint64_t allocations = 0;
  std::uint64_t frames = 0;
  for (auto _ : state) {
    const std::uint64_t before = engine::AllocationCounter::Count();
    // Spawning lies inside the measured part, so the figure covers creating tweens as well as
    // stepping and finishing them.
    spawn();
    scene.Step();
    allocations += engine::AllocationCounter::Count() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  // Read once after the last frame; with starts and finishes in balance it shows how many tweens
  // overlap.
  state.counters["live"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_CreateAndFinish)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
