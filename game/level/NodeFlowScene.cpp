/*
 * Creates the node flow's objects in a scene and wires them together, copying values from the
 * content's settings and looking up templates by name. The order matters: the spawner and the
 * player object come first because the managers point to them, and the player must stand at its
 * start position before the train is placed on it. The enemy spawn points hang under the player
 * and so move with it. The returned struct only points to what the scene now holds.
 */
#include "game/level/NodeFlowScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSpawner.h"
#include "game/level/LevelSystem.h"
#include "game/level/NodeFlowContent.h"
#include "game/level/NodeTemplates.h"
#include "game/level/TrainFootprint.h"
#include "game/rooms/RoomManager.h"
#include "game/rooms/RoomPanels.h"
#include "game/scene/TemplateRegistry.h"
#include "game/train/TrainController.h"

namespace game {

namespace {

using engine::GameObject;

// Ground under the train before the first node, where it stands on the home screen, walkable
// like the nodes' own.
void BuildApproach(engine::Scene& scene, const NodeFlowSettings& settings) {
  // A length of 0 switches the approach ground off.
  const float length = settings.art.approachLength;
  if (length <= 0.0f) return;
  const glm::vec3 start = settings.travel.playerStartPosition;
  // The first node's ground begins where its lanes' middle less half its length lies.
  const float firstGround = settings.spawner.startPosition.z +
                            (settings.lanes.startPoint.z + settings.lanes.endPoint.z) * 0.5f -
                            settings.art.groundSize.y * 0.5f;
  // The far edge meets the first node's ground, or lies at the player's z if that ground begins
  // behind the player. With the first ground at z 10, the start at 0 and a length of 40, the
  // centre lies at -10 and the strip covers -30 to 10.
  const float end = std::max(firstGround, start.z);
  const glm::vec3 center{start.x, start.y - 0.01f, end - length * 0.5f};
  GameObject& approach = scene.CreateObject("Approach");
  approach.transform().SetPosition(center);
  // The floor is a child so that its scale stays off the parent, whose navigation box is already
  // given in full size.
  GameObject& floor = scene.CreateObject("Ground", &approach.transform());
  auto material = std::make_shared<engine::Material>("ApproachGround");
  material->SetBaseColor(settings.art.pathNodeColor);
  floor.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Plane).SetSharedMaterial(material);
  // The plane primitive is 10 × 10.
  floor.transform().SetLocalScale(glm::vec3(settings.art.groundSize.x / 10.0f, 1.0f, length / 10.0f));
  // The navigation box below is 0.2 high and centred 0.1 down, so its top is level with the
  // visible plane.
  engine::NavMeshBuildSettings build;
  build.cellSize = 0.5f;
  build.cellHeight = 0.2f;
  approach.AddComponent<engine::NavMeshSurface>(
      engine::NavMeshGeometry().AddBox(glm::vec3(0.0f, -0.1f, 0.0f),
                                       glm::vec3(settings.art.groundSize.x, 0.2f, length)),
      build);
}

// The train of the scene follows the player object instead of a track: the locomotive stands on
// the player object, and the character's start marker keeps its place on the first wagon.
void LeadTrain(engine::Scene& scene, GameObject& player, const NodeFlowSettings& settings) {
  // The train is reached through the scene's LevelSystem. Without either one nothing is moved and
  // no footprint is made.
  LevelSystem* levels = scene.FindObjectOfType<LevelSystem>(true);
  TrainController* train = levels ? levels->_Train.Get() : nullptr;
  if (!train) return;
  // Before anything wakes: the locomotive's object is still where its content put it, on the
  // point of the track that the start marker was laid out against.
  if (GameObject* start = levels->_PlayerStartPos.Get()) {
    // The offset must be measured before the train is moved below, or it would be taken from the
    // new place. With the train at the origin, the marker at (0, 1, -6) and an unturned player at
    // (0, 0, 50), the marker goes to (0, 1, 44).
    const glm::vec3 offset = start->transform().Position() - train->transform().Position();
    start->transform().SetPosition(player.transform().Position() + player.transform().Rotation() * offset);
  }
  // The locomotive takes the player's exact pose before the player becomes its leader, so the two
  // start out together.
  train->transform().SetPositionAndRotation(player.transform().Position(), player.transform().Rotation());
  train->Movement().SetLeader(&player);
  scene.CreateObject("TrainFootprint").AddComponent<TrainFootprint>().size = settings.rooms.trainFootprint;
}

}  // namespace

NodeFlowScene BuildNodeFlowScene(engine::Scene& scene, const NodeFlowContent& content,
                                 const TemplateRegistry& templates) {
  const NodeFlowSettings& settings = content.settings;
  NodeFlowScene built;

  auto& spawner = scene.CreateObject("LevelSpawner").AddComponent<LevelSpawner>();
  // Templates are found by name and kept as pointers, so they must be registered before this
  // function runs and must outlive the components that hold them.
  spawner.pathNodeTemplate = templates.FindTemplate(NodeTemplates::kPathNode);
  spawner.joinedRoomNodeTemplate = templates.FindTemplate(NodeTemplates::kJoinedRoomNode);
  spawner.bossRoomNodeTemplate = templates.FindTemplate(NodeTemplates::kBossRoomNode);
  spawner.endLevelNodeTemplate = templates.FindTemplate(NodeTemplates::kEndLevelNode);
  spawner.addEndLevelNode = settings.spawner.addEndLevelNode;
  spawner.endLevelNodeName = settings.spawner.endLevelNodeName;
  spawner.endNodeExtraSpacing = settings.spawner.endNodeExtraSpacing;
  spawner.nodeSpacing = settings.spawner.nodeSpacing;
  spawner.startPosition = settings.spawner.startPosition;
  built.spawner = &spawner;
  BuildApproach(scene, settings);

  const engine::ObjectTemplate* playerTemplate = templates.FindTemplate(NodeTemplates::kPlayer);
  // Without a player template a bare object takes its place, so the train, the spawn points and
  // the level manager still have something to refer to.
  GameObject& player =
      playerTemplate ? scene.Instantiate(*playerTemplate, settings.travel.playerStartPosition, engine::math::kIdentity)
                     : scene.CreateObject(NodeTemplates::kPlayer);
  player.SetName(NodeTemplates::kPlayer);
  // The bare object has no position yet; the instantiated one merely gets the same position again.
  player.transform().SetPosition(settings.travel.playerStartPosition);
  built.player = &player;
  // Needs the player's final start position, which the marker and the train are both placed from.
  LeadTrain(scene, player, settings);

  auto& level = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
  level.levelSpawner = &spawner;
  level.playerObject = &player;
  // The smoke is sought on the player and its children, so it has to come with the player's
  // template; the bare object has none.
  level.smokeFx = player.GetComponentInChildren<engine::ParticleSystem>(true);
  level.moveSpeed = settings.travel.moveSpeed;
  level.autoMoveToNextRoom = settings.travel.autoMoveToNextRoom;
  built.levelManager = &level;

  GameObject& roomObject = scene.CreateObject("RoomManager");
  auto& rooms = roomObject.AddComponent<RoomManager>();
  const NodeFlowSettings::Rooms& tuning = settings.rooms;
  rooms.enemyTemplate = templates.FindTemplate(NodeTemplates::kEnemy);
  rooms.enemySpawnParent = &scene.CreateObject("Enemies");
  // The spawn points travel with the player object, so a room's enemies enter beside the train
  // wherever the room lies.
  int index = 0;
  for (const glm::vec3& offset : tuning.enemySpawnPoints) {
    GameObject& point = scene.CreateObject("EnemySpawnPoint_" + std::to_string(index++), &player.transform());
    // The offset is local to the player, so a point at (6, 0, 10) stays 6 to the side and 10 ahead
    // wherever the player travels.
    point.transform().SetLocalPosition(offset);
    // Enemies enter facing the train's line.
    const glm::vec3 inward{-offset.x, 0.0f, std::abs(offset.x) > 1e-3f ? 0.0f : -offset.z};
    // A point off to the side looks straight across: (6, 0, 10) gives the direction (-6, 0, 0).
    // One on the line looks along it, back to the player: (0, 0, 12) gives (0, 0, -12). Height is
    // left out, so enemies do not tilt.
    point.transform().SetLocalRotation(engine::math::LookRotation(inward));
    rooms.enemySpawnPoints.emplace_back(&point);
  }
  rooms.completionDelay = tuning.completionDelay;
  rooms.defaultWavePause = tuning.defaultWavePause;
  rooms.spawnSpread = tuning.spawnSpread;
  rooms.eliteXpMultiplier = tuning.eliteXpMultiplier;
  rooms.bossXpMultiplier = tuning.bossXpMultiplier;
  rooms.repairTimerDuration = tuning.repairTimerDuration;
  rooms.roomEnterDelay = tuning.roomEnterDelay;
  rooms.waveClearPollInterval = tuning.waveClearPollInterval;
  rooms.strandedAfter = tuning.strandedAfter;
  rooms.perkButtonTemplate = templates.FindTemplate(NodeTemplates::kPerkButton);
  rooms.weaponButtonTemplate = templates.FindTemplate(NodeTemplates::kWeaponButton);
  rooms.weaponPickupTemplate = templates.FindTemplate(NodeTemplates::kWeaponPickup);
  // Receives the room manager after its settings and templates are filled in, so whatever it reads
  // from them is already final.
  BuildRoomPanels(scene, rooms);
  built.roomManager = &rooms;
  return built;
}

}  // namespace game
