#pragma once

#include "game/rooms/EnemySpawn.h"
#include "game/rooms/WaveData.h"

namespace game {

// One entry of the running wave and how many of its enemies the spawner has created so far in
// this wave (the first ones and the replacements).
struct EnemySpawnTracker {
  EnemySpawn spawnData;
  WaveData waveData;
  int spawnedCount = 0;
};

}  // namespace game
