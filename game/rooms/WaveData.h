#pragma once

#include <string>
#include <vector>

#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/rooms/EnemySpawn.h"
#include "game/rooms/eDifficulty.h"

namespace engine::content {
class Field;
}

namespace game {

class EnemiesData;

// One wave of enemies, played by the room manager (a room's waves) and by the level's enemy
// spawner (a track level's waves).
struct WaveData {
  // Who plays a wave read from content.
  enum class PlayedBy {
    LevelSpawner,  // a track level's wave
    RoomManager,   // a room's wave: checkpoints do not apply
  };

  // The name and the checkpoint flag come first, so that a record can be written {"name", true}.
  std::string waveName;                        // label for designers only
  bool hasCheckPoint = false;                  // spawner only: the next wave waits for the checkpoint
  eDifficulty difficulty = eDifficulty::Easy;  // given to every enemy by the level's spawner;
                                               // rooms use their own roomDifficulty instead
  std::vector<EnemySpawn> enemies{};           // played in list order
  float timeBetweenWaves = 5.0f;               // spawner: wait before the wave; rooms: pause after
                                               // a cleared wave (3 s when 0 or less), none after the last
  bool hasEliteEnemy = false;                  // after all entries: one extra Elite enemy
  bool hasBossEnemy = false;                   // after that: one extra Boss enemy
  // Each variant and its colour are kept side by side: they are copied into a spawn entry as a pair.
  EnemyVariant eliteEnemyType = EnemyVariant::Zombie_Basic;
  EnemyColorType eliteEnemyColor = EnemyColorType::Type1;
  EnemyVariant bossEnemyType = EnemyVariant::Zombie_Basic;
  EnemyColorType bossEnemyColor = EnemyColorType::Type1;

  // Reads one wave of a level file or of a room:
  //
  //   {"waveName": "Opening", "difficulty": "Medium", "timeBetweenWaves": 4,
  //    "enemies": [{"enemyType": "Normal", "enemyVariant": "Zombie_Basic", "enemyColorType": "Type1",
  //                 "count": 8, "EnemyOnScreenAtATime": 4, "spawnDelay": 0.8}],
  //    "hasEliteEnemy": true, "eliteEnemyType": "Zombie_Brute", "eliteEnemyColor": "Gold"}
  //
  // Every field is optional but the wave needs at least one enemy (an entry, or an elite or boss);
  // the entries' fields are those of EnemySpawn::Load. Every variant named (also the extras') must
  // have an entry with that colour in `catalogue`; such a problem is reported at the field and
  // names the wave. Without a catalogue nothing is cross-checked.
  static WaveData Load(const engine::content::Field& field, const EnemiesData* catalogue = nullptr,
                       PlayedBy playedBy = PlayedBy::LevelSpawner);

  // The extra enemies as spawn entries: rank Elite (or Boss), the wave's variant and colour,
  // count 1.
  EnemySpawn EliteSpawn() const { return Extra(EnemyType::Elite, eliteEnemyType, eliteEnemyColor); }
  EnemySpawn BossSpawn() const { return Extra(EnemyType::Boss, bossEnemyType, bossEnemyColor); }
  // The sum of the entries' counts (the extras not included).
  int TotalCount() const {
    int total = 0;
    for (const EnemySpawn& e : enemies) total += e.count;
    return total;
  }

 private:
  static EnemySpawn Extra(EnemyType type, EnemyVariant variant, EnemyColorType color) {
    EnemySpawn s;
    s.enemyType = type;
    s.enemyVariant = variant;
    s.enemyColorType = color;
    s.count = 1;
    s.EnemyOnScreenAtATime = 1;
    return s;
  }
};

}  // namespace game
