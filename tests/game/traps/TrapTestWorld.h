#pragma once

// A small world for the trap suites: the data registry with a train sheet, the game manager, a
// pool of wagons with both mounting points, one short straight track with its level, the level
// system, the train, and the traps of the shipped content (content/traps.json) built by the
// trap scene builder with the counts a test asks for. Each world installs its own saved-values
// store; the train stands still (the game is not Playing) unless a test starts it.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Tags.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/DataManager.h"
#include "game/core/DataManagerInitializer.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/level/Level.h"
#include "game/level/LevelSystem.h"
#include "game/progression/TrainData.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/TemplateRegistry.h"
#include "game/services/PoolManager.h"
#include "game/train/CargoUnit.h"
#include "game/train/TrainBuilder.h"
#include "game/train/TrainController.h"
#include "game/train/TrainSceneSettings.h"
#include "game/traps/TrapContent.h"
#include "game/traps/TrapController.h"
#include "game/traps/TrapHealth.h"
#include "game/traps/TrapManager.h"
#include "game/traps/TrapSceneBuilder.h"

namespace traptest {

using game::TrapType;

struct WorldOptions {
  // How many trap objects of each type the scene holds; types left out hold none (and have an
  // entry with no traps only when listed with 0).
  std::map<TrapType, int> counts;
  // Saved values put in the store once the scene is built: after the run reset of the game
  // manager's creation, before the traps start.
  std::map<std::string, int> saved;
  int wagonPool = 8;
  bool withTrain = true;
  // Runs inside the scene load, after everything else.
  std::function<void(engine::Scene&)> extra;
};

// The shipped trap content, loaded once per world.
struct Content {
  game::TemplateRegistry registry;
  game::TrapContent traps;
  engine::content::ContentDiagnostics diagnostics;
  Content() { traps.Install(game::DefaultContentDir(), diagnostics, registry); }
};

class World {
 public:
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs{store};
  game::GameData gameData;
  game::TrainData sheet;
  game::TrainSceneSettings settings;
  engine::ObjectTemplate wagonTemplate;
  std::unique_ptr<Content> content = std::make_unique<Content>();
  std::unique_ptr<engine::Scene> scenePtr = std::make_unique<engine::Scene>();
  engine::Scene& scene = *scenePtr;

  game::GameManager* gameManager = nullptr;
  game::PoolManager* pools = nullptr;
  game::LevelSystem* levelSystem = nullptr;
  game::TrainController* train = nullptr;
  game::TrapManager* manager = nullptr;

  World() = default;
  explicit World(const WorldOptions& options) { Build(options); }
  ~World() {
    scenePtr.reset();
    game::DataManager::Clear();
  }

  void Build(const WorldOptions& o) {
    // Only the listed types get an entry, with the listed counts.
    for (auto& t : content->traps.traps) {
      auto it = o.counts.find(t.trapType);
      t.count = it == o.counts.end() ? -1 : it->second;
    }
    settings.locomotive.position = {0, 0, 100};
    settings.wagon.smoothMovement = false;
    settings.wagon.leftAttachmentPoint = glm::vec3(-1.0f, 1.65f, 0.0f);
    settings.wagon.rightAttachmentPoint = glm::vec3(1.0f, 1.65f, 0.0f);
    wagonTemplate = game::TrainBuilder::MakeWagonTemplate(settings.wagon);
    scene.Load([this, o](engine::Scene& s) {
      auto& init = s.CreateObject("DataManagerInitializer").AddComponent<game::DataManagerInitializer>();
      init.gameData = &gameData;
      init.trainData = &sheet;
      gameManager = &s.CreateObject("GameManager").AddComponent<game::GameManager>();
      pools = &s.CreateObject("PoolManager").AddComponent<game::PoolManager>();
      pools->PoolItems[game::ePoolItem::TrainUnit] = {&wagonTemplate, o.wagonPool};
      pools->Prebake();
      if (o.withTrain) {
        engine::GameObject& levelObject = s.CreateObject("Level");
        levelObject.AddComponent<engine::PathCreator>().SetAnchors({{0, 0, 0}, {0, 0, 500}, {0, 0, 1000}});
        auto& level = levelObject.AddComponent<game::Level>();
        level.levelName = "Test Track";
        levelSystem = &s.CreateObject("LevelSystem").AddComponent<game::LevelSystem>();
        levelSystem->_AllLevels.emplace_back(&level);
        train = &game::TrainBuilder::Build(s, settings, wagonTemplate);
        levelSystem->_Train = train;
      }
      manager = &BuildTraps(s);
      if (o.extra) o.extra(s);
    });
    for (const auto& [key, value] : o.saved) store.SetInt(key, value);
  }

  // The trap scene builder over the content, keeping only the types with a count.
  game::TrapManager& BuildTraps(engine::Scene& s) {
    game::TrapManager& m = game::TrapSceneBuilder::Build(s, content->traps);
    auto& list = m.trapTypeList;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const game::TrapManager::TrapTypeData& d) {
                                const auto* t = content->traps.FindTrap(d.trapType);
                                return !t || t->count < 0;
                              }),
               list.end());
    return m;
  }

  std::vector<game::TrapController*> Traps(TrapType type) const { return manager->GetTrapsOfType(type); }
  std::vector<bool> States(TrapType type) const {
    std::vector<bool> out;
    for (auto* t : Traps(type)) out.push_back(t->gameObject().ActiveSelf());
    return out;
  }
  game::TrainUnitHandler& handler() { return train->TrainUnitHandler(); }
  std::vector<game::CargoUnit*> Wagons() {
    std::vector<game::CargoUnit*> out;
    for (game::ITrainUnit* u : handler().AttachedUnits()) out.push_back(dynamic_cast<game::CargoUnit*>(u));
    return out;
  }
  int Saved(const std::string& key, int fallback = -999) const { return store.GetInt(key, fallback); }
};

// An enemy as the traps see it: tagged "Enemy" on the enemy layer, with a body, the enemy
// controller, its loot panel and its agent.
inline game::EnemyAIController& SpawnEnemy(engine::Scene& scene, const glm::vec3& position, float health = 1000.0f) {
  engine::GameObject& object = scene.CreateObject("Enemy");
  object.SetTag(std::string(engine::Tags::kEnemy));
  object.SetLayer(engine::Layers::kEnemy);
  object.transform().SetPosition(position);
  object.AddComponent<engine::SphereCollider>(0.5f, glm::vec3(0.0f, 1.0f, 0.0f));
  auto& enemy = object.AddComponent<game::EnemyAIController>();
  enemy.maxHealth = enemy.currentHealth = health;
  enemy.enemyResourcesManager = &object.AddComponent<game::EnemyResourcesManager>();
  enemy.agent = &object.AddComponent<engine::NavMeshAgent>();
  return enemy;
}

}  // namespace traptest
