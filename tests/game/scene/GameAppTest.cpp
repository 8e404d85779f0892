/*
 * Runs the whole application headlessly in temporary folders and checks what it reports, saves and
 * refuses. Most tests follow one path: Init with a data folder, Step until the game scene is
 * reached, then act through the game's managers and compare the Report, the files on disk or the
 * captured log. Managers such as GameManager, ResourcesManager and DataManager are reached through
 * static access and not through the app object, so a test has to boot an app before it uses them.
 * The content tests work on the content folder instead, first as shipped and then on a damaged
 * copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/IOManager.h"
#include "game/economy/PlayerLevelPanel.h"
#include "game/economy/ResourcesManager.h"
#include "game/economy/UIResource.h"
#include "game/perks/TalentType.h"
#include "game/progression/PlayerData.h"
#include "game/scene/GameApp.h"
#include "game/scene/GameTemplates.h"
#include "game/scene/TemplateRegistry.h"
#include "tests/game/GameTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Returns an empty list when the file cannot be opened, so a missing log shows up as a mismatch in
// the comparison.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Keeps the order in which the diagnostics list the issues, which makes that order part of what
// the callers compare.
std::vector<std::string> Issues(const engine::content::ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& i : d.Issues()) out.push_back(i.ToString());
  return out;
}

}  // namespace

TEST(GameApp, BootsThroughTheAnalyticsWaitIntoTheGameSceneInItsInitialState) {
  game::LogCapture log;
  gametest::TempFolder temp;
  game::GameApp app;
  engine::content::ContentDiagnostics d;
  game::GameOptions options;
  options.dataDir = temp.path();
  // The boot scene has to last as many steps as this: the loop below must count 4. Its bound of
  // 100 ends the test if the game scene is never reached.
  options.analyticsInitDelaySteps = 4;
  ASSERT_TRUE(app.Init(options, d)) << d.Report();
  EXPECT_FALSE(app.InGameScene());
  EXPECT_EQ(app.Report()["scene"], "Boot");
  int steps = 0;
  while (!app.InGameScene() && steps < 100) {
    app.Step();
    ++steps;
  }
  EXPECT_EQ(steps, 4);
  nlohmann::json r = app.Report();
  EXPECT_EQ(r["scene"], "Game");
  EXPECT_EQ(r["gameState"], "Idle");
  EXPECT_EQ(r["targetFrameRate"], 60);
  EXPECT_EQ(r["runInBackground"], true);
  EXPECT_EQ(r["level"]["CurrentGameLevel"], 0);
  // The same setting is seen from two sides: a boolean in the report's settings, and the integer 1
  // under its key in the store.
  EXPECT_EQ(r["settings"]["SoundOn"], true);
  EXPECT_EQ(r["savedKeys"]["_SoundOn"], 1);
  EXPECT_EQ(r["pools"]["FlyingReward"]["free"], 30);
  app.Step();  // the game manager's first frame starts analytics
  EXPECT_EQ(Lines(temp.path() / "analytics.jsonl"), (std::vector<std::string>{R"({"event":"start","n":1})"}));
  EXPECT_TRUE(log.Messages().empty());
}

TEST(GameApp, ASecondRunKeepsTheKeptKeysAndDropsTheRunKeys) {
  gametest::TempFolder temp;
  game::GameOptions options;
  // Both apps use this folder, and it is the saved files in it that carry anything from the first
  // run to the second. The blocks make sure that the first app is gone before the second starts.
  options.dataDir = temp.path();
  options.analyticsInitDelaySteps = 2;
  {
    game::GameApp app;
    engine::content::ContentDiagnostics d;
    ASSERT_TRUE(app.Init(options, d)) << d.Report();
    while (!app.InGameScene()) app.Step();
    // This step runs the first frame, which logs the start event; the expected file has it ahead
    // of level_started.
    app.Step();
    // A run: the level is played and won; loot and a perk-raised stat belong to the run.
    game::GameManager* gm = game::GameManager::Instance();
    gm->StartLevel();
    // The fraction is deliberate: coins outlive the run as a whole number, so 41.9 comes back as
    // 41. Gems and XP are given amounts above zero so that their return to 0 can be seen.
    game::ResourcesManager::AddResources(game::ResourceType::Coins, 41.9f);
    game::ResourcesManager::AddResources(game::ResourceType::Gems, 3.0f);
    game::ResourcesManager::AddResources(game::ResourceType::XP, 4.0f);
    game::DataManager::playerData->IncreasePropertyLevel(game::PlayerPropertyType::PlayerHealth);
    // Written straight to the store, past any settings code; the second app must pick it up as
    // SoundOn false.
    engine::Prefs::Store().SetInt("_SoundOn", 0);
    gm->LevelCompleted();
    app.Step();
    nlohmann::json r = app.Report();
    EXPECT_EQ(r["gameState"], "GameComplete");
    EXPECT_EQ(r["level"]["CurrentGameLevel"], 1);
    EXPECT_EQ(r["resources"]["Gems"], 3.0f);
    // The run wrote keys of its own.
    const std::string healthLevel =
        game::DataManager::playerData->GetProperty(game::PlayerPropertyType::PlayerHealth)->KeyPrefix() +
        "_CurrentLevel";
    // These keys must be present now, or their absence from the second run's exact key list would
    // prove nothing.
    for (const std::string& key : {std::string("ResourceAmountGems"), std::string("ResourceAmountXP"),
                                   std::string("resourceUnlockedGems"), healthLevel}) {
      EXPECT_TRUE(r["savedKeys"].contains(key)) << key;
    }
    EXPECT_EQ(r["savedKeys"][healthLevel], 2);
    app.Shutdown();  // a clean exit flushes
  }
  {
    game::GameApp app;
    engine::content::ContentDiagnostics d;
    ASSERT_TRUE(app.Init(options, d)) << d.Report();
    while (!app.InGameScene()) app.Step();
    app.Step();  // its first frame starts analytics again
    nlohmann::json r = app.Report();
    EXPECT_EQ(r["gameState"], "Idle");
    EXPECT_EQ(r["level"]["CurrentGameLevel"], 1);
    EXPECT_EQ(r["level"]["HighestGameLevel"], 1);
    EXPECT_EQ(r["resources"]["Coins"], 41.0f);
    EXPECT_EQ(r["resources"]["Gems"], 0.0f);
    EXPECT_EQ(r["resources"]["XP"], 0.0f);
    EXPECT_EQ(r["settings"]["SoundOn"], false);
    // The complete set of keys is compared, so a run key that survives the restart fails the test,
    // and so does a new kept key that is not added here. The health level, the gems and the XP of
    // the first run have no place in it.
    nlohmann::json expectedKeys = {{"_HapticsOn", 1},
                                   {"_SoundOn", 0},
                                   {"CurrentGameLevel", 1},
                                   {"HighestGameLevel", 1},
                                   {"ResourceAmountCoins", 41.0f}};
    // Every talent's flag is written back, locked ones too.
    for (std::string_view talent : game::EnumTraits<game::TalentType>::names)
      expectedKeys["TalentUnlocked_" + std::string(talent)] = 0;
    EXPECT_EQ(r["savedKeys"], expectedKeys);
  }
  // The second run appends to the same file and n counts on across the restart, so its start event
  // has number 4. The level in level_started counts from 1, while CurrentGameLevel was still 0
  // when the level began.
  const auto lines = Lines(temp.path() / "analytics.jsonl");
  EXPECT_EQ(lines,
            (std::vector<std::string>{R"({"event":"start","n":1})", R"({"event":"level_started","level":1,"n":2})",
                                      R"({"event":"level_completed","n":3})", R"({"event":"start","n":4})"}));
}

TEST(GameApp, ADamagedSaveIsSetAsideAndTheGameStartsAfresh) {
  game::LogCapture log;
  gametest::TempFolder temp;
  { std::ofstream(temp.path() / "prefs.sqlite") << "this is not a database, just some text that fills a page"; }
  game::GameApp app;
  engine::content::ContentDiagnostics d;
  game::GameOptions options;
  options.dataDir = temp.path();
  // Init has to succeed in spite of the unreadable database. The old file stays available under a
  // new name, and the player begins again at level 0.
  ASSERT_TRUE(app.Init(options, d));
  EXPECT_TRUE(fs::exists(temp.path() / "prefs.sqlite.damaged-1"));
  // Exactly one message is expected, and it must name the file that was set aside. ASSERT is
  // needed because the next line indexes the list.
  ASSERT_EQ(log.Messages().size(), 1u);
  EXPECT_NE(log.Messages()[0].find("prefs.sqlite.damaged-1"), std::string::npos);
  while (!app.InGameScene()) app.Step();
  EXPECT_EQ(app.Report()["level"]["CurrentGameLevel"], 0);
}

TEST(GameApp, UnsafeSaveNamesOfTheAssetStoreAreRefusedInTheRunningGame) {
  game::LogCapture log;
  gametest::TempFolder temp;
  game::GameApp app;
  engine::content::ContentDiagnostics d;
  game::GameOptions options;
  // The data folder lies one level down so that "../x", resolved against it, would land at x in
  // the temporary folder, where the test can look for it.
  options.dataDir = temp.path() / "data";
  ASSERT_TRUE(app.Init(options, d));
  while (!app.InGameScene()) app.Step();
  game::IOManager* io = game::IOManager::Instance();
  ASSERT_NE(io, nullptr);
  ASSERT_NE(game::DataManager::gameData, nullptr);
  for (const char* name : {"../x", "/tmp/x"}) {
    EXPECT_FALSE(io->Save(name, *game::DataManager::gameData).ok);
    EXPECT_FALSE(io->Load(name, *game::DataManager::gameData).ok);
    EXPECT_FALSE(io->Delete(name).ok);
  }
  EXPECT_FALSE(fs::exists(temp.path() / "x"));
  // A refusal must come before anything is created: not even the Scriptables folder may exist yet.
  // The valid save at the end creates it, so these checks have to stay ahead of that one.
  EXPECT_FALSE(fs::exists(options.dataDir / "Scriptables"));
  // Two names times three operations, with one logged message for each refusal.
  EXPECT_EQ(log.Messages().size(), 6u);
  EXPECT_TRUE(io->Save("xp_table", *game::DataManager::gameData).ok);
  EXPECT_TRUE(fs::exists(options.dataDir / "Scriptables" / "xp_table"));
}

TEST(ValidateContent, TheShippedContentIsSound) {
  engine::content::ContentDiagnostics d;
  // The next test relies on this: its exact issue list holds only if the shipped files add no
  // issues of their own.
  EXPECT_TRUE(game::ValidateContent(game::DefaultContentDir(), d)) << d.Report();
}

TEST(ValidateContent, EveryProblemIsReportedWithItsFileAndField) {
  gametest::TempFolder temp;
  // The edits below are made in a copy, so the shipped content stays as it is.
  fs::copy(game::DefaultContentDir(), temp.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // Replaces the first match of from in a copied file; the text has to match the shipped file
  // exactly, spaces included. The ASSERT leaves just this lambda, so after a failed match the test
  // is marked as failed but goes on with the next edit. The file is read completely before it is
  // reopened and truncated.
  auto edit = [&](const char* file, const std::string& from, const std::string& to) {
    const fs::path p = temp.path() / file;
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(p, std::ios::trunc) << text;
  };
  // The first match is the second entry of the table, hence XpPerLevelsList[1] and level 2 in the
  // expected message.
  edit("game_data.json", R"("xpNeeded": 20)", R"("xpNeeded": 0)");
  edit("weapons.json", R"("speed": 25)", R"("speed": "fast")");
  edit("pools.json", R"("Template": "ChestReward")", R"("Template": "Chest")");
  // A train stat that reuses the character's first id would share its saved level.
  const nlohmann::json player = nlohmann::json::parse(std::ifstream(temp.path() / "player_data.json"));
  const nlohmann::json train = nlohmann::json::parse(std::ifstream(temp.path() / "train_data.json"));
  // Both ids are read from the parsed files, so the test keeps working when the shipped ids
  // change. The expected message names the train's entry as the offender and the character's entry
  // as the one that had the id first.
  edit("train_data.json", train["properties"][2]["property"]["uniqueID"].get<std::string>(),
       player["properties"][0]["property"]["uniqueID"].get<std::string>());
  fs::remove(temp.path() / "sounds.json");

  engine::content::ContentDiagnostics d;
  EXPECT_FALSE(game::ValidateContent(temp.path(), d));
  // Validation does not stop at the first problem: five faults in five files give five issues.
  // They are listed in the order of the checks and not of the edits, which is why the missing
  // sounds.json comes before the pools entry although it was removed last.
  EXPECT_EQ(
      Issues(d),
      (std::vector<std::string>{
          "content/game_data.json: XpPerLevelsList[1].xpNeeded: must be greater than 0 for reachable level 2 (is 0)",
          "content/weapons.json: Weapons[1].weaponData.speed: expected a number, found a string",
          "content/sounds.json: cannot open the file",
          "content/pools.json: PoolItems[5].Template: no object template named \"Chest\"",
          "content/train_data.json: properties[2].property.uniqueID: uniqueID \"" +
              player["properties"][0]["property"]["uniqueID"].get<std::string>() +
              "\" is already used by content/player_data.json: properties[0].property.uniqueID",
      }));

  // The application refuses to start on broken content and says why.
  game::GameApp app;
  engine::content::ContentDiagnostics appDiagnostics;
  game::GameOptions options;
  options.contentDir = temp.path();
  options.dataDir = temp.path() / "data";
  EXPECT_FALSE(app.Init(options, appDiagnostics));
  // Init finds the same number of issues as ValidateContent did, so starting the game is no more
  // lenient than the separate check. Its diagnostics object is a new one, or the counts would add
  // up.
  EXPECT_EQ(appDiagnostics.Count(), d.Count());
  EXPECT_FALSE(app.InGameScene());
}

TEST(GameTemplates, TheResourceCountersAndTheProfilePanelWorkInTheRunningGame) {
  gametest::TempFolder temp;
  game::GameApp app;
  engine::content::ContentDiagnostics d;
  game::GameOptions options;
  options.dataDir = temp.path();
  ASSERT_TRUE(app.Init(options, d));
  while (!app.InGameScene()) app.Step();
  game::TemplateRegistry templates;
  game::RegisterGameTemplates(templates);
  engine::Scene& scene = app.scene();
  engine::GameObject& coins = scene.Instantiate(*templates.FindTemplate("CoinsCounter"));
  engine::GameObject& gems = scene.Instantiate(*templates.FindTemplate("GemsCounter"));
  engine::GameObject& profile = scene.Instantiate(*templates.FindTemplate("PlayerProfile"));
  app.Step();
  auto* coinsCounter = coins.GetComponent<game::UIResource>();
  ASSERT_NE(coinsCounter, nullptr);
  EXPECT_EQ(coinsCounter->resourceIcon->Sprite(), "Coin");
  EXPECT_EQ(gems.GetComponent<game::UIResource>()->resourceIcon->Sprite(), "Gem");
  game::ResourcesManager::AddResources(game::ResourceType::Coins, 1500.0f);
  // No step lies between adding the coins and reading the text, so the counter has to follow the
  // change at once. Amounts in the thousands are shortened with two decimals: 1500 becomes 1.50K.
  EXPECT_EQ(coinsCounter->resourceText->GetText(), "1.50K");
  // The first level of the shipped table needs 10.
  game::ResourcesManager::AddResources(game::ResourceType::XP, 12.0f);
  // With 12 XP the first threshold of 10 is passed. The panel shows levels counted from 1, so it
  // reads LVL 2 while the report below gives CurrentLevel as 1.
  EXPECT_EQ(profile.GetComponent<game::PlayerLevelPanel>()->levelText->GetText(), "LVL 2");
  EXPECT_EQ(app.Report()["level"]["CurrentLevel"], 1);
  // The add button does nothing when pressed.
  coinsCounter->ButtonAdd->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(game::ResourcesManager::AvailableAmount(game::ResourceType::Coins), 1500.0f);
}
