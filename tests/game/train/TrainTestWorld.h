#pragma once

// A small track-flow world for the train and level suites: the data registry with a train
// sheet, the game manager, a pool of wagons, one or more track levels, the level system and the
// train built by the train builder. Each world installs its own saved-values store.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/path/PathCreator.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/DataManager.h"
#include "game/core/DataManagerInitializer.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/level/Level.h"
#include "game/level/LevelSystem.h"
#include "game/progression/TrainData.h"
#include "game/services/PoolManager.h"
#include "game/train/TrainBuilder.h"
#include "game/train/TrainController.h"
#include "game/train/TrainSceneSettings.h"

namespace traintest {

inline constexpr float kFrame = engine::Time::kStep;

struct WorldOptions {
  // One track per level, anchors in world space.
  std::vector<std::vector<glm::vec3>> tracks{{{0, 0, 0}, {0, 0, 500}, {0, 0, 1000}}};
  glm::vec3 start{0, 0, 100};
  engine::EndOfPathInstruction endOfPath = engine::EndOfPathInstruction::Loop;
  // False: the pool's TrainUnit template is a bare object without a wagon component.
  bool poolOfWagons = true;
  int poolSize = 4;
  bool smoothWagons = true;
  int maxPeopleOnBoard = 2;
  int currentGameLevel = 0;
  // The level set on the level system before the scene wakes; -1 for none.
  int presetLevel = -1;
  // A character object and its start marker for the level system.
  bool withPlayer = false;
  glm::vec3 playerPosition{50, 0, 50};
  glm::vec3 playerStart{0, 1.5f, 91};
};

class World {
 public:
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs{store};
  game::GameData gameData;
  game::TrainData sheet;
  game::TrainSceneSettings settings;
  engine::ObjectTemplate wagonTemplate;
  engine::ObjectTemplate crateTemplate{"Crate", [](engine::GameObject&) {}};
  std::unique_ptr<engine::Scene> scenePtr = std::make_unique<engine::Scene>();
  engine::Scene& scene = *scenePtr;

  game::GameManager* gameManager = nullptr;
  game::PoolManager* pools = nullptr;
  game::LevelSystem* levelSystem = nullptr;
  game::TrainController* train = nullptr;
  std::vector<game::Level*> levels;
  engine::GameObject* player = nullptr;
  engine::GameObject* playerStart = nullptr;

  World() = default;
  explicit World(const WorldOptions& options) { Build(options); }
  ~World() {
    scenePtr.reset();
    game::DataManager::Clear();
  }

  void Build(const WorldOptions& o) {
    settings.locomotive.position = o.start;
    settings.endOfPathInstruction = o.endOfPath;
    settings.wagon.smoothMovement = o.smoothWagons;
    settings.wagon.maxPeopleOnBoard = o.maxPeopleOnBoard;
    settings.wagon.leftAttachmentPoint = glm::vec3(-1, 1, 0);
    wagonTemplate = game::TrainBuilder::MakeWagonTemplate(settings.wagon);
    game::GameData::SetCurrentGameLevel(o.currentGameLevel);
    scene.Load([this, o](engine::Scene& s) {
      auto& init = s.CreateObject("DataManagerInitializer").AddComponent<game::DataManagerInitializer>();
      init.gameData = &gameData;
      init.trainData = &sheet;
      gameManager = &s.CreateObject("GameManager").AddComponent<game::GameManager>();
      pools = &s.CreateObject("PoolManager").AddComponent<game::PoolManager>();
      pools->PoolItems[game::ePoolItem::TrainUnit] = {o.poolOfWagons ? &wagonTemplate : &crateTemplate, o.poolSize};
      pools->Prebake();

      engine::GameObject& levelRoot = s.CreateObject("Levels");
      levelSystem = &s.CreateObject("LevelSystem").AddComponent<game::LevelSystem>();
      levels.clear();
      for (std::size_t i = 0; i < o.tracks.size(); ++i) {
        engine::GameObject& go = s.CreateObject("Level_" + std::to_string(i), &levelRoot.transform());
        go.AddComponent<engine::PathCreator>().SetAnchors(o.tracks[i]);
        game::Level& level = go.AddComponent<game::Level>();
        game::WaveData wave;
        wave.waveName = "Level " + std::to_string(i) + " wave";
        level._AllWaveData = {wave};
        levels.push_back(&level);
        levelSystem->_AllLevels.emplace_back(&level);
      }
      if (o.presetLevel >= 0) levelSystem->_Level = levels[static_cast<std::size_t>(o.presetLevel)];
      if (o.withPlayer) {
        player = &s.CreateObject("Player");
        player->transform().SetPosition(o.playerPosition);
        playerStart = &s.CreateObject("PlayerStartPos");
        playerStart->transform().SetPosition(o.playerStart);
        levelSystem->_Player = player;
        levelSystem->_PlayerStartPos = playerStart;
      }
      train = &game::TrainBuilder::Build(s, settings, wagonTemplate);
      levelSystem->_Train = train;
    });
  }

  game::TrainMovement& movement() { return train->Movement(); }
  game::TrainUnitHandler& handler() { return train->TrainUnitHandler(); }
  void Play() { gameManager->StartLevel(); }

  // Steps until the current speed equals `target`; the game time that took (or -1 after 60 s).
  double TimeToReach(float target) {
    const double begin = scene.time().time;
    for (int i = 0; i < 60 * 60; ++i) {
      if (movement().CurrentSpeed() == target) return scene.time().time - begin;
      scene.Step();
    }
    return -1.0;
  }

  // The point on the track `index` wagons behind the locomotive.
  glm::vec3 SpotOfUnit(int index) {
    return movement().GetPositionAtDistance(movement().DistanceTravelled() -
                                            sheet.UnitSpacing * static_cast<float>(index));
  }
};

}  // namespace traintest
