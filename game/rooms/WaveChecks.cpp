/*
 * Turns a wave's variant field into an enum value and compares the variant and colour pair with
 * the enemy catalogue. Loaders read first and check second, passing the same label to both so that
 * messages name the wave.
 */
#include "game/rooms/WaveChecks.h"

#include "engine/content/Field.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/KnownFields.h"

namespace game {

namespace {
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
}  // namespace

EnemyVariant ReadWaveVariant(const engine::content::Field& f, const std::string& waveLabel, EnemyVariant fallback) {
  // Only a string that is no variant name gets this message, which lists the accepted names; a
  // missing or mistyped field goes on to Enum below.
  if (f.Exists() && f.IsString() && !HoldsEnumName<EnemyVariant>(f)) {
    std::string names;
    for (std::string_view n : EnumTraits<EnemyVariant>::names) names += (names.empty() ? "" : ", ") + std::string(n);
    f.Error(waveLabel + " names " + Quoted(f.Json()->get<std::string>()) +
            ", which is not an enemy variant (expected one of " + names + ")");
    return fallback;
  }
  return f.Enum(EnumTraits<EnemyVariant>::names, fallback);
}

void CheckWaveEnemy(const EnemiesData* catalogue, const std::string& waveLabel,
                    const engine::content::Field& variantField, EnemyVariant variant,
                    const engine::content::Field& colorField, EnemyColorType color) {
  if (!catalogue || !HoldsEnumName<EnemyVariant>(variantField)) return;
  const EnemyData* entry = catalogue->GetEnemyData(variant);
  if (!entry) {
    variantField.Error(waveLabel + " names enemy variant " + Quoted(EnumName(variant)) +
                       ", which the enemy catalogue lacks");
    return;
  }
  bool hasColor = false;
  for (const EnemyDefinition& d : entry->enemyDefinition) hasColor = hasColor || d.ColorType == color;
  // An entry with no definitions accepts every colour. If only Type1 is defined, Gold is reported,
  // at the variant field when the colour was left to its default.
  if (!hasColor && !entry->enemyDefinition.empty()) {
    const engine::content::Field& at = colorField.Exists() ? colorField : variantField;
    at.Error(waveLabel + " asks for " + EnumName(variant) + " in colour " + Quoted(EnumName(color)) +
             ", which its catalogue entry does not define");
  }
}

}  // namespace game
