/*
 * Reads waves and their spawn entries from content fields into plain records. ReadWave makes a
 * label from the wave's name and hands it to ReadSpawn for each entry; both use the helpers here
 * to read a variant by name and then hold it, with its colour, against the catalogue. Errors are
 * attached to the field at fault and reading goes on, so callers get a record in either case.
 */
#include "game/rooms/WaveLoader.h"

#include <string>

#include "engine/content/Field.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/KnownFields.h"

namespace game {

namespace {

using engine::content::Field;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Reports a variant (and its colour) that the catalogue cannot dress.
void CheckAgainstCatalogue(const EnemiesData* catalogue, const std::string& waveLabel, const Field& variantField,
                           EnemyVariant variant, const Field& colorField, EnemyColorType color) {
  // A field without a valid variant name leaves only the fallback in `variant`; checking that
  // would blame the content for a variant it never named.
  if (!catalogue || !HoldsEnumName<EnemyVariant>(variantField)) return;
  const EnemyData* entry = catalogue->GetEnemyData(variant);
  if (!entry) {
    variantField.Error(waveLabel + " names enemy variant " + Quoted(EnumName(variant)) +
                       ", which the enemy catalogue lacks");
    return;
  }
  bool hasColor = false;
  for (const EnemyDefinition& d : entry->enemyDefinition) hasColor = hasColor || d.ColorType == color;
  // A variant whose entry has no definitions at all is let through in any colour. Otherwise one
  // definition must match: with only Type1 defined, asking for Gold is an error. It is placed at
  // the variant field when no colour was written, since the colour is then a default.
  if (!hasColor && !entry->enemyDefinition.empty()) {
    const Field& at = colorField.Exists() ? colorField : variantField;
    at.Error(waveLabel + " asks for " + EnumName(variant) + " in colour " + Quoted(EnumName(color)) +
             ", which its catalogue entry does not define");
  }
}

// A variant by name; an unknown name is reported with the wave it appears in.
EnemyVariant ReadVariant(const Field& f, const std::string& waveLabel, EnemyVariant fallback) {
  // Handles just the case of a string outside the enum, so that the message can name the wave and
  // list the valid names. Other fields fall through to the plain Enum read.
  if (f.Exists() && f.IsString() && !HoldsEnumName<EnemyVariant>(f)) {
    std::string names;
    for (std::string_view n : EnumTraits<EnemyVariant>::names) names += (names.empty() ? "" : ", ") + std::string(n);
    f.Error(waveLabel + " names " + Quoted(f.Json()->get<std::string>()) +
            ", which is not an enemy variant (expected one of " + names + ")");
    return fallback;
  }
  return f.Enum(EnumTraits<EnemyVariant>::names, fallback);
}

}  // namespace

EnemySpawn WaveLoader::ReadSpawn(const Field& f, const EnemiesData* catalogue, const std::string& waveLabel) {
  EnemySpawn s;
  RejectUnknownFields(f,
                      {"enemyType", "enemyVariant", "enemyColorType", "count", "EnemyOnScreenAtATime", "spawnDelay"});
  if (f.Has("enemyType")) s.enemyType = f["enemyType"].Enum(EnumTraits<EnemyType>::names, s.enemyType);
  s.enemyVariant = ReadVariant(f["enemyVariant"], waveLabel, s.enemyVariant);
  if (f.Has("enemyColorType"))
    s.enemyColorType = f["enemyColorType"].Enum(EnumTraits<EnemyColorType>::names, s.enemyColorType);
  CheckAgainstCatalogue(catalogue, waveLabel, f["enemyVariant"], s.enemyVariant, f["enemyColorType"], s.enemyColorType);

  const Field count = f["count"];
  // The fallback of 0 lies below the minimum of 1, so no usable count is made up for an entry.
  s.count = count.Int(0);
  count.AtLeast(1.0);
  // Without its own field the on-screen limit is the whole count, so this must follow the reading
  // of count: 8 enemies give a limit of 8, unless the entry says, for example, 4.
  s.EnemyOnScreenAtATime = s.count;
  if (f.Has("EnemyOnScreenAtATime")) {
    // Zero would leave the level's spawner waiting for a wave that never spawns.
    const Field onScreen = f["EnemyOnScreenAtATime"];
    s.EnemyOnScreenAtATime = onScreen.Int(s.count);
    onScreen.AtLeast(1.0);
  }
  if (f.Has("spawnDelay")) {
    const Field delay = f["spawnDelay"];
    // Stored first and checked afterwards; a negative delay is reported but remains in the entry.
    // A delay of 0 is valid.
    s.spawnDelay = delay.Float(s.spawnDelay);
    delay.AtLeast(0.0);
  }
  return s;
}

WaveData WaveLoader::ReadWave(const Field& f, const EnemiesData* catalogue, Use use) {
  WaveData w;
  RejectUnknownFields(f, {"waveName", "difficulty", "enemies", "timeBetweenWaves", "hasEliteEnemy", "hasBossEnemy",
                          "hasCheckPoint", "eliteEnemyType", "eliteEnemyColor", "bossEnemyType", "bossEnemyColor"});
  if (!f.IsObject()) {
    // Called for the error it reports on a missing or mistyped wave; the members themselves are
    // not used. The caller gets a wave of defaults with no entries.
    f.Members(true);
    return w;
  }
  w.waveName = f.String("waveName", "");
  const std::string label = w.waveName.empty() ? std::string("this wave") : "wave " + Quoted(w.waveName);
  if (f.Has("difficulty")) w.difficulty = f["difficulty"].Enum(EnumTraits<eDifficulty>::names, w.difficulty);
  // List order is kept, as the entries are played in that order. An entry with errors is added all
  // the same.
  for (const Field& e : f["enemies"].Items()) w.enemies.push_back(ReadSpawn(e, catalogue, label));
  if (f.Has("timeBetweenWaves")) {
    const Field t = f["timeBetweenWaves"];
    w.timeBetweenWaves = t.Float(w.timeBetweenWaves);
    t.AtLeast(0.0);
  }

  // Reads one extra enemy, elite or boss. `variant` and `color` refer to members of the wave, so
  // their present values serve as fallbacks and are overwritten in place; the returned flag is
  // stored by the caller.
  auto readExtra = [&](const char* flag, const char* variantKey, const char* colorKey, EnemyVariant& variant,
                       EnemyColorType& color) {
    const bool on = f.Bool(flag, false);
    if (f.Has(colorKey)) color = f[colorKey].Enum(EnumTraits<EnemyColorType>::names, color);
    if (on) {
      variant = ReadVariant(f[variantKey], label, variant);
      CheckAgainstCatalogue(catalogue, label, f[variantKey], variant, f[colorKey], color);
    } else if (f.Has(variantKey)) {
      // The extra is switched off, so its name must be a real variant but need not be in the
      // catalogue. A wave can thus keep its eliteEnemyType while hasEliteEnemy is false.
      variant = ReadVariant(f[variantKey], label, variant);
    }
    return on;
  };
  w.hasEliteEnemy =
      readExtra("hasEliteEnemy", "eliteEnemyType", "eliteEnemyColor", w.eliteEnemyType, w.eliteEnemyColor);
  w.hasBossEnemy = readExtra("hasBossEnemy", "bossEnemyType", "bossEnemyColor", w.bossEnemyType, w.bossEnemyColor);

  w.hasCheckPoint = f.Bool("hasCheckPoint", false);
  // The flag stays true in the returned wave; only the report tells that it does not apply to a
  // room.
  if (w.hasCheckPoint && use == Use::Room)
    f["hasCheckPoint"].Error("only the waves of a track level stop at checkpoints; a room's waves never do");

  // One extra is enough: a wave with hasBossEnemy set and an empty list passes.
  if (w.enemies.empty() && !w.hasEliteEnemy && !w.hasBossEnemy)
    f.Error("a wave needs at least one enemy (an entry in \"enemies\", or an elite or boss)");
  return w;
}

}  // namespace game
