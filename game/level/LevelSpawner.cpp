/*
 * Instantiates an object for each usable node of a level, stepping forward from a start position,
 * and can append a closing object at the end. SpawnLevel drives the work: it checks the level and
 * templates, removes the previous set, resolves the parent, then raises, names and configures each
 * object before recording it. The recorded list is shared by clearing, by the lookups and by the
 * placing of the closing object, so its order matters.
 */
#include "game/level/LevelSpawner.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "game/level/LevelData.h"
#include "game/level/LevelNode.h"
#include "game/level/LevelNodeReference.h"
#include "game/level/NodeConfigurator.h"
#include "game/level/PathManager.h"

namespace game {

namespace {

bool Usable(const engine::ObjectTemplate* t) { return t && static_cast<bool>(*t); }

// Two digits is a minimum: 7 becomes "07", while 123 stays "123".
std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

// The offset is turned by the local rotation, so it follows the object's own up direction rather
// than the parent's.
void Raise(engine::GameObject& object) {
  engine::Transform& t = object.transform();
  t.SetLocalPosition(t.LocalPosition() + t.LocalRotation() * glm::vec3(0.0f, LevelSpawner::kNodeRaise, 0.0f));
}

}  // namespace

LevelSpawner::LevelSpawner() = default;
LevelSpawner::~LevelSpawner() = default;

std::string LevelSpawner::NodeObjectName(int index, const LevelNode& node) {
  return TwoDigits(index) + "_" + node.nodeName + "_" + EnumName(node.nodeType);
}

// The boss template is not checked, because SpawnLevel falls back to the joined-room template when
// it is unusable.
bool LevelSpawner::TemplatesValid() const {
  if (!Usable(pathNodeTemplate) || !Usable(joinedRoomNodeTemplate)) return false;
  return !addEndLevelNode || Usable(endLevelNodeTemplate);
}

// An object that already has the parent's name is reused before a new one is created under the
// spawner, and the result is kept in nodeParent. With createNodeParent off and no parent set,
// nodes go directly under the spawner.
engine::Transform& LevelSpawner::NodeParent() {
  if (!nodeParent && createNodeParent) {
    engine::GameObject* found = scene().Find(nodeParentName);
    nodeParent = found ? found : &scene().CreateObject(nodeParentName, &transform());
  }
  engine::GameObject* parent = nodeParent.Get();
  return parent ? parent->transform() : transform();
}

void LevelSpawner::ClearSpawnedNodes() {
  for (const auto& node : spawnedNodes) {
    if (node) scene().Destroy(*node);
  }
  spawnedNodes.clear();  // the closing node is one of them
  endLevelNodeInstance = nullptr;
}

// Clears ahead of SpawnLevel's checks, so the old nodes go even when nothing can be spawned.
// SpawnLevel on its own returns before clearing in that case and leaves them standing.
void LevelSpawner::RespawnLevel() {
  ClearSpawnedNodes();
  SpawnLevel();
}

void LevelSpawner::SpawnLevel() {
  if (!levelData || levelData->nodes.empty() || !TemplatesValid()) return;
  ClearSpawnedNodes();
  engine::Transform& parent = NodeParent();
  totalNodes = levelData->NodeCount();
  totalNodesWithEnd = totalNodes + (addEndLevelNode ? 1 : 0);

  glm::vec3 position = startPosition;
  for (int i = 0; i < levelData->NodeCount(); ++i) {
    LevelNode* node = levelData->NodeAt(i);
    // A skipped node does not advance position, but i still counts it. If node 1 is null, node 2
    // is named "02_...", stands one spacing from the start and has index 1 in spawnedNodes.
    if (!node) continue;
    const engine::ObjectTemplate* tmpl = nullptr;
    switch (node->nodeType) {
      case NodeType::BossRoom:
        tmpl = Usable(bossRoomNodeTemplate) ? bossRoomNodeTemplate : joinedRoomNodeTemplate;
        break;
      case NodeType::JoinedRoom:
        tmpl = joinedRoomNodeTemplate;
        break;
      case NodeType::PathChoice:
        tmpl = pathNodeTemplate;
        break;
    }
    if (!Usable(tmpl)) continue;
    engine::GameObject& object = scene().Instantiate(*tmpl, position, engine::math::kIdentity, &parent);
    Raise(object);
    object.SetName(NodeObjectName(i, *node));
    ConfigureNodeObject(object, node);
    spawnedNodes.emplace_back(&object);
    position += engine::math::kForward * nodeSpacing;
  }
  if (addEndLevelNode) SpawnEndLevelNode(parent);
}

void LevelSpawner::ConfigureNodeObject(engine::GameObject& object, LevelNode* node) {
  if (auto* configurator = object.GetComponent<NodeConfigurator>()) {
    configurator->SetNodeData(node);
    configurator->ConfigureNode();
  } else if (auto* builder = object.GetComponent<PathManager>()) {
    if (node->IsPathChoice()) {
      const std::size_t options = node->pathOptions.size();
      // The clamp gives a fork without options one path and a fork with five options three. The
      // cast needs PathCount's values to equal the number of paths.
      builder->numberOfPaths = static_cast<PathManager::PathCount>(std::clamp<int>(static_cast<int>(options), 1, 3));
      if (options == 2) builder->twoPathMode = PathManager::TwoPathMode::LeftAndRight;
    } else {
      builder->numberOfPaths = PathManager::PathCount::OnePath;
    }
    builder->CreateAndApplyAllPaths();
  }
  // A reference that came with the template is reused, so the object does not end up with two.
  auto* reference = object.GetComponent<LevelNodeReference>();
  if (!reference) reference = &object.AddComponent<LevelNodeReference>();
  reference->SetNodeData(node);
}

void LevelSpawner::SpawnEndLevelNode(engine::Transform& parent) {
  glm::vec3 position = startPosition;
  // Measured from the last spawned object, or from startPosition when there is none. With the
  // default spacings the closing node stands 50 + 20 = 70 units further forward.
  if (!spawnedNodes.empty() && spawnedNodes.back()) position = spawnedNodes.back()->transform().Position();
  position += engine::math::kForward * (nodeSpacing + endNodeExtraSpacing);

  engine::GameObject& object = scene().Instantiate(*endLevelNodeTemplate, position, engine::math::kIdentity, &parent);
  Raise(object);
  // Numbered by the chain's length, not by the objects spawned: a chain of three ends in "03" even
  // if one node was skipped.
  object.SetName(TwoDigits(levelData->NodeCount()) + "_" + endLevelNodeName + "_EndLevel");
  // One record for the spawner's lifetime: a closing node being destroyed may still point at it.
  if (!endLevelNodeData_) endLevelNodeData_ = std::make_unique<LevelNode>();
  *endLevelNodeData_ = LevelNode(endLevelNodeName, endLevelNodeName, NodeType::JoinedRoom);
  if (auto* configurator = object.GetComponent<NodeConfigurator>()) {
    configurator->SetNodeData(endLevelNodeData_.get());
    configurator->ConfigureNode();  // no room: nothing changes
  } else if (auto* builder = object.GetComponent<PathManager>()) {
    builder->numberOfPaths = PathManager::PathCount::OnePath;
    builder->useIndividualRoomCounts = false;
    builder->numberOfRooms = 1;
    builder->CreateAndApplyAllPaths();
  }
  spawnedNodes.emplace_back(&object);
  endLevelNodeInstance = &object;
}

// An entry that has lost its object comes back as null instead of being dropped, so positions in
// the result match GetNodeByIndex.
std::vector<engine::GameObject*> LevelSpawner::GetSpawnedNodes() const {
  std::vector<engine::GameObject*> out;
  for (const auto& node : spawnedNodes) out.push_back(node.Get());
  return out;
}

// The index counts spawned objects, including the closing one at the end, so it differs from the
// chain index after a skipped node.
engine::GameObject* LevelSpawner::GetNodeByIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(spawnedNodes.size())) return nullptr;
  return spawnedNodes[static_cast<std::size_t>(index)].Get();
}

// The match is case-sensitive, and an empty part matches the first entry that still has an object.
engine::GameObject* LevelSpawner::GetNodeByName(const std::string& part) const {
  for (const auto& node : spawnedNodes) {
    if (node && node->Name().find(part) != std::string::npos) return node.Get();
  }
  return nullptr;
}

// Changes only the flag and the total; the objects in the scene stay as they are until the next
// spawn.
void LevelSpawner::SetEndLevelNodeEnabled(bool enabled) {
  addEndLevelNode = enabled;
  totalNodesWithEnd = totalNodes + (enabled ? 1 : 0);
}

}  // namespace game
