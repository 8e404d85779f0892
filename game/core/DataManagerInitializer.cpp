/*
 * Copies its pointers and lists into the static registry on Awake, replacing whatever was
 * registered before.
 */
#include "game/core/DataManagerInitializer.h"

namespace game {

void DataManagerInitializer::Awake() {
  DataManager::Initialize(gameData, resourceData, playerData, trainData, perksData, roomDefinition, enemiesData,
                          weapons, levelData, talentData);
}

}  // namespace game
