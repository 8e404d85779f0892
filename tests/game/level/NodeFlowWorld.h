#pragma once

// A node-flow scene for the progression and room suites: the data registry with hand-made
// levels, the game manager, the spawner with the node templates, the player object with its smoke,
// the level manager and (optionally) the room manager, built the way the game scene builds them.

#include <functional>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/core/DataManagerInitializer.h"
#include "game/core/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSpawner.h"
#include "game/level/NodeFlowContent.h"
#include "game/level/NodeFlowScene.h"
#include "game/level/PathManager.h"
#include "game/rooms/RoomManager.h"
#include "tests/game/level/NodeFlowTestSupport.h"

namespace nodetest {

class NodeFlowWorld : public NodeFlowTest {
 protected:
  game::LevelData level;   // Level1
  game::LevelData level2;  // Level2, empty unless a test fills it
  game::NodeFlowContent content;
  game::NodeFlowScene built;
  game::GameStates initState = game::GameStates::Idle;
  bool withRoomManager = false;
  game::EnemiesData* enemies = nullptr;
  // More of the scene, built last while it loads (the screens, a stand-in).
  std::function<void(engine::Scene&)> alsoBuild;

  NodeFlowWorld() { level2.levelType = game::eLevel::Level2; }

  game::PathData& Path(const std::string& id, std::vector<game::RoomType> types) {
    game::PathData& path = level.AddPath(id, "Path " + id);
    for (std::size_t i = 0; i < types.size(); ++i)
      path.rooms.push_back(&rooms.Add(id + "_" + std::to_string(i), types[i]));
    return path;
  }
  game::PathData& Path(const std::string& id, int count) {
    return Path(id, std::vector<game::RoomType>(static_cast<std::size_t>(count), game::RoomType::Combat));
  }
  game::LevelNode& Fork(const std::string& name, std::vector<int> roomCounts) {
    game::LevelNode& node = level.AddNode(name, name, game::NodeType::PathChoice);
    for (std::size_t i = 0; i < roomCounts.size(); ++i)
      node.pathOptions.push_back(&Path(name + std::to_string(i), roomCounts[i]));
    return node;
  }
  game::LevelNode& Single(const std::string& name, game::NodeType type,
                          game::RoomType roomType = game::RoomType::Repair) {
    game::LevelNode& node = level.AddNode(name, name, type);
    node.joinedRoom = &rooms.Add(name, roomType);
    return node;
  }

  // Builds and loads the scene; the managers wake, and their first frame is the next step.
  void Build() {
    content.settings = settings;
    scene.Load([this](engine::Scene& s) {
      auto& init = s.CreateObject("DataManagerInitializer").AddComponent<game::DataManagerInitializer>();
      init.gameData = &assets.gameData;
      init.resourceData = &assets.resources;
      init.talentData = &assets.talents;
      init.roomDefinition = &roomDefinition;
      init.enemiesData = enemies;
      init.levelData = {&level, &level2};
      s.CreateObject("GameManager").AddComponent<game::GameManager>().initGameState = initState;
      built = game::BuildNodeFlowScene(s, content, templates);
      if (!withRoomManager) s.Destroy(built.roomManager->gameObject());
      if (alsoBuild) alsoBuild(s);
    });
    if (!withRoomManager) built.roomManager = nullptr;
  }

  game::LevelManager& Manager() const { return *built.levelManager; }
  game::GameManager& Game() const { return *game::GameManager::Instance(); }
  engine::GameObject& Player() const { return *built.player; }
  game::PathManager* Builder(int node) const {
    engine::GameObject* object = built.spawner->GetNodeByIndex(node);
    return object ? object->GetComponent<game::PathManager>() : nullptr;
  }

  // Steps until `done` holds, at most `seconds` of game time; whether it held.
  bool RunUntil(const std::function<bool()>& done, double seconds = 60.0) {
    const double end = scene.time().time + seconds;
    while (!done()) {
      if (scene.time().time > end) return false;
      scene.Step();
    }
    return true;
  }
  bool RunUntilStill(double seconds = 60.0) {
    scene.Step();
    return RunUntil([this] { return !Manager().IsMoving(); }, seconds);
  }
};

}  // namespace nodetest
