#pragma once

// A small track-flow world for the train and level suites: the data registry with a train
// sheet, the game manager, a pool of wagons, one or more track levels, the level system and the
// train built by the train builder. Each world installs its own saved-values store.

#include <glm/glm.hpp>
#include <memory>
#include <string>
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
#include "game/core/PlaceholderAssets.h"
#include "game/level/Level.h"
#include "game/level/LevelSystem.h"
#include "game/progression/TrainData.h"
#include "game/services/PoolManager.h"
#include "game/train/TrainBuilder.h"
#include "game/train/TrainController.h"
#include "game/train/TrainSceneSettings.h"
#include "tests/game/GameTestSupport.h"

namespace traintest {

inline constexpr float kFrame = engine::Time::kStep;

// Saves uses of the MoreWagons perk when it is created: after the game manager's reset of the
// run's data and before the train, as in a run that has taken the perk.
class MoreWagonsUses : public engine::Component {
 public:
  int uses = 0;

 protected:
  void Awake() override {
    engine::Prefs::Store().SetInt(std::string(game::PerksData::UsageKey) + game::EnumName(game::PerkType::MoreWagons),
                                  uses);
  }
};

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
  // Body colliders on the locomotive and the wagons (what station gates and shots meet), the
  // wagons' rider volume and their walkable deck.
  bool colliders = false;
  bool riderZone = false;
  bool deck = false;
  // The jump from each wagon onto the one behind it.
  bool links = false;
  // Uses of the MoreWagons perk saved when the train is built.
  int moreWagonsUses = 0;
};

class World {
 public:
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs{store};
  game::GameData gameData;
  game::TrainData sheet;
  game::PerksData perks = gametest::EveryPerk();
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
    if (o.colliders) {
      settings.locomotive.collider = game::BodyCollider{{0, 1.6f, 0}, {2.8f, 3.4f, 8.8f}};
      settings.wagon.collider = game::BodyCollider{{0, 1.3f, 0}, {2.8f, 1.4f, 8.2f}};
    }
    if (o.riderZone) settings.wagon.riderZone = game::BodyCollider{{0, 3.2f, 0}, {2.8f, 2.4f, 8.2f}};
    if (o.deck) settings.wagon.deck = game::BodyCollider{{0, 1.3f, 0}, {2.8f, 1.4f, 8.2f}};
    if (o.links) settings.wagon.link = game::WagonLinkSettings{};
    wagonTemplate = game::TrainBuilder::MakeWagonTemplate(settings.wagon);
    game::GameData::SetCurrentGameLevel(o.currentGameLevel);
    scene.Load([this, o](engine::Scene& s) {
      auto& init = s.CreateObject("DataManagerInitializer").AddComponent<game::DataManagerInitializer>();
      init.gameData = &gameData;
      init.trainData = &sheet;
      init.perksData = &perks;
      gameManager = &s.CreateObject("GameManager").AddComponent<game::GameManager>();
      if (o.moreWagonsUses > 0) s.CreateObject("PerkUses").AddComponent<MoreWagonsUses>().uses = o.moreWagonsUses;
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
        // Its pause outlasts every test: the waves' end would boost the train.
        wave.timeBetweenWaves = 1e6f;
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
