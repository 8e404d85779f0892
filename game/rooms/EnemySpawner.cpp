#include "game/rooms/EnemySpawner.h"

namespace game {

void EnemySpawner::InitializeWaves(const std::vector<WaveData>& list) {
  waves = list;
  currentWaveIndex = 0;
}

}  // namespace game
