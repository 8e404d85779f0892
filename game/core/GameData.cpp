/*
 * Keeps the player's progress as numbers in the shared preferences store and the experience table
 * in memory. The progress accessors are static and go straight to the store, while the table
 * belongs to the instance and is replaced as a whole by Load or OverwriteFromJson. GetXpForLevel
 * reads that table, and the checks in Load follow its lookup rules, so the two have to change
 * together.
 */
#include "game/core/GameData.h"

#include <string>

#include "engine/content/Field.h"
#include "engine/storage/KeyValueStore.h"

namespace game {

namespace {
engine::KeyValueStore& Store() { return engine::Prefs::Store(); }
}  // namespace

int GameData::CurrentGameLevel() { return Store().GetInt(kCurrentGameLevelKey, 0); }

void GameData::SetCurrentGameLevel(int value) {
  // With a highest level of 4, setting 5 stores 5 under both keys, while setting 2 leaves the
  // highest at 4.
  if (HighestGameLevel() < value) SetHighestGameLevel(value);
  Store().SetInt(kCurrentGameLevelKey, value);
}

int GameData::HighestGameLevel() { return Store().GetInt(kHighestGameLevelKey, 0); }
void GameData::SetHighestGameLevel(int value) { Store().SetInt(kHighestGameLevelKey, value); }

int GameData::CurrentLevel() { return Store().GetInt(kCurrentLevelKey, 0); }

void GameData::SetCurrentLevel(int value) {
  Store().SetInt(kCurrentLevelKey, value);
  if (HighScoreLevel() < value) Store().SetInt(kHighScoreLevelKey, value);
}

int GameData::HighScoreLevel() { return Store().GetInt(kHighScoreLevelKey, 0); }

// The weapon is saved as its number, so renumbering eWeapon would change what existing saves mean.
// A missing key reads as 0.
eWeapon GameData::CurrentWeapon() { return static_cast<eWeapon>(Store().GetInt(kCurrentWeaponKey, 0)); }

void GameData::SetCurrentWeapon(eWeapon value) {
  Store().SetInt(kCurrentWeaponKey, static_cast<int>(value));
  Store().Save();
}

int GameData::GetXpForLevel(int levelR) const {
  if (XpPerLevelsList.empty()) return 0;
  // Tested before the search, so from the entry count up the last entry applies whatever its own
  // level says. With entries for levels 1, 2 and 5 the count is 3: level 2 reads its own entry,
  // levels 3 and 9 read the one marked 5.
  if (levelR >= static_cast<int>(XpPerLevelsList.size())) return XpPerLevelsList.back().xpNeeded;
  for (const XpPerLevels& entry : XpPerLevelsList) {
    if (entry.level == levelR) return entry.xpNeeded;
  }
  return 0;
}

void GameData::Load(const engine::content::Field& root) {
  XpPerLevelsList.clear();
  const engine::content::Field table = root["XpPerLevelsList"];
  for (const engine::content::Field& e : table.Items(true)) {
    XpPerLevels entry;
    entry.level = e["level"].Int();
    entry.xpNeeded = e["xpNeeded"].Int();
    XpPerLevelsList.push_back(entry);
  }
  if (!table.IsArray()) return;
  if (!table.Require(!XpPerLevelsList.empty(), "the experience table needs at least one entry")) return;
  // Player levels are asked for from 1 up. Below the entry count a level reads its own entry;
  // from the entry count on every level reads the last one.
  const int count = static_cast<int>(XpPerLevelsList.size());
  for (int level = 1; level < count; ++level) {
    // Holds the position of the first match, the same entry GetXpForLevel would pick among
    // duplicates, so the error below can point at that row.
    int found = -1;
    for (int i = 0; i < count; ++i) {
      if (XpPerLevelsList[static_cast<std::size_t>(i)].level == level) {
        found = i;
        break;
      }
    }
    if (found < 0) {
      table.Error("no entry for reachable level " + std::to_string(level) +
                  " (it would need 0 experience and level up forever)");
    } else if (XpPerLevelsList[static_cast<std::size_t>(found)].xpNeeded <= 0) {
      table[static_cast<std::size_t>(found)]["xpNeeded"].Error(
          "must be greater than 0 for reachable level " + std::to_string(level) + " (is " +
          std::to_string(XpPerLevelsList[static_cast<std::size_t>(found)].xpNeeded) + ")");
    }
  }
  // The last entry is checked apart from its level field, because GetXpForLevel ignores that field
  // from the entry count up.
  if (XpPerLevelsList.back().xpNeeded <= 0) {
    table[static_cast<std::size_t>(count - 1)]["xpNeeded"].Error(
        "must be greater than 0: it applies to every level from " + std::to_string(count) + " up (is " +
        std::to_string(XpPerLevelsList.back().xpNeeded) + ")");
  }
}

nlohmann::json GameData::ToJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const XpPerLevels& e : XpPerLevelsList) list.push_back({{"level", e.level}, {"xpNeeded", e.xpNeeded}});
  return {{"XpPerLevelsList", list}};
}

// The new list is built aside and moved in at the end. A missing or non-array key leaves the table
// alone, but an empty array empties it. Elements that are not objects are dropped; a missing or
// non-integer number leaves that field at 0.
void GameData::OverwriteFromJson(const nlohmann::json& json) {
  auto it = json.find("XpPerLevelsList");
  if (it == json.end() || !it->is_array()) return;
  std::vector<XpPerLevels> list;
  for (const nlohmann::json& e : *it) {
    if (!e.is_object()) continue;
    XpPerLevels entry;
    if (auto l = e.find("level"); l != e.end() && l->is_number_integer()) entry.level = l->get<int>();
    if (auto x = e.find("xpNeeded"); x != e.end() && x->is_number_integer()) entry.xpNeeded = x->get<int>();
    list.push_back(entry);
  }
  XpPerLevelsList = std::move(list);
}

}  // namespace game
