#pragma once

// Shared fixtures of the node-flow suites: a scene with the game's services, the node templates
// registered from default settings, and small hand-made rooms and levels.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/DataManager.h"
#include "game/level/LevelData.h"
#include "game/level/NodeFlowSettings.h"
#include "game/level/NodeTemplates.h"
#include "game/rooms/RoomData.h"
#include "game/rooms/RoomDefinition.h"
#include "game/scene/TemplateRegistry.h"
#include "tests/game/GameTestSupport.h"

namespace nodetest {

inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Rooms made by hand, owned here (the catalogue's role).
class Rooms {
 public:
  game::RoomData& Add(std::string id, game::RoomType type, game::eDifficulty difficulty = game::eDifficulty::Easy) {
    auto room = std::make_unique<game::RoomData>();
    room->roomId = id;
    room->roomName = "Room " + id;
    room->roomType = type;
    room->roomDifficulty = difficulty;
    rooms_.push_back(std::move(room));
    return *rooms_.back();
  }

 private:
  std::vector<std::unique_ptr<game::RoomData>> rooms_;
};

// The services every test installs, the room identities, and the node templates.
class NodeFlowTest : public ::testing::Test {
 protected:
  gametest::Services services;
  gametest::Assets assets;
  game::RoomDefinition roomDefinition;
  game::NodeFlowSettings settings;
  game::TemplateRegistry templates;
  Rooms rooms;
  engine::Scene scene;

  NodeFlowTest() {
    for (std::size_t i = 0; i < game::EnumCount<game::RoomType>(); ++i) {
      const auto type = static_cast<game::RoomType>(i);
      roomDefinition.RoomIdentities.push_back({type, game::EnumName(type), "icon_room_" + game::EnumName(type)});
    }
    game::NodeTemplates::Register(templates, settings);
  }

  const engine::ObjectTemplate& Template(const char* name) const { return *templates.FindTemplate(name); }

  // Fills the data registry with the test's assets and the given levels.
  void RegisterAssets(std::vector<game::LevelData*> levels = {}) {
    game::DataManager::Initialize(&assets.gameData, &assets.resources, nullptr, nullptr, nullptr, &roomDefinition,
                                  nullptr, {}, std::move(levels), &assets.talents);
  }

  // A lone node object built from a node template, outside any level.
  engine::GameObject& MakeNode(const char* name = game::NodeTemplates::kPathNode, glm::vec3 position = glm::vec3(0.0f)) {
    return scene.Instantiate(Template(name), position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
};

}  // namespace nodetest
