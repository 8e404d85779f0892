#pragma once

#include <vector>

#include "game/core/PlaceholderAssets.h"
#include "game/progression/eWeapon.h"

namespace game {

class EnemiesData;
class GameData;
class ResourcesData;
class RoomDefinition;
class PlayerData;
class TrainData;
class Weapon;

// The static registry through which the game reaches the shared data assets, and the run reset.
// It holds references only: the assets belong to the scene's asset set (GameContent) and outlive
// every scene load. DataManagerInitializer fills it once per scene load, before anything else.
class DataManager {
 public:
  static inline GameData* gameData = nullptr;
  static inline ResourcesData* resourceData = nullptr;
  static inline PlayerData* playerData = nullptr;
  static inline TrainData* trainData = nullptr;
  static inline PerksData* perksData = nullptr;
  static inline RoomDefinition* roomDefinition = nullptr;
  static inline EnemiesData* enemiesData = nullptr;
  static inline TalentsData* talentData = nullptr;
  static inline std::vector<Weapon*> weapons;
  static inline std::vector<LevelData*> levelData;

  static void Initialize(GameData* gameDataAsset, ResourcesData* resourceDataAsset, PlayerData* playerDataAsset,
                         TrainData* trainDataAsset, PerksData* perksDataAsset, RoomDefinition* roomDefinitionAsset,
                         EnemiesData* enemiesDataAsset, std::vector<Weapon*> weaponsAsset,
                         std::vector<LevelData*> levelDataAsset, TalentsData* talentDataAsset);
  // Forgets every reference (the assets are going away).
  static void Clear();

  static GameData* GetGameData() { return gameData; }
  static ResourcesData* GetResourcesData() { return resourceData; }
  static PlayerData* GetPlayerData() { return playerData; }
  static TrainData* GetTrainData() { return trainData; }
  static PerksData* GetPerksData() { return perksData; }
  static TalentsData* GetTalentsData() { return talentData; }
  static RoomDefinition* GetRoomDefinition() { return roomDefinition; }
  static EnemiesData* GetEnemiesData() { return enemiesData; }
  static const std::vector<Weapon*>& GetWeapons() { return weapons; }
  static const std::vector<LevelData*>& GetLevels() { return levelData; }

  // The first weapon whose weapon data names that kind; none when there is none.
  static Weapon* GetWeapon(eWeapon weapon);
  // The first level asset of that type; none when there is none.
  static LevelData* GetLevel(eLevel level);

  // The key of a weapon kind's unlock flag is the kind's name followed by this.
  static constexpr const char* kWeaponUnlockedSuffix = "isUnlocked";

  // The run reset: every saved key is deleted except the two settings, the level counters, the
  // coins (truncated to a whole number), the unlock flag of every talent of the catalogue, the
  // unlocked weapons and the carried weapon when it is an unlocked one; then the store is
  // flushed.
  static void ResetData();
};

}  // namespace game
