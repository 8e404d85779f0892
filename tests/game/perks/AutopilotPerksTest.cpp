#include <gtest/gtest.h>

#include "game/economy/ResourcesManager.h"
#include "game/rooms/EnemySpawner.h"
#include "game/rooms/WaveData.h"
#include "tests/game/perks/PerkGame.h"

namespace {

long long Tally(perktest::PerkGame& game, const char* key) { return game.app.Report()["tally"][key].get<long long>(); }

}  // namespace

// The autopilot plays the whole loop as a finger would: it taps a card of each level-up's choice
// and takes (or refuses) each checkpoint's deal, so headless runs go on past them.
TEST(AutopilotPerks, ItTakesALevelUpsPerkAndACheckpointsDealWithThePointer) {
  perktest::PerkGame game(/*play=*/false, /*autopilot=*/true, /*seed=*/1);
  ASSERT_TRUE(game.StepUntil([&] { return game.State() == game::GameStates::Playing; }, 5.0));
  game::ResourcesManager::AddResources(game::ResourceType::XP, 10.0f);
  ASSERT_TRUE(game.Selection().IsOpen());
  ASSERT_TRUE(game.StepUntil([&] { return Tally(game, "perksChosen") == 1; }, 5.0));
  EXPECT_EQ(game.app.Report()["autopilot"]["clicks"]["perk"], 1);
  ASSERT_TRUE(game.StepUntil([&] { return game.State() == game::GameStates::Playing; }, 1.0));

  game::WaveData wave;
  wave.hasCheckPoint = true;
  game::EnemySpawner::OnWaveEnded.Raise(wave);
  ASSERT_TRUE(game.StepUntil([&] { return Tally(game, "stationsLeft") == 1; }, 90.0))
      << "the train did not leave its perk station";
  EXPECT_EQ(Tally(game, "checkpointDeals"), 1);
  EXPECT_GE(game.app.Report()["autopilot"]["clicks"]["deal"].get<int>(), 1);
}
