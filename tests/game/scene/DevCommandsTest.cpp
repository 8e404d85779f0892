/*
 * Drives developer commands against a running game and checks their effect on the game's own
 * objects. The fixture boots a GameApp in a temporary folder and lets the autopilot play up to a
 * wave with living enemies, since several commands need a player, a spawner and a fight to act on.
 * Successful commands go through the app's queue and take effect in a step, while refused ones are
 * given straight to DevCommands, whose Apply returns the error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/economy/ResourcesManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/player/PlayerStates.h"
#include "game/rooms/EnemySpawner.h"
#include "game/scene/DevCommands.h"
#include "game/scene/GameApp.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenManager.h"
#include "tests/game/GameTestSupport.h"

namespace {

using game::GameStates;

// The real game, played by the autopilot until its first wave is under way.
class DevCommandsTest : public ::testing::Test {
 protected:
  // Steps the app until a wave is under way, with a limit of 3600 steps so that a stalled boot or
  // autopilot fails the test instead of hanging it. A failed ASSERT here keeps the test body from
  // running, which is why the bodies can use the spawner they look up without a null check.
  void SetUp() override {
    options.dataDir = temp.path();
    options.autopilot = true;
    options.analyticsInitDelaySteps = 2;
    ASSERT_TRUE(app.Init(options, d)) << d.Report();
    for (int i = 0; i < 60 * 60 && !WaveUnderWay(); ++i) app.Step();
    ASSERT_TRUE(WaveUnderWay());
  }
  bool WaveUnderWay() {
    // Until the game scene is reached there is no spawner to look for, so the loop in SetUp may
    // ask from the very first step.
    if (!app.InGameScene()) return false;
    auto* spawner = app.scene().FindObjectOfType<game::EnemySpawner>();
    return spawner && spawner->CurrentWaveIndex() >= 1 && spawner->ActiveEnemyCount() > 0;
  }
  // Gives the command and steps once, as the overlay does.
  void Command(const std::string& command) {
    app.QueueCommand(command);
    app.Step();
  }
  // Counts the enemies found in the scene, whether or not they belong to a wave; ActiveEnemyCount
  // of the spawner covers the wave's own.
  int Enemies() { return static_cast<int>(app.scene().FindObjectsOfType<game::EnemyAIController>().size()); }

  // Members are destroyed in reverse order, so app, declared last, goes first while the folder,
  // the diagnostics and the log capture still exist. Keep it last.
  game::LogCapture log;
  gametest::TempFolder temp;
  game::GameOptions options;
  engine::content::ContentDiagnostics d;
  game::GameApp app;
};

TEST_F(DevCommandsTest, EachCommandActsThroughTheGamesOwnOperations) {
  game::EnemySpawner& spawner = *app.scene().FindObjectOfType<game::EnemySpawner>();

  // The autopilot has already been playing, so the balance is compared with its value just before
  // the command and not with a fixed number.
  const float coins = game::ResourcesManager::AvailableAmount(game::ResourceType::Coins);
  Command("give Coins 100");
  EXPECT_FLOAT_EQ(game::ResourcesManager::AvailableAmount(game::ResourceType::Coins), coins + 100.0f);

  // An extra enemy joins the fight but no wave's count.
  const int enemies = Enemies();
  const int inWave = spawner.ActiveEnemyCount();
  Command("spawn Zombie_Brute Elite");
  EXPECT_EQ(Enemies(), enemies + 1);
  EXPECT_EQ(spawner.ActiveEnemyCount(), inWave);

  const int wave = spawner.CurrentWaveIndex();
  Command("wave next");
  EXPECT_EQ(spawner.CurrentWaveIndex(), wave + 1);

  game::PlayerStates& player = *app.scene().FindObjectOfType<game::PlayerStates>();
  Command("invulnerable on");
  player.TakeDamage(player.maxHealth * 0.5f);
  app.Step();
  EXPECT_FLOAT_EQ(player.currentHealth, player.maxHealth);
  Command("invulnerable off");
  // One point is enough, because the check above has just found the health at its maximum; any
  // drop must come from this hit.
  player.TakeDamage(1.0f);
  app.Step();
  EXPECT_LT(player.currentHealth, player.maxHealth);

  Command("perk");
  const game::ScreenBase* offer = game::ScreenManager::Instance()->GetScreen(game::eScreen::PerkSelectionScreen);
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->IsOpen());
}

TEST_F(DevCommandsTest, CommandsItCannotCarryOutAreRefusedWithTheReason) {
  struct Case {
    const char* command;
    const char* error;
  };
  // An unknown first word is quoted back, while a known command with bad arguments answers with
  // its usage line. That covers a wrong name (Stars), a negative amount and a factor outside 0 to
  // 10. The texts are compared in full, so a change of wording in DevCommands must be made here
  // too.
  for (const Case& c :
       {Case{"", "an empty command"}, Case{"fly", "unknown command \"fly\""},
        Case{"give Stars 5", "expected \"give <Coins|Gems|XP> <amount>\""},
        Case{"give Coins -5", "expected \"give <Coins|Gems|XP> <amount>\""},
        Case{"timescale 99", "expected \"timescale <factor from 0 to 10>\""},
        Case{"spawn Dragon", "expected \"spawn <variant> [Normal|Elite|Boss]\""},
        Case{"wave after", "expected \"wave next\""}, Case{"invulnerable maybe", "expected \"invulnerable on|off\""}}) {
    game::DevCommands commands;
    std::string error;
    EXPECT_FALSE(commands.Apply(app.scene(), c.command, &error)) << c.command;
    EXPECT_EQ(error, c.error) << c.command;
  }
}

}  // namespace
