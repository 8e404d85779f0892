// The enemies at wave scale: a crowd built from the shipped content chasing the character over a
// ground surface, one simulation step at a time. Reports the time per step and the heap
// allocations per step (counted by the operator new of engine/alloc).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/alloc/AllocationCounter.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/DataManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/player/PlayerStates.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameContent.h"

namespace {

// One world for every run: the content is loaded once.
struct Crowd {
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs{store};
  game::GameContent content;
  std::unique_ptr<engine::Scene> scene;
  engine::GameObject* player = nullptr;
  float angle = 0.0f;

  Crowd() {
    engine::content::ContentDiagnostics diagnostics;
    content.Load(game::DefaultContentDir(), diagnostics);
    game::DataManager::Initialize(&content.gameData, &content.resources, &content.playerData, &content.trainData,
                                  &content.perks, &content.rooms, &content.enemies, content.WeaponPointers(), {},
                                  &content.talents);
  }
  ~Crowd() {
    scene.reset();
    game::DataManager::Clear();
  }

  // `mixed`: every variant in turn; otherwise all melee zombies.
  void Build(int count, bool mixed) {
    scene.reset();
    scene = std::make_unique<engine::Scene>();
    engine::GameObject& ground = scene->CreateObject("Ground");
    ground.SetLayer(engine::Layers::kGround);
    engine::NavMeshBuildSettings build;
    build.cellSize = 0.5f;
    ground.AddComponent<engine::NavMeshSurface>(engine::NavMeshGeometry().AddPlane({0, 0, 0}, {120, 120}), build);
    ground.AddComponent<engine::BoxCollider>(glm::vec3(120, 0.2f, 120), glm::vec3(0, -0.1f, 0));
    engine::GameObject& camera = scene->CreateObject("Main Camera");
    camera.transform().SetPositionAndRotation({0, 30, -25}, engine::math::Euler(50, 0, 0));
    camera.AddComponent<engine::Camera>();
    player = &scene->CreateObject("Player");
    player->SetTag("Player");
    player->SetLayer(engine::Layers::kPlayer);
    player->AddComponent<engine::SphereCollider>(0.5f).SetTrigger(true);
    auto& health = player->AddComponent<game::PlayerStates>();
    health.maxHealth = health.currentHealth = 1e12f;

    const engine::ObjectTemplate* enemy = content.templates.FindTemplate("Enemy");
    for (int i = 0; i < count; ++i) {
      const float a = static_cast<float>(i) * 2.399963f;  // golden angle
      const float r = 8.0f + 40.0f * std::sqrt(static_cast<float>(i) / static_cast<float>(count));
      engine::GameObject& go =
          scene->Instantiate(*enemy, {r * std::cos(a), 0, r * std::sin(a)}, engine::math::kIdentity);
      auto* c = go.GetComponent<game::EnemyAIController>();
      c->enemyVariant = mixed ? static_cast<game::EnemyVariant>(i % 11) : game::EnemyVariant::Zombie_Melee;
    }
    // Settle: initialise and let the crowd get going.
    scene->Run(30);
  }

  void Step() {
    angle += 0.01f;
    player->transform().SetPosition({6.0f * std::cos(angle), 0, 6.0f * std::sin(angle)});
    scene->Step();
  }
};

Crowd& SharedCrowd() {
  static Crowd crowd;
  return crowd;
}

void Run(benchmark::State& state, bool mixed) {
  Crowd& crowd = SharedCrowd();
  crowd.Build(static_cast<int>(state.range(0)), mixed);
  long long allocations = 0;
  long long steps = 0;
  for (auto _ : state) {
    const long long before = static_cast<long long>(engine::AllocationCounter::Count());
    crowd.Step();
    allocations += static_cast<long long>(engine::AllocationCounter::Count()) - before;
    ++steps;
  }
  state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps));
  state.counters["enemies"] = static_cast<double>(crowd.scene->FindObjectsOfType<game::EnemyAIController>().size());
}

void BM_MeleeCrowdChasing(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_MeleeCrowdChasing)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

// Every variant but the boss: shooters, throwers, summoners and spitters add their attacks.
void BM_MixedCrowdChasing(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_MixedCrowdChasing)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
