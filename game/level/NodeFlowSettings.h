#pragma once

#include <string>

#include <glm/glm.hpp>

namespace engine::content {
class Field;
}

namespace game {

// The designer's values of the node flow (content/levels/node_flow.json): the layout of the
// chain, the lanes of a node, the travel, the room manager's timing and the look of the node
// objects. Every field is optional; the defaults are the game's.
struct NodeFlowSettings {
  // The chain (LevelSpawner).
  struct Spawner {
    bool addEndLevelNode = true;
    std::string endLevelNodeName = "Level_Complete";
    float endNodeExtraSpacing = 20.0f;
    float nodeSpacing = 50.0f;
    glm::vec3 startPosition{0.0f};
  };
  // The lanes of every node (PathManager).
  struct Lanes {
    glm::vec3 startPoint{0.0f, 0.0f, -14.0f};
    glm::vec3 endPoint{0.0f, 0.0f, 23.0f};
    float startEndSeparation = 0.8f;
    float middleSeparation = 5.5f;
    float centerRoomBoost = 0.5f;
    glm::vec4 emissionColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    float emissionIntensity = 0.5f;
  };
  // The player object's travel (LevelManager).
  struct Travel {
    float moveSpeed = 5.0f;
    bool autoMoveToNextRoom = false;
    glm::vec3 playerStartPosition{0.0f, 0.2f, -20.0f};
  };
  // The room manager's timing and scaling.
  struct Rooms {
    float completionDelay = 1.5f;
    float defaultWavePause = 3.0f;
    float spawnSpread = 2.0f;
    float eliteXpMultiplier = 2.0f;
    float bossXpMultiplier = 4.0f;
    float repairTimerDuration = 15.0f;
    float roomEnterDelay = 0.05f;
    float waveClearPollInterval = 0.1f;
    // Where a room's enemies enter, relative to the room's marker.
    float enemySpawnRadius = 8.0f;
    int enemySpawnPointCount = 4;
  };
  // The look of the node objects and markers.
  struct Art {
    glm::vec2 groundSize{24.0f, 44.0f};  // width (x) and length (z) of a node's ground
    glm::vec4 pathNodeColor{0.36f, 0.33f, 0.28f, 1.0f};
    glm::vec4 joinedRoomNodeColor{0.30f, 0.34f, 0.30f, 1.0f};
    glm::vec4 bossRoomNodeColor{0.38f, 0.22f, 0.20f, 1.0f};
    glm::vec4 endNodeColor{0.25f, 0.30f, 0.40f, 1.0f};
    float laneWidth = 0.6f;
    glm::vec4 laneColor{0.55f, 0.50f, 0.42f, 1.0f};
    float markerSize = 2.0f;
    glm::vec4 markerColor{0.70f, 0.66f, 0.58f, 1.0f};
    float markerLabelHeight = 3.0f;
    glm::vec4 explosionColor{1.0f, 0.55f, 0.15f, 1.0f};
    bool showDifficulty = true;
  };

  Spawner spawner;
  Lanes lanes;
  Travel travel;
  Rooms rooms;
  Art art;
  // Whether the game scene holds the node flow.
  bool inGameScene = true;

  // Reads the fields present in `field` (an object); a bad value is reported at its field and
  // keeps the default.
  void Load(const engine::content::Field& field);
};

}  // namespace game
