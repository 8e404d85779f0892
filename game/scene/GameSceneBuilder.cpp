/*
 * Assembles the boot scene and the game scene out of objects and components. BuildGameScene hands
 * the scene pointers into GameContent instead of copies of most data, so the content must outlive
 * the scene and stay in place. The singletons and pools come first, then the train and one of the
 * two level flows, then the traps, the character, the looks, the cameras and the screens. The look
 * director ties the flows together: its callback finds the level in play, whichever flow was
 * built.
 */
#include "game/scene/GameSceneBuilder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Light.h"
#include "game/camera/CameraSceneBuilder.h"
#include "game/camera/EffectsSceneBuilder.h"
#include "game/camera/LookDirector.h"
#include "game/core/BootLoader.h"
#include "game/core/DataManagerInitializer.h"
#include "game/core/GameManager.h"
#include "game/core/IOManager.h"
#include "game/core/StorageManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/level/Level.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSystem.h"
#include "game/level/NodeFlowScene.h"
#include "game/level/TrackFlowContent.h"
#include "game/level/TrackFlowScene.h"
#include "game/level/TrackLevelAsset.h"
#include "game/player/PlayerSceneBuilder.h"
#include "game/rooms/EnemySpawnerScene.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameSceneSettings.h"
#include "game/services/HapticManager.h"
#include "game/services/PoolManager.h"
#include "game/services/SoundManager.h"
#include "game/traps/TrapSceneBuilder.h"
#include "game/ui/UiSceneBuilder.h"

namespace game {

void BuildBootScene(engine::Scene& scene) { scene.CreateObject("BootLoader").AddComponent<BootLoader>(); }

// The match is exact and case-sensitive: "track" parses, "Track" gives nullopt, which leaves the
// choice of a default to the caller.
std::optional<LevelFlow> ParseLevelFlow(std::string_view name) {
  if (name == "track") return LevelFlow::Track;
  if (name == "node") return LevelFlow::Node;
  return std::nullopt;
}

void BuildGameScene(engine::Scene& scene, GameContent& content, LevelFlow flow) {
  // The registry's fields point straight at members of content. Only the weapon and level lists
  // are vectors made for it, and their elements still belong to content.
  auto& registry = scene.CreateObject("DataManagerInitializer").AddComponent<DataManagerInitializer>();
  registry.gameData = &content.gameData;
  registry.resourceData = &content.resources;
  registry.playerData = &content.playerData;
  registry.trainData = &content.trainData;
  registry.perksData = &content.perks;
  registry.roomDefinition = &content.rooms;
  registry.talentData = &content.talents;
  registry.enemiesData = &content.enemies;
  registry.weapons = content.WeaponPointers();
  registry.levelData = content.LevelPointers();

  scene.CreateObject("GameManager").AddComponent<GameManager>();
  scene.CreateObject("StorageManager").AddComponent<StorageManager>();
  scene.CreateObject("ResourcesManager").AddComponent<ResourcesManager>();
  scene.CreateObject("IOManager").AddComponent<IOManager>();

  engine::GameObject& soundObject = scene.CreateObject("SoundManager");
  auto& sound = soundObject.AddComponent<SoundManager>();
  sound.MusicSource = &scene.CreateObject("MusicSource", &soundObject.transform()).AddComponent<engine::AudioSource>();
  // If the table lists a sound twice, the later row replaces the earlier one.
  for (const SoundTable::Row& row : content.sounds.rows) sound.SoundEffects[row.sound] = row.data;
  scene.CreateObject("HapticManager").AddComponent<HapticManager>();

  auto& pools = scene.CreateObject("PoolManager").AddComponent<PoolManager>();
  // The type and the items must be set before Prebake, which fills the pools from them.
  pools.TypeLoad = content.pools.TypeLoad;
  for (const PoolTable::Row& row : content.pools.rows) pools.PoolItems[row.kind] = row.definition;
  pools.Prebake();
  // The node flow keeps the train but none of the tracks' levels: its player object leads it.
  LevelSystem& levels = BuildTrackFlowScene(scene, content.trackFlow, flow == LevelFlow::Track);
  engine::Ref<LevelManager> nodeLevels;
  // Both flows start from the home screen's play button, so only one of them is built.
  if (flow == LevelFlow::Track) {
    content.stations.BuildLevelTrainStation(scene);
    BuildEnemySpawner(scene, content.spawner, content.templates);
  } else {
    // Set only in the node flow. In the track flow the reference stays empty, and the look
    // callback below goes on to the track levels.
    nodeLevels = BuildNodeFlowScene(scene, content.nodeFlow, content.templates).levelManager;
  }

  TrapSceneBuilder::Build(scene, content.traps);

  // The character, at the level's start marker on the train.
  BuildPlayer(scene, content.player, content.templates);

  // The scene wears the look of the level being played: the node-flow level once one is loaded,
  // else the track level that is switched on.
  auto& look = scene.CreateObject("LookDirector").AddComponent<LookDirector>();
  look.sun = &BuildSun(scene, content.scene);
  look.fallback = &content.scene.looks.base;
  // Pairs each track level in the scene with its look in content. The Ref can be found empty
  // later; the look pointer relies on content staying alive.
  std::vector<std::pair<engine::Ref<Level>, const SceneLook*>> trackLooks;
  // Pairs by index, so both lists must be in the same order. It stops at the shorter one: 3 levels
  // in the scene and 2 in content give 2 pairs.
  for (std::size_t i = 0; i < levels._AllLevels.size() && i < content.trackFlow.levels.size(); ++i)
    trackLooks.emplace_back(levels._AllLevels[i], &content.trackFlow.levels[i]->look);
  // Captures by value because the director keeps the callback after this function has returned and
  // its locals are gone.
  look.current = [trackLooks, nodeLevels]() -> const SceneLook* {
    if (const LevelManager* manager = nodeLevels.Get(); manager && manager->currentLevel)
      return &manager->currentLevel->look;
    for (const auto& [level, levelLook] : trackLooks) {
      // The first level active in the hierarchy wins, so a level under a disabled parent is passed
      // over.
      if (level && level->gameObject().ActiveInHierarchy()) return levelLook;
    }
    // Neither flow has a level in play.
    return nullptr;
  };
  BuildCameras(scene, content.cameras);
  BuildEffects(scene, content.effects, &content.templates);
  BuildScreens(scene, content.ui);
  // The perk and talent screens come from their own content, not from the canvases in content.ui,
  // so BuildScreens above does not cover them.
  content.perkOffers.BuildScreens(scene, content.ui, content.perks);
  content.talentScreens.BuildScreens(scene, content.ui, content.talents);
}

}  // namespace game
