#pragma once

#include <string>
#include <vector>

#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyVariant.h"
#include "game/rooms/EnemySpawn.h"
#include "game/rooms/eDifficulty.h"

namespace game {

// One wave of enemies, played by the room manager (a room's waves) and by the level's enemy
// spawner (a track level's waves).
struct WaveData {
  std::string waveName;                        // label for designers only
  eDifficulty difficulty = eDifficulty::Easy;  // given to every enemy by the level's spawner;
                                               // rooms use their own roomDifficulty instead
  std::vector<EnemySpawn> enemies;             // played in list order
  float timeBetweenWaves = 5.0f;               // spawner: wait before the wave; rooms: pause after
                                               // a cleared wave (3 s when 0 or less), none after the last
  bool hasEliteEnemy = false;                  // after all entries: one extra Elite enemy
  bool hasBossEnemy = false;                   // after that: one extra Boss enemy
  bool hasCheckPoint = false;                  // spawner only: the next wave waits for the checkpoint
  // Each variant and its colour are kept side by side: they are copied into a spawn entry as a pair.
  EnemyVariant eliteEnemyType = EnemyVariant::Zombie_Basic;
  EnemyColorType eliteEnemyColor = EnemyColorType::Type1;
  EnemyVariant bossEnemyType = EnemyVariant::Zombie_Basic;
  EnemyColorType bossEnemyColor = EnemyColorType::Type1;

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
