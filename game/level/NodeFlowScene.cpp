/*
 * Assembles the node flow's objects in a scene and wires them together by pointer. The order
 * follows those pointers: the spawner and the player come before the level manager that refers to
 * both, and the player also comes before the enemy spawn points parented to it. Tuning values are
 * taken from the content's settings, and templates are looked up by name, so both must be loaded
 * and registered beforehand. The returned struct gives access to the main pieces, which belong to
 * the scene.
 */
#include "game/level/NodeFlowScene.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSpawner.h"
#include "game/level/NodeFlowContent.h"
#include "game/level/NodeTemplates.h"
#include "game/rooms/RoomManager.h"
#include "game/scene/TemplateRegistry.h"

namespace game {

namespace {

using engine::GameObject;

// Makes a dark, see-through panel that starts hidden, so the choice screens don't show until
// something activates them.
GameObject& Panel(engine::Scene& scene, GameObject& canvas, const char* name, glm::vec2 size) {
  GameObject& panel = scene.CreateObject(name, &canvas.transform());
  engine::RectTransform::Of(panel).SetSizeDelta(size);
  panel.AddComponent<engine::Image>().SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.7f));
  panel.SetActive(false);
  return panel;
}

// An empty holder for choice buttons. At 700 wide it fits inside the 800 wide panels and has room
// for three of the 220 wide choice buttons (660).
GameObject& Row(engine::Scene& scene, GameObject& panel, const char* name) {
  GameObject& row = scene.CreateObject(name, &panel.transform());
  engine::RectTransform::Of(row).SetSizeDelta(glm::vec2(700.0f, 100.0f));
  return row;
}

}  // namespace

NodeFlowScene BuildNodeFlowScene(engine::Scene& scene, const NodeFlowContent& content, const TemplateRegistry& templates) {
  const NodeFlowSettings& settings = content.settings;
  NodeFlowScene built;

  auto& spawner = scene.CreateObject("LevelSpawner").AddComponent<LevelSpawner>();
  // The templates are passed on as pointers into the registry, so they must stay valid for as long
  // as the spawner may use them. The same goes for the room manager's templates below.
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

  const engine::ObjectTemplate* playerTemplate = templates.FindTemplate(NodeTemplates::kPlayer);
  // Without a player template a bare object takes its place, so the later wiring has a valid
  // player either way. It then has no model or smoke.
  GameObject& player = playerTemplate ? scene.Instantiate(*playerTemplate, settings.travel.playerStartPosition,
                                                          engine::math::kIdentity)
                                      : scene.CreateObject(NodeTemplates::kPlayer);
  // Name and position are set for both cases: the bare object was given no position, and the
  // instantiated one must carry the same known name.
  player.SetName(NodeTemplates::kPlayer);
  player.transform().SetPosition(settings.travel.playerStartPosition);
  built.player = &player;

  auto& level = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
  level.levelSpawner = &spawner;
  level.playerObject = &player;
  // Finds the particle system on the Smoke child that the player template builds. It has to run
  // after the player exists, and the bare fallback object has no such child.
  level.smokeFx = player.GetComponentInChildren<engine::ParticleSystem>(true);
  level.moveSpeed = settings.travel.moveSpeed;
  level.autoMoveToNextRoom = settings.travel.autoMoveToNextRoom;
  built.levelManager = &level;

  GameObject& roomObject = scene.CreateObject("RoomManager");
  auto& rooms = roomObject.AddComponent<RoomManager>();
  const NodeFlowSettings::Rooms& tuning = settings.rooms;
  rooms.enemyTemplate = templates.FindTemplate(NodeTemplates::kEnemy);
  rooms.enemySpawnParent = &scene.CreateObject("Enemies");
  // Spreads the points evenly on a circle around the player, starting straight ahead (+z). With
  // the default 4 points and radius 8 they lie at (0, 0, 8), (8, 0, 0), (0, 0, -8) and (-8, 0, 0),
  // apart from rounding. The loader keeps the count at 1 or more.
  for (int i = 0; i < tuning.enemySpawnPointCount; ++i) {
    const float angle = 2.0f * engine::math::kPi * static_cast<float>(i) / static_cast<float>(tuning.enemySpawnPointCount);
    GameObject& point = scene.CreateObject("EnemySpawnPoint_" + std::to_string(i), &player.transform());
    point.transform().SetLocalPosition(glm::vec3(std::sin(angle), 0.0f, std::cos(angle)) * tuning.enemySpawnRadius);
    // Enemies enter facing the player object.
    point.transform().SetLocalRotation(engine::math::LookRotation(-point.transform().LocalPosition()));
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

  GameObject& canvas = scene.CreateObject("RoomUI");
  canvas.AddComponent<engine::Canvas>().SetSortingOrder(5);
  GameObject& repair = Panel(scene, canvas, "RepairStation", glm::vec2(600.0f, 300.0f));
  GameObject& repairButton = scene.CreateObject("RepairButton", &repair.transform());
  engine::RectTransform::Of(repairButton).SetSizeDelta(glm::vec2(260.0f, 90.0f));
  auto& repairImage = repairButton.AddComponent<engine::Image>();
  auto& button = repairButton.AddComponent<engine::Button>();
  // The button's image serves as its target graphic, so it is added first.
  button.SetTargetGraphic(&repairImage);
  GameObject& repairLabel = scene.CreateObject("Label", &repairButton.transform());
  engine::RectTransform::Of(repairLabel).SetSizeDelta(glm::vec2(260.0f, 90.0f));
  auto& label = repairLabel.AddComponent<engine::Text>();
  label.SetText("Repair");
  label.SetAlignment(engine::TextAnchor::MiddleCenter);
  // The label is as large as the button, 260 by 90, and lies over it, so it is kept out of
  // raycasts to leave pointer hits to the image.
  label.SetRaycastTarget(false);
  rooms.repairStationUI = &repair;
  rooms.repairButton = &button;

  GameObject& perks = Panel(scene, canvas, "PerkSelection", glm::vec2(800.0f, 300.0f));
  rooms.perkSelectionUI = &perks;
  // The row is left empty here; the room manager receives it together with the button template set
  // on the next line.
  rooms.perkButtonParent = &Row(scene, perks, "PerkButtons");
  rooms.perkButtonTemplate = templates.FindTemplate(NodeTemplates::kPerkButton);
  GameObject& weapons = Panel(scene, canvas, "WeaponSelection", glm::vec2(800.0f, 300.0f));
  rooms.weaponSelectionUI = &weapons;
  rooms.weaponButtonParent = &Row(scene, weapons, "WeaponButtons");
  rooms.weaponButtonTemplate = templates.FindTemplate(NodeTemplates::kWeaponButton);
  built.roomManager = &rooms;
  return built;
}

}  // namespace game
