#pragma once

#include <string>
#include <vector>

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
  // The player object's travel (LevelManager). The train follows the player object, so the
  // smoke sits where the locomotive's chimney comes to stand.
  struct Travel {
    float moveSpeed = 5.0f;
    bool autoMoveToNextRoom = false;
    glm::vec3 playerStartPosition{0.0f, 0.2f, -20.0f};
    glm::vec3 smokeOffset{0.0f, 4.2f, 3.0f};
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
    float strandedAfter = 10.0f;
    // Where a room's enemies enter, relative to the player object (x to its right, z ahead):
    // beside the train it leads (which stretches behind it), around the first wagon, where the
    // character rides, at the edge of the view and within its weapon's reach of wanderers.
    // The ground kept clear under each unit of the standing train (width, length), so enemies
    // come up to its sides instead of walking beneath it.
    glm::vec2 trainFootprint{5.0f, 9.1f};
    std::vector<glm::vec3> enemySpawnPoints{{-8.0f, 0.0f, -9.0f}, {8.0f, 0.0f, -9.0f},   {-7.0f, 0.0f, -1.0f},
                                            {7.0f, 0.0f, -1.0f},  {-7.0f, 0.0f, -17.0f}, {7.0f, 0.0f, -17.0f}};
  };
  // The look of the node objects and markers.
  struct Art {
    // Width (x) and length (z) of a node's ground, which is also where enemies walk; a length of
    // the node spacing joins the grounds of the chain into one field.
    glm::vec2 groundSize{40.0f, 50.0f};
    // Ground reaching back from the player object's start, under the train before the first node.
    float approachLength = 60.0f;
    // How far beside its lane a room's sign stands (outward on the side lanes).
    float markerSideOffset = 4.0f;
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

  // Reads the fields present in `field` (an object); a bad value is reported at its field and
  // keeps the default.
  void Load(const engine::content::Field& field);
};

}  // namespace game
