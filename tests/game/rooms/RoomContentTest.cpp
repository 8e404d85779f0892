/*
 * Loads room content from JSON and checks both the resulting records and the problems reported for
 * faulty input. ValidRooms builds a document without faults; the fixture turns it into text,
 * parses it and loads it into a catalog and a definition, checking names against a small enemy
 * catalogue and weapon list. The fault cases each change one copy of that document and look for an
 * issue with the expected path and message. The last test reads a single wave directly, without
 * the rules that apply to rooms.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "game/enemies/EnemiesData.h"
#include "game/rooms/RoomCatalog.h"
#include "game/rooms/RoomDefinition.h"
#include "game/rooms/WaveData.h"

using namespace game;
using nlohmann::json;

namespace {

// Makes one identity for each room type by walking the enum's own names, so a newly added type is
// covered without a change here. The cases below do depend on the order: there are seven types,
// Armory is at index 6, and an appended entry gets index 7.
json Identities() {
  json list = json::array();
  for (std::string_view type : EnumTraits<RoomType>::names)
    list.push_back({{"roomType", type}, {"roomName", type}, {"roomIcon", "icon_" + std::string(type)}});
  return list;
}

// Two pairs that begin with a string become a JSON object. Lists of such objects are wrapped in
// json::array, so that they are arrays whatever their contents look like.
json Spawn(const char* variant, int count) { return {{"enemyVariant", variant}, {"count", count}}; }

// The cases below address these rooms by position: 0 is the Combat room, 1 Repair, 2 Lucky, 3
// Armory and 4 Mystery. Inserting or reordering rooms here would shift the paths they expect; a
// room added at the end would move the appended Boss room away from index 5.
json ValidRooms() {
  return {{"RoomIdentities", Identities()},
          {"Rooms",
           json::array({
               {{"roomId", "fight"},
                {"roomName", "Rail Yard"},
                {"roomType", "Combat"},
                {"roomDifficulty", "Hard"},
                {"waves", json::array({{{"waveName", "First"}, {"enemies", json::array({Spawn("Zombie_Basic", 4)})}},
                                       {{"waveName", "Second"},
                                        {"timeBetweenWaves", 0},
                                        {"enemies", json::array({Spawn("Zombie_Basic", 2)})},
                                        {"hasBossEnemy", true},
                                        {"bossEnemyType", "Boss"}}})}},
               {{"roomId", "fix"}, {"roomType", "Repair"}, {"repairAmount", 120}, {"armorAmount", 30}},
               {{"roomId", "luck"}, {"roomType", "Lucky"}, {"perkChoiceCount", 2}},
               {{"roomId", "guns"}, {"roomType", "Armory"}, {"availableWeapons", json::array({"Gun"})}},
               {{"roomId", "fog"}, {"roomType", "Mystery"}, {"availableWeapons", json::array({"Gun"})}},
           })}};
}

// The catalogue the waves are checked against: a basic zombie in Type1 and Gold, and the boss.
class RoomContent : public ::testing::Test {
 protected:
  EnemiesData enemies;
  // Gun is the only weapon with an asset, which is what makes "Shotgun" a fault later.
  std::vector<eWeapon> weapons{eWeapon::Gun};
  // Issues pile up here from one load to the next, so a test that loads repeatedly has to clear it
  // in between.
  engine::content::ContentDiagnostics diagnostics;
  RoomDefinition definition;
  RoomCatalog catalog;

  void SetUp() override {
    EnemyData basic;
    basic.name = "Zombie_Basic";
    // The first definition keeps its default colour, which serves as Type1. Only the basic zombie
    // also gets Gold, so Gold is valid for it and a fault for the boss.
    EnemyDefinition type1, gold;
    gold.ColorType = EnemyColorType::Gold;
    basic.enemyDefinition = {type1, gold};
    EnemyData boss;
    boss.name = "Boss";
    boss.enemyDefinition = {type1};
    enemies.Enemies = {basic, boss};
  }

  // The document goes through text and the parser, so the issues carry the file name and paths a
  // real content file would give. The context holds pointers to the fixture's own members, which
  // outlive the load; a null enemy catalogue switches the cross-check of variants off.
  void Load(const json& doc, bool withCatalogue = true) {
    const auto parsed = engine::content::ContentDocument::Parse(doc.dump(), "content/rooms.json", diagnostics);
    RoomCatalog::Context context;
    context.enemies = withCatalogue ? &enemies : nullptr;
    context.weapons = &weapons;
    catalog.Load(parsed.Root(), definition, context);
  }
};

}  // namespace

TEST_F(RoomContent, ASoundFileLoadsEveryRoomWithItsDefaults) {
  Load(ValidRooms());
  // Stopping here prints the report, which says more than the failed lookups that would follow.
  ASSERT_TRUE(diagnostics.Ok()) << diagnostics.Report();
  ASSERT_EQ(catalog.Rooms().size(), 5u);
  const RoomData* fight = catalog.FindRoom("fight");
  ASSERT_NE(fight, nullptr);
  EXPECT_EQ(fight->roomName, "Rail Yard");
  EXPECT_EQ(fight->roomDifficulty, eDifficulty::Hard);
  ASSERT_EQ(fight->waves.size(), 2u);
  const EnemySpawn& spawn = fight->waves[0].enemies.at(0);
  EXPECT_EQ(spawn.enemyType, EnemyType::Normal);
  EXPECT_EQ(spawn.enemyColorType, EnemyColorType::Type1);
  EXPECT_EQ(spawn.count, 4);
  // The default is the entry's own count and not a fixed number, so changing the 4 in ValidRooms
  // changes this too.
  EXPECT_EQ(spawn.EnemyOnScreenAtATime, 4);  // left out: all at once
  EXPECT_FLOAT_EQ(spawn.spawnDelay, 1.0f);
  EXPECT_FLOAT_EQ(fight->waves[0].timeBetweenWaves, 5.0f);
  // An explicit 0 has to survive as no pause; only a wave that leaves the field out gets the
  // default of 5 seconds.
  EXPECT_FLOAT_EQ(fight->waves[1].timeBetweenWaves, 0.0f);
  EXPECT_TRUE(fight->waves[1].hasBossEnemy);
  EXPECT_EQ(fight->waves[1].bossEnemyType, EnemyVariant::Boss);

  EXPECT_FLOAT_EQ(catalog.FindRoom("fix")->repairAmount, 120.0f);
  EXPECT_EQ(catalog.FindRoom("luck")->perkChoiceCount, 2);
  EXPECT_EQ(catalog.FindRoom("guns")->availableWeapons, std::vector<eWeapon>{eWeapon::Gun});
  EXPECT_TRUE(catalog.FindRoom("fog")->waves.empty());  // a Mystery room needs no waves
  EXPECT_EQ(catalog.FindRoom("nowhere"), nullptr);
  // The lookup returns a pointer that may be null, so it is checked before the icon is read
  // through the same kind of pointer.
  ASSERT_NE(definition.GetRoomName(RoomType::Mystery), nullptr);
  EXPECT_EQ(*definition.GetRoomIcon(RoomType::Mystery), "icon_Mystery");
}

TEST_F(RoomContent, ProblemsAreReportedWhereTheyAre) {
  // The path must match exactly, while the message needs only to contain the given part, so its
  // wording can change around that part.
  struct Case {
    const char* what;
    std::function<void(json&)> change;
    const char* path;
    const char* message;  // a part of the message
  };
  // The return type has to be spelled out: without it the lambda would return a copy, and the
  // changes would never reach the document.
  auto fightWave = [](json& d, int i) -> json& { return d["Rooms"][0]["waves"][i]; };
  // Two kinds of wrong variant are kept apart. "Zombie_Leaper" is a known variant that the
  // catalogue has no entry for, while "Zombie_Ghost" is no variant at all, and each has its own
  // message.
  const Case cases[] = {
      {"variant the catalogue lacks", [&](json& d) { fightWave(d, 1)["enemies"].push_back(Spawn("Zombie_Leaper", 2)); },
       "Rooms[0].waves[1].enemies[1].enemyVariant",
       "wave \"Second\" names enemy variant \"Zombie_Leaper\", which the enemy catalogue lacks"},
      {"elite the catalogue lacks",
       [&](json& d) {
         // The first wave has no elite in the valid document, so the flag is set together with the
         // variant.
         fightWave(d, 0)["hasEliteEnemy"] = true;
         fightWave(d, 0)["eliteEnemyType"] = "Zombie_Brute";
       },
       "Rooms[0].waves[0].eliteEnemyType", "wave \"First\" names enemy variant \"Zombie_Brute\""},
      {"boss the catalogue lacks, in an unnamed wave",
       [&](json& d) {
         // Without a name the message cannot quote one and says "this wave" instead; the path
         // still tells which wave is meant.
         fightWave(d, 1).erase("waveName");
         fightWave(d, 1)["bossEnemyType"] = "Zombie_Acid";
       },
       "Rooms[0].waves[1].bossEnemyType", "this wave names enemy variant \"Zombie_Acid\""},
      {"no such variant", [&](json& d) { fightWave(d, 0)["enemies"][0]["enemyVariant"] = "Zombie_Ghost"; },
       "Rooms[0].waves[0].enemies[0].enemyVariant",
       "wave \"First\" names \"Zombie_Ghost\", which is not an enemy variant"},
      {"colour the entry lacks", [&](json& d) { fightWave(d, 0)["enemies"][0]["enemyColorType"] = "Diamond"; },
       "Rooms[0].waves[0].enemies[0].enemyColorType", "colour \"Diamond\""},
      {"boss colour the entry lacks", [&](json& d) { fightWave(d, 1)["bossEnemyColor"] = "Gold"; },
       "Rooms[0].waves[1].bossEnemyColor", "Boss in colour \"Gold\""},
      {"no enemies at all", [&](json& d) { fightWave(d, 0)["enemies"] = json::array(); }, "Rooms[0].waves[0]",
       "at least one enemy"},
      {"entry of no enemies", [&](json& d) { fightWave(d, 0)["enemies"][0]["count"] = 0; },
       "Rooms[0].waves[0].enemies[0].count", "at least 1"},
      {"count missing", [&](json& d) { fightWave(d, 0)["enemies"][0].erase("count"); },
       "Rooms[0].waves[0].enemies[0].count", "missing"},
      {"none on screen", [&](json& d) { fightWave(d, 0)["enemies"][0]["EnemyOnScreenAtATime"] = 0; },
       "Rooms[0].waves[0].enemies[0].EnemyOnScreenAtATime", "at least 1"},
      {"negative delay", [&](json& d) { fightWave(d, 0)["enemies"][0]["spawnDelay"] = -1; },
       "Rooms[0].waves[0].enemies[0].spawnDelay", "at least 0"},
      {"negative pause", [&](json& d) { fightWave(d, 0)["timeBetweenWaves"] = -2; },
       "Rooms[0].waves[0].timeBetweenWaves", "at least 0"},
      {"checkpoint in a room", [&](json& d) { fightWave(d, 0)["hasCheckPoint"] = true; },
       "Rooms[0].waves[0].hasCheckPoint", "track level"},
      {"misspelt wave field", [&](json& d) { fightWave(d, 0)["timeBetweenWave"] = 2; },
       "Rooms[0].waves[0].timeBetweenWave", "unknown field"},
      {"combat room without waves", [](json& d) { d["Rooms"][0].erase("waves"); }, "Rooms[0].waves",
       "a Combat room needs at least one wave"},
      {"boss room without waves",
       [](json& d) {
         // The new room lands behind the five valid ones, hence index 5 in the expected path. An
         // empty list of waves is refused just like the missing one in the case before.
         d["Rooms"].push_back({{"roomId", "big"}, {"roomType", "Boss"}, {"waves", json::array()}});
       },
       "Rooms[5].waves", "a Boss room needs at least one wave"},
      {"repair room with waves", [](json& d) { d["Rooms"][1]["waves"] = d["Rooms"][0]["waves"]; }, "Rooms[1].waves",
       "a Repair room plays no waves"},
      {"negative repair", [](json& d) { d["Rooms"][1]["repairAmount"] = -5; }, "Rooms[1].repairAmount", "at least 0"},
      {"lucky room with no perks", [](json& d) { d["Rooms"][2]["perkChoiceCount"] = 0; }, "Rooms[2].perkChoiceCount",
       "at least 1"},
      {"armory without weapons", [](json& d) { d["Rooms"][3].erase("availableWeapons"); }, "Rooms[3].availableWeapons",
       "an Armory room needs at least one weapon"},
      {"mystery without weapons", [](json& d) { d["Rooms"][4]["availableWeapons"] = json::array(); },
       "Rooms[4].availableWeapons", "it may turn into an Armory"},
      {"weapon without asset", [](json& d) { d["Rooms"][3]["availableWeapons"].push_back("Shotgun"); },
       "Rooms[3].availableWeapons[1]", "no weapon asset for \"Shotgun\""},
      {"weapon twice", [](json& d) { d["Rooms"][3]["availableWeapons"].push_back("Gun"); },
       "Rooms[3].availableWeapons[1]", "offered twice"},
      {"id used twice", [](json& d) { d["Rooms"][2]["roomId"] = "fight"; }, "Rooms[2].roomId",
       "already used by Rooms[0].roomId"},
      {"id that is another room's current-room key", [](json& d) { d["Rooms"][2]["roomId"] = "fightCurrentRoom"; },
       "Rooms[2].roomId", "the current-room key of room \"fight\""},
      {"id that is a saved key of the game", [](json& d) { d["Rooms"][2]["roomId"] = "CurrentGameLevel"; },
       "Rooms[2].roomId", "another saved value"},
      {"id in a kill counter's family", [](json& d) { d["Rooms"][2]["roomId"] = "Kills_Boss"; }, "Rooms[2].roomId",
       "another saved value"},
      {"empty id", [](json& d) { d["Rooms"][2]["roomId"] = ""; }, "Rooms[2].roomId", "must not be empty"},
      {"missing id", [](json& d) { d["Rooms"][2].erase("roomId"); }, "Rooms[2].roomId", "missing"},
      {"unknown room type", [](json& d) { d["Rooms"][2]["roomType"] = "Shop"; }, "Rooms[2].roomType",
       "unknown value \"Shop\""},
      {"unknown difficulty", [](json& d) { d["Rooms"][0]["roomDifficulty"] = "Nightmare"; }, "Rooms[0].roomDifficulty",
       "unknown value \"Nightmare\""},
      {"type without identity", [](json& d) { d["RoomIdentities"].erase(6); }, "RoomIdentities",
       "no identity for room type \"Armory\""},
      {"identity twice", [](json& d) { d["RoomIdentities"].push_back(d["RoomIdentities"][0]); },
       "RoomIdentities[7].roomType", "listed twice"},
      {"no rooms", [](json& d) { d["Rooms"] = json::array(); }, "Rooms", "at least one room"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, an issue left by an earlier case could satisfy a later one. The document is
    // rebuilt for the same reason, so each case contains only its own change, while the catalog
    // and the definition are reused and loaded again.
    diagnostics.Clear();
    json doc = ValidRooms();
    c.change(doc);
    Load(doc);
    bool found = false;
    for (const auto& issue : diagnostics.Issues()) {
      EXPECT_EQ(issue.file, "content/rooms.json");
      // Path and message must match in the same issue. Other issues may accompany it, since one
      // change can break several rules, so the case does not ask for an exact list.
      found = found || (issue.path == c.path && issue.message.find(c.message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "expected at " << c.path << ": " << c.message << "\ngot:\n" << diagnostics.Report();
  }
}

TEST_F(RoomContent, WithoutACatalogueVariantsAreNotCrossChecked) {
  json doc = ValidRooms();
  // The first fault case shows this same variant being refused when the catalogue is present, so
  // the missing catalogue is what makes the difference here.
  doc["Rooms"][0]["waves"][0]["enemies"][0]["enemyVariant"] = "Zombie_Leaper";
  Load(doc, /*withCatalogue=*/false);
  EXPECT_TRUE(diagnostics.Ok()) << diagnostics.Report();
}

// The level's spawner reads the same records; there a checkpoint is what a wave may ask for.
TEST(WaveContent, ALevelWaveMayStopAtACheckpoint) {
  engine::content::ContentDiagnostics diagnostics;
  const auto doc = engine::content::ContentDocument::Parse(
      R"({"waveName": "Before the station", "difficulty": "VeryHard", "hasCheckPoint": true,
          "enemies": [{"enemyType": "Special", "enemyVariant": "Zombie_Runner", "enemyColorType": "Type2",
                       "count": 10, "EnemyOnScreenAtATime": 3, "spawnDelay": 0}]})",
      "content/levels/level1.json", diagnostics);
  // Reading the record directly accepts the checkpoint that a room's wave is refused for, so that
  // ban belongs to the loading of rooms and has to stay out of the shared record.
  const WaveData wave = WaveData::Load(doc.Root());
  EXPECT_TRUE(diagnostics.Ok()) << diagnostics.Report();
  EXPECT_TRUE(wave.hasCheckPoint);
  EXPECT_EQ(wave.difficulty, eDifficulty::VeryHard);
  ASSERT_EQ(wave.enemies.size(), 1u);
  EXPECT_EQ(wave.enemies[0].enemyType, EnemyType::Special);
  // A number on screen below the count is kept as written; the count of 10 would stand in only if
  // the field were left out.
  EXPECT_EQ(wave.enemies[0].EnemyOnScreenAtATime, 3);
  // Zero is the lowest delay allowed, and it must not be mistaken for a missing field, which would
  // give 1 second.
  EXPECT_FLOAT_EQ(wave.enemies[0].spawnDelay, 0.0f);
}
