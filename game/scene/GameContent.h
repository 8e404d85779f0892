#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "game/camera/CameraContent.h"
#include "game/camera/EffectsContent.h"
#include "game/core/GameData.h"
#include "game/core/PlaceholderAssets.h"
#include "game/economy/LootLook.h"
#include "game/economy/ResourcesData.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyTemplateContent.h"
#include "game/level/NodeFlowContent.h"
#include "game/level/TrackFlowContent.h"
#include "game/perks/PerkContent.h"
#include "game/perks/TalentContent.h"
#include "game/player/PlayerSceneSettings.h"
#include "game/progression/PlayerData.h"
#include "game/progression/TrainData.h"
#include "game/progression/Weapon.h"
#include "game/rooms/RoomCatalog.h"
#include "game/rooms/RoomDefinition.h"
#include "game/rooms/SpawnerSettings.h"
#include "game/scene/GameSceneSettings.h"
#include "game/scene/TemplateRegistry.h"
#include "game/services/PoolTable.h"
#include "game/services/SoundTable.h"
#include "game/train/StationsContent.h"
#include "game/traps/TrapContent.h"
#include "game/ui/SpriteCatalogue.h"
#include "game/ui/UiContent.h"

namespace engine::content {
class ContentDiagnostics;
}

namespace game {

// The scene's asset set: every data asset read from content/, owned here for the whole process
// (the data registry only points at them), and the object templates they refer to.
class GameContent {
 public:
  TemplateRegistry templates;

  GameData gameData;
  ResourcesData resources;
  PlayerData playerData;
  TrainData trainData;
  std::vector<std::unique_ptr<Weapon>> weapons;
  PlayerSceneSettings player;  // the character's template and settings (content/player_scene.json)
  SoundTable sounds;
  PoolTable pools;
  CameraContent cameras;
  EffectsContent effects;
  UiContent ui;
  SpriteCatalogue sprites;  // the names of the interface's sprites (content/ui/sprites/)
  LootLook loot;            // how loot looks and moves (content/loot.json)
  GameSceneSettings scene;  // the sun (content/scene.json)

  PerksData perks;          // the perk catalogue (content/perks.json)
  PerkContent perkOffers;   // the perk card, the perk and checkpoint screens, the chests
  RoomDefinition rooms;     // the room types' names and icons (content/rooms.json)
  RoomCatalog roomCatalog;  // the room assets by id (content/rooms.json)
  EnemiesData enemies;
  EnemyTemplateContent enemyTemplates;             // the enemies' templates (content/enemy_templates.json)
  TalentsData talents;                             // the talent catalogue (content/talents.json)
  TalentContent talentScreens;                     // the talent card and the talent screen with its weapons
  std::vector<std::unique_ptr<LevelData>> levels;  // the node-flow levels (content/levels/node_*.json)
  NodeFlowContent nodeFlow;                        // their list and the node flow's settings
  TrackFlowContent trackFlow;
  StationsContent stations;  // the perk and end stations (content/stations.json)
  SpawnerSettings spawner;   // the track flow's enemy spawner (content/spawner.json)
  TrapContent traps;         // content/traps.json: trap types, projectiles, effects, explosive props

  // Reads every content file of `contentDir`; every problem goes to `diagnostics` with its file
  // and field. Returns whether all of it was sound.
  bool Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics);

  std::vector<Weapon*> WeaponPointers() const;

 private:
  // Every sprite, screen and HUD panel that content names must exist (ContentNameCheck).
  void CheckNames(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics) const;
  void CheckLevelCarousel(engine::content::ContentDiagnostics& diagnostics) const;

 public:
  std::vector<LevelData*> LevelPointers() const;
};

}  // namespace game
