// The head-up display of the game scene built from the shipped content, played through the
// pointer the way a player would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/economy/FlyingUiCoin.h"
#include "game/economy/ResourcesManager.h"
#include "game/enemies/EnemyAIController.h"
#include "game/level/Level.h"
#include "game/level/LevelScroller.h"
#include "game/level/LevelSystem.h"
#include "game/level/LevelUIProgress.h"
#include "game/player/WeaponsManager.h"
#include "game/rooms/EnemySpawner.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameSceneBuilder.h"
#include "game/services/PoolManager.h"
#include "game/services/RunTally.h"
#include "game/train/TrainController.h"
#include "game/train/TrainStates.h"
#include "game/traps/TrapController.h"
#include "tests/game/GameTestSupport.h"

using engine::GameObject;
using game::GameStates;

namespace {

// Members are destroyed in reverse order, so the scene goes before the content it was built from
// and before the tally and the services. Keep that order when adding members. The helpers look
// objects up by name afresh at each call, so no pointer from an earlier frame is kept here.
class HudInPlayTest : public ::testing::Test {
 protected:
  gametest::Services services;
  game::RunTally tally;
  // Takes the tally above by reference, so it has to be declared after it. The kill test reads its
  // counts back from `tally`.
  game::ScopedRunTally scopedTally{tally};
  game::GameContent content;
  engine::Scene scene;
  engine::Input* input = nullptr;

  // The content has to be loaded first because the scene builder reads it inside Load. A failed
  // load ends SetUp there, and gtest then skips the test body. The closing Step runs one frame, so
  // a test starts with a scene that has already been updated once.
  void SetUp() override {
    engine::content::ContentDiagnostics d;
    ASSERT_TRUE(content.Load(game::DefaultContentDir(), d)) << d.Report();
    input = &engine::Input::Of(scene);
    scene.Load([this](engine::Scene& s) { game::BuildGameScene(s, content); });
    scene.Step();
  }

  // Takes the first match that is not on its way out, active or not, so hidden panels can be found
  // too. When nothing matches, the failure is recorded and the scene's first object stands in,
  // because a reference has to refer to something.
  GameObject& Named(const std::string& name) {
    for (GameObject* o : scene.Objects()) {
      if (o->Name() == name && !o->IsDestroyRequested()) return *o;
    }
    ADD_FAILURE() << "no object named " << name;
    return *scene.Objects().front();
  }
  // Unlike Named, this leaves out inactive objects. It hands back Refs rather than raw pointers so
  // that a test can hold them across frames and ask Alive later which ones are left.
  std::vector<engine::Ref<GameObject>> AllNamed(const std::string& name) {
    std::vector<engine::Ref<GameObject>> out;
    for (GameObject* o : scene.Objects()) {
      if (o->Name() == name && !o->IsDestroyRequested() && o->ActiveInHierarchy()) out.emplace_back(o);
    }
    return out;
  }
  // A Ref whose Get() gives null counts 0 and any other counts 1: of three Refs with one object
  // gone, the result is 2.
  static int Alive(const std::vector<engine::Ref<GameObject>>& objects) {
    int n = 0;
    for (const auto& o : objects) n += o.Get() != nullptr;
    return n;
  }
  template <class T>
  T& Part(const std::string& name) {
    T* part = Named(name).GetComponent<T>();
    EXPECT_NE(part, nullptr) << name;
    return *part;
  }
  float Alpha(const std::string& name) { return Part<engine::CanvasGroup>(name).Alpha(); }
  // Press and release each get a frame of their own; without the Step between them the scene would
  // see only the final, released state. The point is worked out once, before the press, so both
  // land on the same spot even if the element changes size while held.
  void Tap(const std::string& name) {
    const glm::vec2 point = Part<engine::RectTransform>(name).ScreenRect().Center();
    input->SetPointer(point, true, true);
    scene.Step();
    input->SetPointer(point, false, false);
    scene.Step();
  }
  // Starts a run through the real button rather than by setting the state, then lets half a second
  // of game time pass before the caller looks at anything.
  void Play() {
    Tap("PlayButton");
    ASSERT_EQ(game::GameManager::Instance()->GameState(), GameStates::Playing);
    scene.RunFor(0.5);
  }
  game::EnemySpawner& Spawner() { return *scene.FindObjectOfType<game::EnemySpawner>(); }
  // Runs until the current wave has an enemy out; false when none comes within `seconds`.
  bool UntilAnEnemyIsOut(double seconds) {
    // Looks before each tenth of a second of game time, so it returns at once when an enemy is
    // already out. With 30.0 it polls about 300 times.
    for (double t = 0.0; t < seconds; t += 0.1) {
      if (Spawner().ActiveEnemyCount() > 0) return true;
      scene.RunFor(0.1);
    }
    return false;
  }
  // Coins in flight are taken out of the pool, so this number drops while they travel and is back
  // at its old value once they have been returned.
  int FreeCoins() {
    return static_cast<int>(game::PoolManager::Instance()->AllPools[game::ePoolItem::FlyingReward].FreeCount());
  }
};

TEST_F(HudInPlayTest, ThePanelsShowInTheStatesTheyServe) {
  // On the home screen the head-up display is out of sight.
  EXPECT_FLOAT_EQ(Alpha("PlayingHud"), 0.0f);
  // The counters have their own canvas group, apart from the playing panel, which is why each
  // state below is checked with two alphas.
  EXPECT_FLOAT_EQ(Alpha("ResourcesHud"), 0.0f);
  Play();
  EXPECT_FLOAT_EQ(Alpha("PlayingHud"), 1.0f);
  EXPECT_FLOAT_EQ(Alpha("ResourcesHud"), 1.0f);

  struct Case {
    GameStates state;
    // Expected alphas: 1 is fully shown, 0 fully hidden.
    float playing, resources;
  };
  // At a checkpoint deal the counters stay (coins may fly to them); pausing hides everything.
  for (const Case& c : std::vector<Case>{{GameStates::CheckPoint, 0.0f, 1.0f},
                                         {GameStates::Paused, 0.0f, 0.0f},
                                         {GameStates::Playing, 1.0f, 1.0f},
                                         {GameStates::GameOver, 0.0f, 0.0f}}) {
    SCOPED_TRACE(game::EnumName(c.state));
    // The state is set directly, so no menu has to be worked through. One frame is all the panels
    // get, so they must reach their final alpha without a longer fade.
    game::GameManager::Instance()->SetGameState(c.state);
    scene.Step();
    EXPECT_FLOAT_EQ(Alpha("PlayingHud"), c.playing);
    EXPECT_FLOAT_EQ(Alpha("ResourcesHud"), c.resources);
  }
}

TEST_F(HudInPlayTest, TheTrainsBarTheLevelAndTheWaveAreOnScreen) {
  Play();
  const game::TrainStates& train = *scene.FindObjectOfType<game::TrainStates>();
  // The train keeps the head-up display's bar up to date.
  EXPECT_EQ(train.healthSlider.Get(), &Part<engine::Slider>("TrainBar"));
  // The cast drops the fraction, as std::to_string on a float would print six decimals: a maximum
  // of 250 gives "250", and the text is then "250/250" because nothing has hit the train yet.
  const std::string full = std::to_string(static_cast<int>(train.maxHealth));
  EXPECT_EQ(Part<engine::Text>("TrainText").GetText(), full + "/" + full);
  EXPECT_FLOAT_EQ(Part<engine::Slider>("TrainBar").NormalizedValue(), 1.0f);
  EXPECT_EQ(Part<engine::Text>("LevelText").GetText(), "LVL 1");
  EXPECT_EQ(Part<engine::Text>("CoinAmount").GetText(), "0");
  EXPECT_EQ(Part<engine::Text>("WaveText").GetText(), "Wave \n1/" + std::to_string(Spawner().GetTotalWave()));
  // Gems show only once there are some.
  EXPECT_FLOAT_EQ(Alpha("Gem"), 0.0f);
  // No frame runs between this call and the check after it, so the gem counter has to react to the
  // change itself and not wait for an update.
  game::ResourcesManager::AddResources(game::ResourceType::Gems, 1.0f);
  EXPECT_FLOAT_EQ(Alpha("Gem"), 1.0f);
}

TEST_F(HudInPlayTest, AKillEmptiesTheWaveSliderAndItsCoinsFlyToTheCounterWithoutPayingTwice) {
  Play();
  // Only the test kills: the character's gun and the traps hold their fire.
  for (auto* weapons : scene.FindObjectsOfType<game::WeaponsManager>(true)) weapons->SetEnabled(false);
  for (auto* trap : scene.FindObjectsOfType<game::TrapController>(true)) trap->SetEnabled(false);
  ASSERT_TRUE(UntilAnEnemyIsOut(30.0));
  scene.RunFor(0.2);  // its first frame has set its loot up
  // The wave's size and the loot are read before the blow, while the enemy is surely still there.
  // Neither `enemy` nor `loot` is touched after the frame that follows the kill.
  const int total = Spawner().TotalEnemiesInWave();
  ASSERT_GT(total, 0);
  GameObject* enemy = Spawner().activeEnemies.front().Get();
  ASSERT_NE(enemy, nullptr);
  const auto* loot = enemy->GetComponent<game::EnemyResourcesManager>();
  ASSERT_NE(loot, nullptr);
  float lootCoins = 0.0f;
  // Loot is a list of stocks by type, and coins may stand in more than one entry, so they are
  // added up instead of taking the first.
  for (const auto& stock : loot->_calculatedResources) {
    if (stock.type == game::ResourceType::Coins) lootCoins += stock.amount;
  }
  ASSERT_GT(lootCoins, 0.0f);
  // These three baselines must be taken before the kill, since the checks below are all
  // differences from them. With the guns and traps off, nothing but the test's own blow should
  // move them.
  const float coinsBefore = game::ResourcesManager::AvailableAmount(game::ResourceType::Coins);
  const int killedBefore = Spawner().TotalEnemiesInWaveKilled();
  const int freeBefore = FreeCoins();

  // Far more damage than an enemy is expected to have health, so a single call kills.
  enemy->GetComponent<game::EnemyAIController>()->TakeDamage(1e6f, false);
  scene.Step();
  // Credited at the kill, shown at once...
  EXPECT_FLOAT_EQ(game::ResourcesManager::AvailableAmount(game::ResourceType::Coins), coinsBefore + lootCoins);
  // The slider shows the share of the wave still to be killed. With 5 enemies and none killed
  // before, the first kill gives 1 - 1/5 = 0.8. The tolerance allows for rounding in the division.
  EXPECT_NEAR(Part<engine::Slider>("WaveSlider").Value(),
              1.0f - static_cast<float>(killedBefore + 1) / static_cast<float>(total), 1e-4f);
  EXPECT_EQ(tally.Get("lootDrops"), 1);
  // Collected now, while they are on screen, because the last two checks ask whether these very
  // objects have gone, not whether others of the same name exist.
  const auto labels = AllNamed("LootLabel");
  const auto items = AllNamed("LootItem");
  EXPECT_EQ(labels.size(), 1u);
  EXPECT_GE(items.size(), 1u);
  // ...while its coins are on their way to the counter.
  EXPECT_LT(FreeCoins(), freeBefore);

  // Time enough for the coins to land. The free count is back at its baseline and a landing has
  // been tallied, yet the amount is the same as right after the kill: landing is only for show and
  // pays nothing.
  scene.RunFor(1.5);
  EXPECT_EQ(FreeCoins(), freeBefore);
  EXPECT_GE(tally.Get("rewardsLanded"), 1);
  EXPECT_FLOAT_EQ(game::ResourcesManager::AvailableAmount(game::ResourceType::Coins), coinsBefore + lootCoins);
  scene.RunFor(2.0);
  // The label and the items of that kill are gone again.
  EXPECT_EQ(Alive(labels), 0);
  EXPECT_EQ(Alive(items), 0);
}

TEST_F(HudInPlayTest, TheFailScreenTellsHowFarTheLevelWent) {
  // Added before the run starts, so the fail screen must leave these 40 out of what it calls
  // earned.
  game::ResourcesManager::AddResources(game::ResourceType::Coins, 40.0f);  // from earlier runs
  Play();
  for (auto* weapons : scene.FindObjectsOfType<game::WeaponsManager>(true)) weapons->SetEnabled(false);
  for (auto* trap : scene.FindObjectsOfType<game::TrapController>(true)) trap->SetEnabled(false);
  ASSERT_TRUE(UntilAnEnemyIsOut(30.0));
  scene.RunFor(0.2);
  // Coins gained during the run by other means than a kill, which the fail screen has to count as
  // well.
  game::ResourcesManager::AddResources(game::ResourceType::Coins, 6.0f);
  const float before = game::ResourcesManager::AvailableAmount(game::ResourceType::Coins);
  Spawner().activeEnemies.front()->GetComponent<game::EnemyAIController>()->TakeDamage(1e6f, false);
  scene.Step();
  // Worked through with a loot of 5: 40 + 6 + 5 = 51 coins are held, so 51 - 40 = 11 were earned
  // and the screen must say "+11 coins".
  const int earned = static_cast<int>(game::ResourcesManager::AvailableAmount(game::ResourceType::Coins) - 40.0f);
  // `before` holds the 6 but not the loot, so this makes sure the kill really paid something;
  // otherwise the text check would not cover loot.
  ASSERT_GT(earned, static_cast<int>(before - 40.0f));

  game::GameManager::Instance()->SetGameState(GameStates::GameOver);
  scene.Step();
  EXPECT_EQ(Part<engine::Text>("WaveReached").GetText(), "Wave 1 of " + std::to_string(Spawner().GetTotalWave()));
  EXPECT_EQ(Part<engine::Text>("CoinsEarned").GetText(), "+" + std::to_string(earned) + " coins");
  // One kill, so the singular "enemy" is checked here as well as the count.
  EXPECT_EQ(Part<engine::Text>("EnemiesDefeated").GetText(), "1 enemy defeated");
}

// A second scene, built after the saved values say the second level has been reached.
class CarouselInPlayTest : public HudInPlayTest {
 protected:
  // The saved level has to be in the store before the base SetUp builds the scene. Levels count
  // from 0, so 1 is the second one.
  void SetUp() override {
    engine::Prefs::Store().SetInt(game::GameData::kHighestGameLevelKey, 1);
    HudInPlayTest::SetUp();
  }
};

TEST_F(CarouselInPlayTest, TheLevelChosenOnTheCarouselIsTheLevelPlayed) {
  scene.RunFor(0.3);
  EXPECT_EQ(Part<engine::Text>("Title").GetText(), "Railguard");
  Tap("NextLevel");
  // One tap moves the choice from level 0 to level 1, before the run has started.
  EXPECT_EQ(game::GameData::CurrentGameLevel(), 1);
  scene.RunFor(0.6);
  Play();
  const game::LevelSystem* levels = scene.FindObjectOfType<game::LevelSystem>();
  ASSERT_NE(levels, nullptr);
  // CurrentLevel is not a const method, hence the cast on the const pointer.
  const game::Level* playing = const_cast<game::LevelSystem*>(levels)->CurrentLevel();
  ASSERT_NE(playing, nullptr);
  EXPECT_EQ(playing->levelName, "Red Canyon");
  const game::TrainController* train = scene.FindObjectOfType<game::TrainController>();
  // The distance is compared with a starting value because the train has already been travelling
  // during Play. More than 5 units in 10 seconds shows that the chosen level really runs.
  const float start = train->Movement().DistanceTravelled();
  scene.RunFor(10.0);
  EXPECT_GT(train->Movement().DistanceTravelled(), start + 5.0f);
  // An index of 0 still reads as wave 1 on screen, hence the max; an index of 2 reads "2".
  EXPECT_EQ(Part<engine::Text>("WaveText").GetText(), "Wave \n" +
                                                          std::to_string(std::max(1, Spawner().CurrentWaveIndex())) +
                                                          "/" + std::to_string(Spawner().GetTotalWave()));
}

TEST_F(HudInPlayTest, TheWaveStripHasAMarkerPerWaveAndOneMoreUnseen) {
  Play();
  const game::LevelScroller& strip = Part<game::LevelScroller>("WaveStrip");
  const std::vector<game::WaveData>& waves = Spawner().Waves();
  // With 3 waves the strip holds 4 markers: numbers 1 to 3 are visible and the fourth has alpha 0.
  // This is an ASSERT because the loop below relies on the two sizes.
  ASSERT_EQ(strip._uiProgressList.size(), waves.size() + 1);
  for (std::size_t k = 0; k < strip._uiProgressList.size(); ++k) {
    SCOPED_TRACE(k);
    const game::LevelUIProgress* marker = strip._uiProgressList[k].Get();
    ASSERT_NE(marker, nullptr);
    EXPECT_FLOAT_EQ(marker->_CanvasGroup->Alpha(), k < waves.size() ? 1.0f : 0.0f);
    // The extra marker has no wave behind it, so waves[k] would read past the end for it.
    if (k < waves.size()) {
      EXPECT_EQ(marker->_WaveText->GetText(), std::to_string(k + 1));
      EXPECT_EQ(marker->_BossFaceImage->gameObject().ActiveSelf(), waves[k].hasBossEnemy);
    }
  }
  EXPECT_EQ(strip._CurrentLevelProgress.Get(), strip._uiProgressList[0].Get());
}

}  // namespace

// On the road between rooms the counters stay on screen, so the route's title at a fork and the
// travel banner sit below them, coins and gems, on a phone of any height.
TEST_F(HudInPlayTest, TheRoutesTitleAndTheTravelBannerStayClearOfTheCounters) {
  struct Case {
    GameStates state;
    const char* panel;
  };
  // The gem counter is hidden at zero, so one gem is needed for it to be on screen in this check.
  game::ResourcesManager::AddResources(game::ResourceType::Gems, 1.0f);
  // A 16:9 screen and a much taller one, about 19.5:9, since elements placed from different edges
  // move relative to each other as the height changes.
  for (const glm::vec2 screen : {glm::vec2(540.0f, 960.0f), glm::vec2(1080.0f, 2340.0f)}) {
    input->SetScreenSize(screen);
    for (const Case& c : {Case{GameStates::PathSelection, "SelectAPath"}, Case{GameStates::Transitioning, "Banner"}}) {
      SCOPED_TRACE(game::EnumName(c.state) + " at " + std::to_string(static_cast<int>(screen.y)));
      game::GameManager::Instance()->SetGameState(c.state);
      scene.RunFor(0.5);
      // If the counters were hidden in this state, a lack of overlap would prove nothing.
      ASSERT_FLOAT_EQ(Alpha("ResourcesHud"), 1.0f);
      const engine::UIRect panel = Part<engine::RectTransform>(c.panel).ScreenRect();
      // An empty rectangle could pass the overlap check without the panel being laid out at all.
      EXPECT_GT(panel.Width(), 0.0f);
      for (const char* counter : {"Coin", "Gem"}) {
        EXPECT_FALSE(panel.Overlaps(Part<engine::RectTransform>(counter).ScreenRect())) << counter;
      }
    }
  }
}

// The pause menu's sound and haptics switches stand in the home screen's order, haptics first.
TEST_F(HudInPlayTest, ThePauseMenusSwitchesStandInTheHomeScreensOrder) {
  // Compares screen positions, so a smaller x means further to the left, whatever the parents of
  // the two buttons are.
  auto x = [&](const char* name) { return Part<engine::RectTransform>(name).ScreenRect().Center().x; };
  EXPECT_LT(x("HapticsButton"), x("SoundButton"));
  Play();
  // Pauses with the Escape key, held for one frame and let go, so the menu is opened by the game's
  // own input handling.
  input->SetKey(engine::Key::Escape, true);
  scene.Step();
  input->SetKey(engine::Key::Escape, false);
  scene.RunFor(0.5);
  ASSERT_EQ(game::GameManager::Instance()->GameState(), GameStates::Paused);
  EXPECT_LT(x("PauseHapticsButton"), x("PauseSoundButton"));
}
