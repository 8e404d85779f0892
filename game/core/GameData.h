#pragma once

#include <vector>

#include "game/core/ISerializedAsset.h"
#include "game/progression/eWeapon.h"

namespace engine::content {
class Field;
}

namespace game {

// Experience needed to reach one player level.
struct XpPerLevels {
  int level = 0;
  int xpNeeded = 0;
};

// The level, player-level and weapon progress over the key-value store, and the experience table.
// The progress properties read and write their keys on every access and keep no copy.
class GameData : public ISerializedAsset {
 public:
  static constexpr const char* kCurrentGameLevelKey = "CurrentGameLevel";
  static constexpr const char* kHighestGameLevelKey = "HighestGameLevel";
  static constexpr const char* kCurrentLevelKey = "CurrentLevel";
  static constexpr const char* kHighScoreLevelKey = "HighScoreLevel";
  static constexpr const char* kCurrentWeaponKey = "CurrentWeapon";

  std::vector<XpPerLevels> XpPerLevelsList;

  // Zero-based index of the level to play next. Setting it first raises HighestGameLevel to the
  // new value when that is lower.
  static int CurrentGameLevel();
  static void SetCurrentGameLevel(int value);
  static int HighestGameLevel();
  static void SetHighestGameLevel(int value);
  // The player's experience level within the run; writing it also raises HighScoreLevel.
  static int CurrentLevel();
  static void SetCurrentLevel(int value);
  static int HighScoreLevel();
  // The weapon the character carries; writing it flushes the store at once.
  static eWeapon CurrentWeapon();
  static void SetCurrentWeapon(eWeapon value);

  // Experience needed for `levelR`: the last entry's for every level from the entry count up,
  // else the entry whose level equals it, else 0.
  int GetXpForLevel(int levelR) const;

  // Reads the experience table of content/game_data.json; problems go to the field's diagnostics.
  // A table that would give a requirement of 0 or less for a reachable level is rejected.
  void Load(const engine::content::Field& root);

  nlohmann::json ToJson() const override;
  void OverwriteFromJson(const nlohmann::json& json) override;
};

}  // namespace game
