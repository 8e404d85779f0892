/*
 * Checks what outlives a run reset in the key-value store, and how the sound, haptics, level and
 * weapon settings are read back from it. The storage tests build gametest::Services, write raw
 * keys into its in-memory store, call the statics of DataManager, StorageManager or GameData and
 * then inspect the store, so key strings and value types are part of what is pinned down.
 * Registering gametest::Assets before the reset supplies the resource and talent catalogues, and
 * leaving that out is a case of its own. The later tests cover the experience table, its
 * validation, and the lookup of weapons and levels.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/core/StorageManager.h"
#include "game/progression/Weapon.h"
#include "tests/game/GameTestSupport.h"

using engine::MemoryKeyValueStore;
using game::DataManager;
using game::GameData;
using game::StorageManager;

namespace {
using Values = std::map<std::string, MemoryKeyValueStore::Value, std::less<>>;
}

TEST(ResetData, KeepsExactlyTheKeptKeys) {
  gametest::Services services;
  gametest::Assets assets;
  assets.Register();
  auto& s = services.store;
  s.SetInt("_SoundOn", 0);
  s.SetInt("CurrentGameLevel", 3);
  s.SetInt("HighestGameLevel", 5);
  s.SetInt("CurrentLevel", 4);
  s.SetInt("HighScoreLevel", 4);
  // Shotgun is carried here with no ShotgunisUnlocked key, so the choice belongs to the run and is
  // missing from the expected map.
  s.SetInt("CurrentWeapon", 1);
  s.SetFloat("ResourceAmountCoins", 12.7f);
  s.SetFloat("ResourceAmountGems", 30.0f);
  s.SetFloat("ResourceAmountXP", 8.0f);
  s.SetInt("resourceUnlockedCoins", 1);
  s.SetInt("TalentUnlocked_Health", 1);
  s.SetInt("TalentUnlocked_Removed", 1);  // not in the catalogue any more
  s.SetInt("PerkUsage_Fury", 2);
  s.SetInt("UpgradeProperty_abc_CurrentLevel", 6);
  s.SetInt("Kills_Zombie", 9);
  s.SetInt("TrapLevel_Turret", 3);
  s.SetString("SomethingElse", "x");
  const int savesBefore = s.SaveCount();

  DataManager::ResetData();

  // The whole store is compared, so one leftover key fails the test. Coins lose their fraction
  // (12.7 becomes 12.0), while gems and experience go. _HapticsOn was not stored and is written as
  // its default 1. Talent flags follow the registered catalogue: Armor gains an explicit 0 and
  // Removed disappears.
  const Values expected{{"_HapticsOn", 1},
                        {"_SoundOn", 0},
                        {"CurrentGameLevel", 3},
                        {"HighestGameLevel", 5},
                        {"ResourceAmountCoins", 12.0f},
                        {"TalentUnlocked_Health", 1},
                        {"TalentUnlocked_Armor", 0}};
  EXPECT_EQ(s.Values(), expected);
  // The reset flushes once for all its writes; a save per key would raise the count further.
  EXPECT_EQ(s.SaveCount(), savesBefore + 1);
  // Integer entries are written before the float entries, and the talents after the settings.
  EXPECT_TRUE(std::holds_alternative<float>(s.Values().at("ResourceAmountCoins")));
}

namespace {
// One kept key saved with an unexpected type, through the run reset.
struct OddValueCase {
  const char* name;
  const char* key;
  // The variant's alternative matters as much as its value: the integer 500 and the float 500.0f
  // are different cases.
  MemoryKeyValueStore::Value stored;
  // Compared as a variant, so the reset must also write the key's proper type: 2.0f stored for a
  // level has to come back as the integer 2.
  MemoryKeyValueStore::Value after;  // what the reset writes back
  bool setAside;                     // whether the stored value had to be kept aside
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const OddValueCase& c, std::ostream* os) { *os << c.name; }
class ResetDataOddValues : public ::testing::TestWithParam<OddValueCase> {};
}  // namespace

// Coins saved as the integer 500 are 500 coins, not 0; a level counter of "abc" reads 0, and
// the "abc" is kept aside rather than written over and lost.
TEST_P(ResetDataOddValues, AreReadWhereTheMeaningIsClearAndOtherwiseKeptAside) {
  const OddValueCase& c = GetParam();
  gametest::Services services;
  gametest::Assets assets;
  assets.Register();
  std::vector<std::string> reports;
  // The reporter captures the local vector by reference, so reports is declared ahead of it and
  // must last through the reset.
  services.store.SetReporter([&](const std::string& m) { reports.push_back(m); });
  // Picks the setter that matches the variant's type, so the key really is stored with the odd
  // type. The branches need if constexpr, because passing a string to SetInt would not compile
  // even in a branch that is not taken.
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int>) services.store.SetInt(c.key, v);
        if constexpr (std::is_same_v<T, float>) services.store.SetFloat(c.key, v);
        if constexpr (std::is_same_v<T, std::string>) services.store.SetString(c.key, v);
      },
      c.stored);

  DataManager::ResetData();

  // Stops the test here when the key is gone, since at() on the next line would throw.
  ASSERT_TRUE(services.store.Values().count(c.key)) << c.key;
  EXPECT_EQ(services.store.Values().at(c.key), c.after);
  // A value that can't be read must be kept once, unchanged and with its original type, and
  // reported once in a message that names the key.
  if (c.setAside) {
    ASSERT_EQ(services.store.SetAside().size(), 1u);
    EXPECT_EQ(services.store.SetAside()[0].key, c.key);
    EXPECT_EQ(services.store.SetAside()[0].value, c.stored);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(c.key), std::string::npos) << reports[0];
  } else {
    EXPECT_TRUE(services.store.SetAside().empty());
    // The streamed reports[0] is evaluated only when the expectation fails, which means the vector
    // has an element; on success it is not touched.
    EXPECT_TRUE(reports.empty()) << reports[0];
  }
}

// Numbers convert between types only when nothing is lost: 2.0f reads as level 2, but 2.7f is set
// aside and reads 0. Text is not parsed, so even "500" for coins gives 0. Case names become part
// of the test names, so they must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, ResetDataOddValues,
                         ::testing::Values(OddValueCase{"CoinsAsInteger", "ResourceAmountCoins", 500, 500.0f, false},
                                           OddValueCase{"CoinsInfinite", "ResourceAmountCoins",
                                                        std::numeric_limits<float>::infinity(), 0.0f, true},
                                           OddValueCase{"CoinsAsText", "ResourceAmountCoins", std::string("500"), 0.0f,
                                                        true},
                                           OddValueCase{"LevelAsText", "CurrentGameLevel", std::string("abc"), 0, true},
                                           OddValueCase{"LevelFraction", "CurrentGameLevel", 2.7f, 0, true},
                                           OddValueCase{"LevelWholeFloat", "CurrentGameLevel", 2.0f, 2, false},
                                           OddValueCase{"HighestAsText", "HighestGameLevel", std::string("9"), 0, true},
                                           // "Any stored value other than 1 reads as off": one that can't be read too.
                                           OddValueCase{"SoundAsText", "_SoundOn", std::string("on"), 0, true},
                                           OddValueCase{"SoundWholeFloat", "_SoundOn", 1.0f, 1, false}),
                         [](const ::testing::TestParamInfo<OddValueCase>& p) { return std::string(p.param.name); });

TEST(ResetData, FirstLaunchWritesBothSettingsOn) {
  gametest::Services services;
  gametest::Assets assets;
  assets.Register();
  // Both read as on from an empty store, before the reset has written anything.
  EXPECT_TRUE(StorageManager::SoundOn());
  EXPECT_TRUE(StorageManager::HapticsOn());
  DataManager::ResetData();
  // The -1 default tells a written value from a missing key, because the plain getters above
  // answer "on" either way.
  EXPECT_EQ(services.store.GetInt("_SoundOn", -1), 1);
  EXPECT_EQ(services.store.GetInt("_HapticsOn", -1), 1);
  EXPECT_EQ(services.store.GetFloat("ResourceAmountCoins", -1.0f), 0.0f);
}

// No assets are registered, so the coin key can't come from the resource list. The fraction is
// still dropped: 99.9 becomes 99.0.
TEST(ResetData, WithoutTheResourceAssetTheCoinKeyIsStillKept) {
  gametest::Services services;
  services.store.SetFloat("ResourceAmountCoins", 99.9f);
  DataManager::ResetData();
  EXPECT_FLOAT_EQ(services.store.GetFloat("ResourceAmountCoins"), 99.0f);
}

// Bought talents outlive a reset even when it runs before the talent catalogue is registered.
TEST(ResetData, WithoutTheTalentCatalogueTheTalentFlagsAreKeptAsTheyStand) {
  gametest::Services services;
  auto& s = services.store;
  s.SetInt("TalentUnlocked_Health", 1);
  // Without a catalogue there is nothing to rebuild the flags from, so a stored 0 must survive as
  // well as a stored 1. The run's perk counter below is still erased.
  s.SetInt("TalentUnlocked_Armor", 0);
  s.SetInt("PerkUsage_Fury", 2);
  DataManager::ResetData();
  EXPECT_EQ(s.GetInt("TalentUnlocked_Health", -1), 1);
  EXPECT_EQ(s.GetInt("TalentUnlocked_Armor", -1), 0);
  EXPECT_FALSE(s.HasKey("PerkUsage_Fury"));
}

// A weapon bought with coins stays bought, and stays carried; one carried without being bought
// (a room's pickup it could not pay for) is the run's only.
TEST(ResetData, BoughtWeaponsAndTheChoiceOfOneSurvive) {
  struct Case {
    const char* name;
    bool shotgunBought;
    // The stored number of the weapon: 0 is the Gun and 1 the Shotgun.
    int current;
    // Tells whether the CurrentWeapon key itself outlives the reset, not just whether the value
    // read afterwards matches.
    bool currentKept;
  };
  const Case cases[] = {
      {"bought and carried", true, 1, true},
      {"carried unbought", false, 1, false},
      {"bought, gun carried", true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New services for each case, so an unlock key from the case before can't make an unbought
    // weapon look bought.
    gametest::Services services;
    auto& s = services.store;
    if (c.shotgunBought) s.SetInt("ShotgunisUnlocked", 1);
    // The Gun is owned in all the cases, which is why the third one keeps its CurrentWeapon of 0.
    s.SetInt("GunisUnlocked", 1);
    s.SetInt("CurrentWeapon", c.current);
    DataManager::ResetData();
    EXPECT_EQ(s.GetInt("ShotgunisUnlocked", 0), c.shotgunBought ? 1 : 0);
    // The key has to be checked on its own: a dropped choice and a kept Gun both read back as 0
    // below.
    EXPECT_EQ(s.HasKey("CurrentWeapon"), c.currentKept);
    EXPECT_EQ(static_cast<int>(GameData::CurrentWeapon()), c.currentKept ? c.current : 0);
  }
}

// A missing key means on, but a key that is present must hold exactly 1; 2 and -1 read as off,
// unlike a plain non-zero test.
TEST(StorageManager, OnlyAStoredOneIsOn) {
  gametest::Services services;
  struct Case {
    bool present;
    int stored;
    bool on;
  };
  for (const Case& c :
       {Case{false, 0, true}, Case{true, 1, true}, Case{true, 0, false}, Case{true, 2, false}, Case{true, -1, false}}) {
    // Clears both keys left by the case before, which is what makes the "not present" case real.
    services.store.DeleteAll();
    if (c.present) {
      services.store.SetInt("_SoundOn", c.stored);
      services.store.SetInt("_HapticsOn", c.stored);
    }
    EXPECT_EQ(StorageManager::SoundOn(), c.on) << c.present << " " << c.stored;
    EXPECT_EQ(StorageManager::HapticsOn(), c.on) << c.present << " " << c.stored;
  }
  // The setters store 0 and 1, the form the getters above depend on.
  StorageManager::SetSoundOn(false);
  StorageManager::SetHapticsOn(true);
  EXPECT_EQ(services.store.GetInt("_SoundOn", -1), 0);
  EXPECT_EQ(services.store.GetInt("_HapticsOn", -1), 1);
}

// The highest level starts at 2, is pulled up to 4 by the first SetCurrentGameLevel and stays at 4
// when the current level drops to 1.
TEST(GameData, CurrentGameLevelRaisesTheHighestButNeverLowersIt) {
  gametest::Services services;
  GameData::SetHighestGameLevel(2);
  GameData::SetCurrentGameLevel(4);
  EXPECT_EQ(GameData::CurrentGameLevel(), 4);
  EXPECT_EQ(GameData::HighestGameLevel(), 4);
  GameData::SetCurrentGameLevel(1);
  EXPECT_EQ(GameData::CurrentGameLevel(), 1);
  EXPECT_EQ(GameData::HighestGameLevel(), 4);
  // The getter does not clamp.
  services.store.SetInt("CurrentGameLevel", 9);
  // The 9 went straight into the store, past the setter, and is returned although the highest
  // level was last seen at 4.
  EXPECT_EQ(GameData::CurrentGameLevel(), 9);
}

TEST(GameData, PlayerLevelRaisesTheHighScoreAndTheWeaponIsFlushedAtOnce) {
  gametest::Services services;
  GameData::SetCurrentLevel(3);
  GameData::SetCurrentLevel(1);
  EXPECT_EQ(GameData::CurrentLevel(), 1);
  EXPECT_EQ(GameData::HighScoreLevel(), 3);
  // Taken before the weapon is read as well as set, so the single extra save below also shows that
  // reading does not flush.
  const int saves = services.store.SaveCount();
  // With nothing stored the weapon is the Gun.
  EXPECT_EQ(GameData::CurrentWeapon(), game::eWeapon::Gun);
  GameData::SetCurrentWeapon(game::eWeapon::Shotgun);
  EXPECT_EQ(services.store.SaveCount(), saves + 1);
  EXPECT_EQ(GameData::CurrentWeapon(), game::eWeapon::Shotgun);
}

// Levels below the number of entries are looked up by key, and from that number up the last entry
// applies. With three entries, level 7 gives 60, while 0 and -1 find no entry and give 0.
TEST(GameData, ExperienceForALevel) {
  GameData data;
  data.XpPerLevelsList = {{1, 10}, {2, 30}, {3, 60}};
  struct Case {
    int level;
    int xp;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 10}, Case{2, 30}, Case{3, 60}, Case{7, 60}, Case{-1, 0}}) {
    EXPECT_EQ(data.GetXpForLevel(c.level), c.xp) << c.level;
  }
  // A gap reads 0; the count, not the largest level, decides where the last entry takes over.
  data.XpPerLevelsList = {{1, 10}, {5, 50}};
  // Two entries are listed, so level 1 is looked up directly, but level 2 already reaches the
  // count and takes the last entry's 50.
  EXPECT_EQ(data.GetXpForLevel(1), 10);
  EXPECT_EQ(data.GetXpForLevel(2), 50);
  data.XpPerLevelsList.clear();
  EXPECT_EQ(data.GetXpForLevel(1), 0);
}

// A level is reachable by lookup when it is below the entry count; the last entry serves the rest.
// In the gap case three entries make 1 and 2 the looked-up levels, so the missing 2 is an error.
// Such a level would need 0 experience, which any amount satisfies.
TEST(GameData, ValidationRejectsTablesThatWouldLevelUpForever) {
  struct Case {
    const char* name;
    const char* json;
    // The complete expected list in order, so an additional message fails the case too. A wrong
    // type gives two: the type error, then the range error for the 0 left in the field.
    std::vector<std::string> errors;
  };
  const std::string file = "content/game_data.json";
  for (const Case& c : std::vector<Case>{
           {"sound", R"({"XpPerLevelsList":[{"level":1,"xpNeeded":10},{"level":2,"xpNeeded":30}]})", {}},
           {"single entry", R"({"XpPerLevelsList":[{"level":1,"xpNeeded":10}]})", {}},
           {"zero for a reachable level",
            R"({"XpPerLevelsList":[{"level":1,"xpNeeded":0},{"level":2,"xpNeeded":30}]})",
            {file + ": XpPerLevelsList[0].xpNeeded: must be greater than 0 for reachable level 1 (is 0)"}},
           {"negative last",
            R"({"XpPerLevelsList":[{"level":1,"xpNeeded":10},{"level":2,"xpNeeded":-5}]})",
            {file +
             ": XpPerLevelsList[1].xpNeeded: must be greater than 0: it applies to every level from 2 up (is -5)"}},
           {"gap",
            R"({"XpPerLevelsList":[{"level":1,"xpNeeded":10},{"level":3,"xpNeeded":30},{"level":4,"xpNeeded":60}]})",
            {file +
             ": XpPerLevelsList: no entry for reachable level 2 (it would need 0 experience and level up forever)"}},
           {"empty",
            R"({"XpPerLevelsList":[]})",
            {file + ": XpPerLevelsList: the experience table needs at least one entry"}},
           {"missing", R"({})", {file + ": XpPerLevelsList: missing (expected an array)"}},
           {"wrong type",
            R"({"XpPerLevelsList":[{"level":1,"xpNeeded":"ten"}]})",
            {file + ": XpPerLevelsList[0].xpNeeded: expected an integer, found a string",
             file +
                 ": XpPerLevelsList[0].xpNeeded: must be greater than 0: it applies to every level from 1 up (is 0)"}},
       }) {
    SCOPED_TRACE(c.name);
    // Parsing and loading report into this one collector; it is new for each case so that messages
    // don't pile up.
    engine::content::ContentDiagnostics diagnostics;
    auto doc = engine::content::ContentDocument::Parse(c.json, file, diagnostics);
    GameData data;
    data.Load(doc.Root());
    std::vector<std::string> got;
    for (const auto& issue : diagnostics.Issues()) got.push_back(issue.ToString());
    EXPECT_EQ(got, c.errors);
  }
}

// The lookup goes by the kind stored in the object, not by position in the list, and returns the
// very pointer that was passed in.
TEST(DataManager, LooksUpWeaponsAndLevelsByKind) {
  gametest::Services services;
  game::Weapon gun, shotgun, secondShotgun;
  gun.weaponData.weapon = game::eWeapon::Gun;
  shotgun.weaponData.weapon = game::eWeapon::Shotgun;
  secondShotgun.weaponData.weapon = game::eWeapon::Shotgun;
  game::LevelData level2;
  level2.levelType = game::eLevel::Level2;
  // The list starts with a null entry, which the lookup must step over, and holds two shotguns, of
  // which the first wins.
  DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          {nullptr, &shotgun, &gun, &secondShotgun}, {&level2}, nullptr);
  EXPECT_EQ(DataManager::GetWeapon(game::eWeapon::Shotgun), &shotgun);
  EXPECT_EQ(DataManager::GetWeapon(game::eWeapon::Gun), &gun);
  EXPECT_EQ(DataManager::GetLevel(game::eLevel::Level2), &level2);
  EXPECT_EQ(DataManager::GetLevel(game::eLevel::Level1), nullptr);
  // A second Initialize replaces the lists instead of adding to them. It also leaves DataManager
  // without pointers to the weapons on this test's stack.
  DataManager::Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}, nullptr);
  EXPECT_EQ(DataManager::GetWeapon(game::eWeapon::Gun), nullptr);
}
