#pragma once

// A small world for the enemy spawner: a catalogue with models for two variants (Zombie_Basic
// and Zombie_Melee; the others have none), a generic enemy template with a brain and loot, the
// character (the level system's player) at the origin, a main camera looking straight down at
// it from 30 units up with the player camera configured, and the spawner. Enemies die as the
// enemy AI makes them die: the global death event, then destruction. With `walkers`, enemies
// get a navigation agent and stand on a square walkable ground of `groundSize` at the origin.
// With `gameManager`, the scene has the game's state machine, so that the game can be paused.

#include <memory>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyAIController.h"
#include "game/level/LevelSystem.h"
#include "game/rooms/EnemySpawner.h"
#include "tests/game/GameTestSupport.h"

namespace spawnertest {

inline game::EnemySpawn Entry(int count, int onScreen, float delay,
                              game::EnemyVariant variant = game::EnemyVariant::Zombie_Basic,
                              game::EnemyColorType color = game::EnemyColorType::Type1) {
  game::EnemySpawn e;
  e.enemyVariant = variant;
  e.enemyColorType = color;
  e.count = count;
  e.EnemyOnScreenAtATime = onScreen;
  e.spawnDelay = delay;
  return e;
}

inline game::WaveData Wave(std::vector<game::EnemySpawn> entries, bool checkpoint = false, float pause = 0.0f) {
  game::WaveData w;
  w.enemies = std::move(entries);
  w.hasCheckPoint = checkpoint;
  w.timeBetweenWaves = pause;
  return w;
}

struct Options {
  bool playerCamera = true;
  glm::vec3 character{0.0f};
  bool walkers = false;
  float groundSize = 80.0f;
  bool gameManager = false;
};

class World {
 public:
  gametest::Services services;
  game::EnemiesData catalogue;
  engine::ObjectTemplate model{"Model", [](engine::GameObject&) {}};
  int created = 0;
  engine::ObjectTemplate enemyTemplate{"Enemy", [this](engine::GameObject& root) {
                                         ++created;
                                         root.SetTag("Enemy");
                                         root.AddComponent<game::EnemyAIController>();
                                         root.AddComponent<game::EnemyResourcesManager>().XPToGive = 10.0f;
                                         if (walkers_) root.AddComponent<engine::NavMeshAgent>();
                                       }};
  std::unique_ptr<engine::Scene> scenePtr = std::make_unique<engine::Scene>();
  engine::Scene& scene = *scenePtr;
  game::EnemySpawner* spawner = nullptr;
  engine::Camera* camera = nullptr;
  engine::GameObject* character = nullptr;

  // Event counts and the waves that ended.
  int started = 0;
  int allFinished = 0;
  std::vector<std::string> ended;

  explicit World(const Options& o = {}) : walkers_(o.walkers) {
    for (const char* name : {"Zombie_Basic", "Zombie_Melee"}) {
      game::EnemyData data;
      data.name = name;
      data.modelTemplate = &model;
      catalogue.Enemies.push_back(data);
    }
    scene.Load([this, o](engine::Scene& s) {
      if (o.gameManager) s.CreateObject("GameManager").AddComponent<game::GameManager>();
      engine::GameObject& main = s.CreateObject("Main Camera");
      main.SetTag("MainCamera");
      main.transform().SetPosition(o.character + glm::vec3(0, 30, 0));
      main.transform().SetEulerAngles({90, 0, 0});
      camera = &main.AddComponent<engine::Camera>();
      auto& cameras = s.CreateObject("CameraManager").AddComponent<game::CameraManager>();
      cameras.m_Camera = camera;
      if (o.playerCamera) {
        auto& v = s.CreateObject("PlayerCamera").AddComponent<engine::VirtualCamera>();
        cameras.Cameras = {
            {game::CameraStates::Player, &v, game::eTransition::Default, engine::CameraBlendStyle::Cut, 0.0f}};
      }
      if (o.walkers) {
        engine::NavMeshBuildSettings build;
        build.cellSize = 0.5f;
        s.CreateObject("Ground").AddComponent<engine::NavMeshSurface>(
            engine::NavMeshGeometry().AddPlane({0, 0, 0}, {o.groundSize, o.groundSize}), build);
      }
      character = &s.CreateObject("Character");
      character->transform().SetPosition(o.character);
      s.CreateObject("LevelSystem").AddComponent<game::LevelSystem>()._Player = character;
      spawner = &s.CreateObject("EnemySpawner").AddComponent<game::EnemySpawner>();
      spawner->enemyTemplate = &enemyTemplate;
      spawner->enemiesData = &catalogue;
    });
    subscriptions.push_back(game::EnemySpawner::OnWaveStarted.Subscribe([this] { ++started; }));
    subscriptions.push_back(game::EnemySpawner::OnAllWaveFinished.Subscribe([this] { ++allFinished; }));
    subscriptions.push_back(
        game::EnemySpawner::OnWaveEnded.Subscribe([this](const game::WaveData& w) { ended.push_back(w.waveName); }));
  }
  ~World() {
    subscriptions.clear();
    scenePtr.reset();
  }

  // Hands the waves over and steps until the first one's spawning has begun.
  void Start(const std::vector<game::WaveData>& waves) {
    spawner->InitializeWaves(waves);
    RunUntil([&] { return started > 0; });
  }

  template <class F>
  bool RunUntil(F done, double seconds = 60.0) {
    const double end = scene.time().unscaledTime + seconds;
    while (scene.time().unscaledTime < end) {
      if (done()) return true;
      scene.Step();
    }
    return done();
  }

  std::vector<engine::GameObject*> Alive() {
    std::vector<engine::GameObject*> out;
    for (const auto& e : spawner->activeEnemies) {
      if (engine::GameObject* o = e.Get(); o && !o->IsDestroyRequested()) out.push_back(o);
    }
    return out;
  }

  static game::EnemyAIController& Brain(engine::GameObject& enemy) {
    return *enemy.GetComponent<game::EnemyAIController>();
  }

  // Dies as an enemy does: the death event, then the object goes at the end of the step.
  void Kill(engine::GameObject& enemy) {
    game::EnemyAIController::OnEnemyDeathGlobal.Raise(Brain(enemy));
    scene.Destroy(enemy);
  }
  void KillAll() {
    for (engine::GameObject* e : Alive()) Kill(*e);
  }

 private:
  bool walkers_ = false;
  std::vector<engine::Subscription> subscriptions;
};

}  // namespace spawnertest
