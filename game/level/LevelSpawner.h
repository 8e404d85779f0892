#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
struct ObjectTemplate;
}  // namespace engine

namespace game {

class LevelData;
class LevelNode;

// Turns a level's node chain into node objects laid out in a straight line along the world's
// forward axis: node i at startPosition + i × nodeSpacing (skipped nodes close the gap), each
// raised by 0.2, named "03_Forest_PathChoice", configured with its node (NodeConfigurator) and
// tagged with a LevelNodeReference. A closing node ("03_Level_Complete_EndLevel") follows
// nodeSpacing + endNodeExtraSpacing beyond the last one; the level manager never enters it.
class LevelSpawner : public engine::Component {
 public:
  static constexpr float kNodeRaise = 0.2f;

  LevelSpawner();
  ~LevelSpawner() override;

  LevelData* levelData = nullptr;
  const engine::ObjectTemplate* pathNodeTemplate = nullptr;        // PathChoice nodes (required)
  const engine::ObjectTemplate* joinedRoomNodeTemplate = nullptr;  // JoinedRoom nodes, and boss nodes without their own (required)
  const engine::ObjectTemplate* bossRoomNodeTemplate = nullptr;    // BossRoom nodes (optional)
  const engine::ObjectTemplate* endLevelNodeTemplate = nullptr;    // the closing node (required with addEndLevelNode)
  bool addEndLevelNode = true;
  std::string endLevelNodeName = "Level_Complete";
  float endNodeExtraSpacing = 20.0f;
  float nodeSpacing = 50.0f;
  glm::vec3 startPosition{0.0f};
  engine::Ref<engine::GameObject> nodeParent;
  bool createNodeParent = true;
  std::string nodeParentName = "Level Nodes";
  int totalNodes = 0;
  int totalNodesWithEnd = 0;
  std::vector<engine::Ref<engine::GameObject>> spawnedNodes;
  engine::Ref<engine::GameObject> endLevelNodeInstance;

  // Spawns the chain; nothing without a level, without nodes or without the required templates.
  void SpawnLevel();
  void SetLevelData(LevelData* level) { levelData = level; }
  LevelData* GetLevelData() const { return levelData; }
  // Destroys the spawned nodes (the closing node too) and forgets them.
  void ClearSpawnedNodes();
  void RespawnLevel();
  std::vector<engine::GameObject*> GetSpawnedNodes() const;
  engine::GameObject* GetEndLevelNode() const { return endLevelNodeInstance.Get(); }
  engine::GameObject* GetNodeByIndex(int index) const;
  // The first spawned object whose name contains `part`.
  engine::GameObject* GetNodeByName(const std::string& part) const;
  bool IsEndLevelNodeEnabled() const { return addEndLevelNode; }
  void SetEndLevelNodeEnabled(bool enabled);

  // The name of chain node `index`: "{index:00}_{nodeName}_{type}".
  static std::string NodeObjectName(int index, const LevelNode& node);

 private:
  bool TemplatesValid() const;
  engine::Transform& NodeParent();
  void ConfigureNodeObject(engine::GameObject& object, LevelNode* node);
  void SpawnEndLevelNode(engine::Transform& parent);

  std::unique_ptr<LevelNode> endLevelNodeData_;  // the closing node's own record
};

}  // namespace game
