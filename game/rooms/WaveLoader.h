#pragma once

#include "game/rooms/EnemySpawn.h"
#include "game/rooms/WaveData.h"

namespace engine::content {
class Field;
}

namespace game {

class EnemiesData;

// Reads wave records from content, for a room's waves (content/rooms.json) and for a track
// level's waves alike, and checks them against the enemy catalogue.
//
//   {"waveName": "Opening", "difficulty": "Medium", "timeBetweenWaves": 4,
//    "enemies": [{"enemyType": "Normal", "enemyVariant": "Zombie_Basic", "enemyColorType": "Type1",
//                 "count": 8, "EnemyOnScreenAtATime": 4, "spawnDelay": 0.8}],
//    "hasEliteEnemy": true, "eliteEnemyType": "Zombie_Brute", "eliteEnemyColor": "Gold"}
//
// Only enemyVariant and count are required in an entry: the rank defaults to Normal, the colour
// to Type1, the delay to 1 s and EnemyOnScreenAtATime to the count (all at once). A wave needs at
// least one enemy (an entry or an extra). Every variant named (also the extras') must have a
// catalogue entry with that colour; such a problem is reported at the field and names the wave.
class WaveLoader {
 public:
  enum class Use {
    Room,   // played by the room manager: checkpoints do not apply
    Level,  // played by the level's spawner
  };

  // `catalogue` may be null (the enemy catalogue failed to load): nothing is cross-checked then.
  static WaveData ReadWave(const engine::content::Field& field, const EnemiesData* catalogue, Use use);
  static EnemySpawn ReadSpawn(const engine::content::Field& field, const EnemiesData* catalogue,
                              const std::string& waveLabel);
};

}  // namespace game
