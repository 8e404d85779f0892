#pragma once

#include <string>

#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyVariant.h"

namespace engine::content {
class Field;
}

namespace game {

class EnemiesData;

// One entry of a wave: `count` enemies of one rank, variant and colour.
struct EnemySpawn {
  EnemyType enemyType = EnemyType::Normal;                 // rank of the entry's enemies
  EnemyVariant enemyVariant = EnemyVariant::Zombie_Basic;  // catalogue entry (model, values, behaviour)
  EnemyColorType enemyColorType = EnemyColorType::Type1;   // colour definition of that entry
  int count = 0;                                           // enemies this entry produces in the wave, in total
  int EnemyOnScreenAtATime = 0;  // most kept alive at once by the level's spawner (rooms ignore it)
  float spawnDelay = 1.0f;       // pause after each spawn of this entry, seconds

  // True when the rank is Elite; setting true makes it Elite, setting false makes it Normal
  // (also from Special or Boss).
  bool isElite() const { return enemyType == EnemyType::Elite; }
  void setIsElite(bool value) { enemyType = value ? EnemyType::Elite : EnemyType::Normal; }

  // Reads one entry of a wave. Only enemyVariant and count are required: the rank defaults to
  // Normal, the colour to Type1, the delay to 1 s and EnemyOnScreenAtATime to the count (all at
  // once). The variant and colour are checked against `catalogue` when there is one;
  // `waveLabel` names the wave in those messages ("wave \"Opening\"").
  static EnemySpawn Load(const engine::content::Field& field, const EnemiesData* catalogue,
                         const std::string& waveLabel);
};

}  // namespace game
