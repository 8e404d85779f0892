#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/enemies/EnemyColorType.h"
#include "game/enemies/EnemyData.h"
#include "game/enemies/EnemyScaling.h"
#include "game/enemies/EnemyTypeProperties.h"
#include "game/enemies/EnemyVariant.h"

namespace engine::content {
class Field;
}

namespace game {

class TemplateRegistry;

// The enemy catalogue (content/enemies.json): one entry per variant with its model, values,
// animations and colours; a trail effect per colour type; the scaling of rank, variant and
// difficulty; and the player's lifetime kill counters in the saved values.
//
// Every look-up by variant uses the first entry whose name equals the variant's name; a variant
// without an entry gives nothing (none, an empty string or -1).
class EnemiesData {
 public:
  static constexpr std::string_view KILLS_PREFIX = "Kills_";
  static constexpr std::string_view COLOR_KILLS_PREFIX = "ColorKills_";

  std::string DefaultEnemyMaterial;  // material name; copied by definitions of type BaseMaterial
  std::vector<EnemyTypeProperties> EnemyTypePropertiesDefinition;
  std::vector<EnemyData> Enemies;
  EnemyVariant currentType = EnemyVariant::Zombie_Basic;  // editing aid only
  EnemyScaling scaling;

  // Look-ups.
  int GetResourceIndexFromType(EnemyVariant variant) const;
  const EnemyData* GetEnemyData(EnemyVariant variant) const;
  const engine::ObjectTemplate* GetModelTemplate(EnemyVariant variant) const;
  const EnemyProperties* GetEnemyProperties(EnemyVariant variant) const;
  const EnemyAnimationSet* GetEnemyAnimations(EnemyVariant variant) const;
  // The entry's BaseTexture; empty without an entry.
  std::string GetEnemyDefaultTexture(EnemyVariant variant) const;
  std::string GetLocalisationKey(EnemyVariant variant) const;
  // The first definition of that colour, else the entry's first definition; none without an
  // entry or without definitions.
  const EnemyDefinition* GetEnemyDefinition(EnemyVariant variant, EnemyColorType color) const;
  // texture or enemySprite of the first definition of exactly that colour (no fallback); empty
  // when there is none.
  std::string GetEnemyTexture(EnemyVariant variant, EnemyColorType color) const;
  std::string GetEnemySprite(EnemyVariant variant, EnemyColorType color) const;
  const EnemyTypeProperties* GetColorTypeProperties(EnemyColorType color) const;

  // An individual enemy's values: its own (from the generic template) dressed with the entry of
  // its variant and scaled by rank, variant and difficulty (EnemyScaling::Apply). None when the
  // variant has no entry.
  std::optional<EnemyValues> BuildEnemyValues(const EnemyValues& own, EnemyType type, EnemyVariant variant,
                                              eDifficulty difficulty) const;

  // Kill counters: "Kills_" + variant name and "ColorKills_" + variant name + "_" + colour name.
  // A value outside its enumeration has no key: counting it does nothing and it reads 0.
  static std::string KillsKey(EnemyVariant variant);
  static std::string ColorKillsKey(EnemyVariant variant, EnemyColorType color);
  // Adds 1 to the colour key and to the variant key, then saves the store. Every enemy calls it
  // once when it dies.
  void IncrementKillsByType(EnemyVariant variant, EnemyColorType color) const;
  // Adds 1 to the variant key and saves the store.
  void IncrementKills(EnemyVariant variant) const;
  int GetTotalKillsByEnemy(EnemyVariant variant) const;
  int GetTotalKillsByEnemyByType(EnemyVariant variant, EnemyColorType color) const;
  // The sum of the variant keys over all twelve variants.
  int GetTotalKillsAllTypes() const;
  int TotalKillsAllTypes() const { return GetTotalKillsAllTypes(); }
  // Each variant's count.
  std::map<EnemyVariant, int> EnemyKills() const;
  // For each variant that has an entry, for each colour of that entry (in catalogue order, each
  // label once): "Zombie_Brute (Gold)" and its colour count.
  std::vector<std::pair<std::string, int>> EnemyKillsByType() const;
  // Deletes every kill key: the variant key of every variant and the colour key of every
  // variant and colour (also colours no entry defines any more), then saves the store.
  void ResetAllKills() const;
  void ResetAllKillsWithConfirmation() const {}

  // Reads content/enemies.json. Templates are looked up by name in `templates` (not checked
  // when null). Every variant needs exactly one entry, every entry at least one colour, and each
  // behaviour the templates it launches; every problem is reported with its field.
  void Load(const engine::content::Field& root, const TemplateRegistry* templates);
};

}  // namespace game
