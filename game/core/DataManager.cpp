#include "game/core/DataManager.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/storage/KeyValueStore.h"
#include "game/core/GameData.h"
#include "game/core/StorageManager.h"
#include "game/economy/ResourcesData.h"
#include "game/progression/Weapon.h"

namespace game {

void DataManager::Initialize(GameData* gameDataAsset, ResourcesData* resourceDataAsset, PlayerData* playerDataAsset,
                             TrainData* trainDataAsset, PerksData* perksDataAsset, RoomDefinition* roomDefinitionAsset,
                             EnemiesData* enemiesDataAsset, std::vector<Weapon*> weaponsAsset,
                             std::vector<LevelData*> levelDataAsset, TalentsData* talentDataAsset) {
  gameData = gameDataAsset;
  resourceData = resourceDataAsset;
  playerData = playerDataAsset;
  trainData = trainDataAsset;
  perksData = perksDataAsset;
  roomDefinition = roomDefinitionAsset;
  enemiesData = enemiesDataAsset;
  weapons = std::move(weaponsAsset);
  levelData = std::move(levelDataAsset);
  talentData = talentDataAsset;
}

void DataManager::Clear() {
  Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}, nullptr);
}

Weapon* DataManager::GetWeapon(eWeapon weapon) {
  for (Weapon* w : weapons) {
    // Null entries in the list are allowed and skipped.
    if (w && w->weaponData.weapon == weapon) return w;
  }
  return nullptr;
}

LevelData* DataManager::GetLevel(eLevel level) {
  for (LevelData* l : levelData) {
    if (l && l->levelType == level) return l;
  }
  return nullptr;
}

void DataManager::ResetData() {
  engine::KeyValueStore& store = engine::Prefs::Store();

  std::vector<std::pair<std::string, int>> ints{
      {StorageManager::kHapticsKey, StorageManager::HapticsOn() ? 1 : 0},
      {StorageManager::kSoundKey, StorageManager::SoundOn() ? 1 : 0},
      {GameData::kCurrentGameLevelKey, GameData::CurrentGameLevel()},
      {GameData::kHighestGameLevelKey, GameData::HighestGameLevel()},
  };

  // The coins are the only amount that survives; the key is the same whether or not the
  // resource asset is registered.
  const std::string coinsKey = std::string(ResourcesTypes::kAmountKeyPrefix) + EnumName(ResourceType::Coins);
  const float coins =
      resourceData ? resourceData->AvailableAmount(ResourceType::Coins) : store.GetFloat(coinsKey, 0.0f);
  std::vector<std::pair<std::string, float>> floats{{coinsKey, std::trunc(coins)}};

  if (talentData) {
    for (const TalentData& talent : talentData->allPerks) {
      ints.emplace_back(std::string(TalentData::UnlockKey) + talent.name, talent.isUnlocked() ? 1 : 0);
    }
  } else {
    // Without the catalogue the talents cannot be named, but bought talents must not be lost:
    // their saved flags are kept as they stand.
    for (const std::string& key : store.Keys()) {
      if (key.starts_with(TalentData::UnlockKey)) ints.emplace_back(key, store.GetInt(key, 0));
    }
  }

  // A weapon is bought once, with coins that survive the run, so its unlock survives too, and
  // so does the choice of an unlocked weapon; a weapon carried without being bought (a room's
  // pickup that could not be paid) goes back to the default.
  bool currentKept = false;
  const eWeapon current = GameData::CurrentWeapon();
  for (std::size_t i = 0; i < EnumCount<eWeapon>(); ++i) {
    const auto kind = static_cast<eWeapon>(i);
    const std::string key = EnumName(kind) + std::string(kWeaponUnlockedSuffix);
    const bool unlocked = store.GetInt(key, 0) == 1;
    if (unlocked) ints.emplace_back(key, 1);
    if (unlocked && kind == current) currentKept = true;
  }
  if (currentKept) ints.emplace_back(GameData::kCurrentWeaponKey, static_cast<int>(current));

  store.DeleteAll();
  for (const auto& [key, value] : ints) store.SetInt(key, value);
  for (const auto& [key, value] : floats) store.SetFloat(key, value);
  store.Save();
}

}  // namespace game
