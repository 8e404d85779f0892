#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/core/DataManager.h"

namespace game {

// Fills the data registry when its scene object is created. The scene builder creates it before
// every object that uses the registry at creation, GameManager above all.
class DataManagerInitializer : public engine::Component {
 public:
  GameData* gameData = nullptr;
  ResourcesData* resourceData = nullptr;
  PlayerData* playerData = nullptr;
  TrainData* trainData = nullptr;
  PerksData* perksData = nullptr;
  RoomDefinition* roomDefinition = nullptr;
  TalentsData* talentData = nullptr;
  EnemiesData* enemiesData = nullptr;
  std::vector<Weapon*> weapons;
  std::vector<LevelData*> levelData;

 protected:
  void Awake() override;
};

}  // namespace game
