/*
 * Reads one wave entry from content, checking its fields as it goes. The fallbacks come from a
 * freshly made entry, so changing a default in the struct changes it here too.
 */
#include "game/rooms/EnemySpawn.h"

#include "engine/content/Field.h"
#include "game/enemies/KnownFields.h"
#include "game/rooms/WaveChecks.h"

namespace game {

EnemySpawn EnemySpawn::Load(const engine::content::Field& f, const EnemiesData* catalogue,
                            const std::string& waveLabel) {
  EnemySpawn s;
  RejectUnknownFields(f,
                      {"enemyType", "enemyVariant", "enemyColorType", "count", "EnemyOnScreenAtATime", "spawnDelay"});
  if (f.Has("enemyType")) s.enemyType = f["enemyType"].Enum(EnumTraits<EnemyType>::names, s.enemyType);
  s.enemyVariant = ReadWaveVariant(f["enemyVariant"], waveLabel, s.enemyVariant);
  if (f.Has("enemyColorType"))
    s.enemyColorType = f["enemyColorType"].Enum(EnumTraits<EnemyColorType>::names, s.enemyColorType);
  // Runs after both reads because the catalogue check needs the variant and the colour together.
  CheckWaveEnemy(catalogue, waveLabel, f["enemyVariant"], s.enemyVariant, f["enemyColorType"], s.enemyColorType);

  const engine::content::Field count = f["count"];
  s.count = count.Int(0);
  count.AtLeast(1.0);
  // Set before the optional key is looked at, so an entry with count 6 and no limit of its own may
  // have all 6 alive at once.
  s.EnemyOnScreenAtATime = s.count;
  if (f.Has("EnemyOnScreenAtATime")) {
    // Zero would leave the level's spawner waiting for a wave that never spawns.
    const engine::content::Field onScreen = f["EnemyOnScreenAtATime"];
    s.EnemyOnScreenAtATime = onScreen.Int(s.count);
    onScreen.AtLeast(1.0);
  }
  if (f.Has("spawnDelay")) {
    const engine::content::Field delay = f["spawnDelay"];
    s.spawnDelay = delay.Float(s.spawnDelay);
    delay.AtLeast(0.0);
  }
  return s;
}

}  // namespace game
