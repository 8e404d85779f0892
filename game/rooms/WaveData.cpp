/*
 * Builds one wave record from a content object, leaving the defaults of WaveData wherever an
 * optional field is absent. The wave's name is read first because the label made from it goes into
 * the messages of the spawn entries and the extras. Reading continues after a reported problem, so
 * a returned record is no sign that the content was valid.
 */
#include "game/rooms/WaveData.h"

#include "engine/content/Field.h"
#include "game/enemies/KnownFields.h"
#include "game/rooms/WaveChecks.h"

namespace game {

WaveData WaveData::Load(const engine::content::Field& f, const EnemiesData* catalogue, PlayedBy playedBy) {
  WaveData w;
  if (!f.IsObject()) {
    f.Members(true);  // reports a missing or mistyped wave
    return w;
  }
  RejectUnknownFields(f, {"waveName", "difficulty", "enemies", "timeBetweenWaves", "hasEliteEnemy", "hasBossEnemy",
                          "hasCheckPoint", "eliteEnemyType", "eliteEnemyColor", "bossEnemyType", "bossEnemyColor"});
  w.waveName = f.String("waveName", "");
  const std::string label = w.waveName.empty() ? std::string("this wave") : "wave \"" + w.waveName + "\"";
  if (f.Has("difficulty")) w.difficulty = f["difficulty"].Enum(EnumTraits<eDifficulty>::names, w.difficulty);
  for (const engine::content::Field& e : f["enemies"].Items())
    w.enemies.push_back(EnemySpawn::Load(e, catalogue, label));
  if (f.Has("timeBetweenWaves")) {
    const engine::content::Field t = f["timeBetweenWaves"];
    // The number is stored before the range check, whose result is not used: -1 is reported and
    // still kept.
    w.timeBetweenWaves = t.Float(w.timeBetweenWaves);
    t.AtLeast(0.0);
  }

  // An extra enemy's variant is needed (and checked) only when its flag is set.
  auto readExtra = [&](const char* flag, const char* variantKey, const char* colorKey, EnemyVariant& variant,
                       EnemyColorType& color) {
    const bool on = f.Bool(flag, false);
    if (f.Has(colorKey)) color = f[colorKey].Enum(EnumTraits<EnemyColorType>::names, color);
    // With the flag off, a variant that is given must still be a known name, but the catalogue is
    // not consulted.
    if (on || f.Has(variantKey)) variant = ReadWaveVariant(f[variantKey], label, variant);
    if (on) CheckWaveEnemy(catalogue, label, f[variantKey], variant, f[colorKey], color);
    return on;
  };
  w.hasEliteEnemy =
      readExtra("hasEliteEnemy", "eliteEnemyType", "eliteEnemyColor", w.eliteEnemyType, w.eliteEnemyColor);
  w.hasBossEnemy = readExtra("hasBossEnemy", "bossEnemyType", "bossEnemyColor", w.bossEnemyType, w.bossEnemyColor);

  w.hasCheckPoint = f.Bool("hasCheckPoint", false);
  if (w.hasCheckPoint && playedBy == PlayedBy::RoomManager)
    f["hasCheckPoint"].Error("only the waves of a track level stop at checkpoints; a room's waves never do");

  // Entries count even if they had errors, so this reports only a wave with no entries and neither
  // extra flag set.
  if (w.enemies.empty() && !w.hasEliteEnemy && !w.hasBossEnemy)
    f.Error("a wave needs at least one enemy (an entry in \"enemies\", or an elite or boss)");
  return w;
}

}  // namespace game
