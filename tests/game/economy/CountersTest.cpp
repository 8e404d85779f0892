/*
 * Follows resource amounts from the stored value to what the player sees: counter text, icons, add
 * buttons, the bounce, and the level panel with its experience bar. A change made through
 * ResourcesManager updates the store and the listening components within the same call, so many
 * checks need no frame in between; animations and first-time setup do need one. The fixture loads
 * a registry, the manager and a screen recorder, and each test adds its own widgets. Gaining
 * enough experience raises the stored level, resets the experience and asks the screen manager for
 * a perk choice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "game/core/GameData.h"
#include "game/core/IScreenManager.h"
#include "game/economy/PlayerLevelPanel.h"
#include "game/economy/ResourcesManager.h"
#include "game/economy/UIResource.h"
#include "tests/game/GameTestSupport.h"

using engine::GameObject;
using engine::Scene;
using game::ResourcesManager;
using game::ResourceType;

namespace {

// Stands in the scene as a component, so the code under test can find it through the interface. It
// opens nothing and only notes each request, adding a suffix when the other screens were to be
// closed.
class RecordingScreens : public engine::Component, public game::IScreenManager {
 public:
  std::vector<std::string> shown;
  void ShowScreen(game::eScreen screen, bool closeOthers) override {
    shown.push_back(game::EnumName(screen) + (closeOthers ? " closing others" : ""));
  }
  void HideScreen(game::eScreen, bool) override {}
};

class CountersTest : public ::testing::Test {
 protected:
  gametest::Services services;
  gametest::Assets assets;
  Scene scene;
  RecordingScreens* screens = nullptr;

  void SetUp() override {
    // The list is indexed by position here: entry 0 supplies the coin counter and entry 1 the gem
    // counter.
    assets.resources.Ressources[0].icon = "icon_coin";
    assets.resources.Ressources[1].icon = "icon_gem";
    assets.resources.Ressources[1].customAddBtn = true;
    assets.resources.Ressources[1].AddBtn = "gem_plus";
    // Builds everything in one load, so that the registry, manager and screen recorder all exist
    // before any of them wakes.
    scene.Load([this](Scene& s) {
      assets.AddRegistry(s);
      s.CreateObject("ResourcesManager").AddComponent<ResourcesManager>();
      screens = &s.CreateObject("ScreenManager").AddComponent<RecordingScreens>();
    });
  }

  struct Counter {
    game::UIResource* counter;
    engine::Text* text;
    engine::Image* icon;
    GameObject* add;
  };
  Counter MakeCounter(ResourceType type, bool hideIfNull = false) {
    GameObject& root = scene.CreateObject(game::EnumName(type) + "Counter");
    engine::Text& text = scene.CreateObject("Amount", &root.transform()).AddComponent<engine::Text>();
    engine::Image& icon = scene.CreateObject("Icon", &root.transform()).AddComponent<engine::Image>();
    GameObject& add = scene.CreateObject("Add", &root.transform());
    add.AddComponent<engine::Image>();
    // Starts switched off, so a visible button later proves that the counter turned it on.
    add.SetActive(false);
    // Added outside a load, the component wakes before the fields below are assigned. The tests
    // therefore run one frame before they look at what it shows.
    auto& c = root.AddComponent<game::UIResource>();
    c.resourceType = type;
    c.resourceText = &text;
    c.resourceIcon = &icon;
    c.ButtonAdd = &add;
    c.hideIfNull = hideIfNull;
    return {&c, &text, &icon, &add};
  }
};

}  // namespace

TEST_F(CountersTest, ShowsTheAmountInShortFormFromItsFirstFrame) {
  Counter coins = MakeCounter(ResourceType::Coins);
  // Written straight to the store, bypassing the manager, so no change is announced and the first
  // frame has to read the amount itself.
  services.store.SetFloat("ResourceAmountCoins", 1234.5f);
  scene.Step();
  EXPECT_EQ(coins.text->GetText(), "1.23K");
  EXPECT_EQ(coins.icon->Sprite(), "icon_coin");
  EXPECT_TRUE(coins.add->ActiveSelf());
  struct Case {
    float amount;
    const char* text;
  };
  for (const Case& c : {Case{999.6f, "1000"}, Case{2500000.0f, "2.50M"}, Case{0.0f, "0"}, Case{42.0f, "42"}}) {
    // The text is checked without running a frame, so the update has to happen inside this call.
    ResourcesManager::SetAmount(ResourceType::Coins, c.amount);
    EXPECT_EQ(coins.text->GetText(), c.text) << c.amount;
  }
}

TEST_F(CountersTest, AGemCounterThatHidesAtZeroAppearsWithTheFirstGem) {
  Counter gems = MakeCounter(ResourceType::Gems, true);
  scene.Step();
  // The helper adds neither component, so both must come from the counter itself.
  auto* group = gems.counter->gameObject().GetComponent<engine::CanvasGroup>();
  auto* layout = gems.counter->gameObject().GetComponent<engine::LayoutElement>();
  ASSERT_NE(group, nullptr);
  ASSERT_NE(layout, nullptr);
  // Hiding works through zero alpha and by leaving the layout, while the object stays active and
  // can still react when the first gem arrives.
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_TRUE(layout->IgnoreLayout());
  // Gems have a custom add button in the fixture, so the button's image must take that sprite.
  EXPECT_EQ(gems.add->GetComponent<engine::Image>()->Sprite(), "gem_plus");
  ResourcesManager::AddResources(ResourceType::Gems, 1.0f);
  EXPECT_EQ(group->Alpha(), 1.0f);
  EXPECT_FALSE(layout->IgnoreLayout());
  EXPECT_EQ(gems.text->GetText(), "1");
}

TEST_F(CountersTest, BouncesOnlyAfterItsFirstShowingAndAlwaysSettlesAtRest) {
  Counter coins = MakeCounter(ResourceType::Coins);
  scene.Step();
  EXPECT_EQ(coins.text->transform().LocalScale(), glm::vec3(1.0f));  // the first showing does not bounce
  ResourcesManager::AddResources(ResourceType::Coins, 5.0f);
  // The scale jumps to its peak inside the call and shrinks back over the following frames.
  EXPECT_EQ(coins.text->transform().LocalScale(), glm::vec3(1.4f));
  scene.Step();
  EXPECT_LT(coins.text->transform().LocalScale().x, 1.4f);
  // Coins arriving in quick succession restart the bounce from the rest scale.
  for (int i = 0; i < 5; ++i) {
    // Each gain interrupts a bounce still in progress. If a restart took the current scale as its
    // rest value, the text would stay enlarged for good.
    ResourcesManager::AddResources(ResourceType::Coins, 1.0f);
    scene.Step();
  }
  scene.Run(10);
  EXPECT_EQ(coins.text->transform().LocalScale(), glm::vec3(1.0f));
  // Another resource refreshes the add button but not this text.
  coins.counter->forceHideAddButton = true;
  ResourcesManager::AddResources(ResourceType::Gems, 1.0f);
  EXPECT_FALSE(coins.add->ActiveSelf());
  // The five coins from the first gain plus five single ones; the gem does not count.
  EXPECT_EQ(coins.text->GetText(), "10");
  coins.counter->hasBounce = false;
  ResourcesManager::AddResources(ResourceType::Coins, 1.0f);
  EXPECT_EQ(coins.text->transform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(CountersTest, ASwitchedOffCounterStopsFollowing) {
  Counter coins = MakeCounter(ResourceType::Coins);
  scene.Step();
  coins.counter->SetEnabled(false);
  ResourcesManager::AddResources(ResourceType::Coins, 7.0f);
  // The store already holds 7, but a disabled counter does not hear about it and keeps its old
  // text.
  EXPECT_EQ(coins.text->GetText(), "0");
  coins.counter->SetEnabled(true);
  ResourcesManager::AddResources(ResourceType::Coins, 1.0f);
  // Shows 7 + 1, because the text is taken from the stored total and not added up from the changes
  // heard.
  EXPECT_EQ(coins.text->GetText(), "8");
}

TEST_F(CountersTest, ExperienceBeyondTheThresholdIsLostAtALevelUp) {
  auto& panel = scene.CreateObject("Profile").AddComponent<game::PlayerLevelPanel>();
  engine::Text& level = scene.CreateObject("Level").AddComponent<engine::Text>();
  engine::Text& xp = scene.CreateObject("Xp").AddComponent<engine::Text>();
  engine::Image& bar = scene.CreateObject("Bar").AddComponent<engine::Image>();
  panel.levelText = &level;
  panel.xpText = &xp;
  panel.xpBar = &bar;
  int levelChanges = 0;
  auto sub = game::PlayerLevelPanel::OnLevelChange.Subscribe([&] { ++levelChanges; });
  scene.Step();
  // The label is one above the stored level, which is still 0 here.
  EXPECT_EQ(level.GetText(), "LVL 1");
  EXPECT_EQ(xp.GetText(), "0/10");
  EXPECT_EQ(bar.FillAmount(), 0.0f);
  // 25 against a threshold of 10 gives one level, and the remaining 15 is discarded. Carrying it
  // over would show 15/30 below instead of 0/30.
  ResourcesManager::AddResources(ResourceType::XP, 25.0f);
  EXPECT_EQ(game::GameData::CurrentLevel(), 1);
  EXPECT_EQ(ResourcesManager::AvailableAmount(ResourceType::XP), 0.0f);
  EXPECT_EQ(level.GetText(), "LVL 2");
  EXPECT_EQ(xp.GetText(), "0/30");
  EXPECT_EQ(levelChanges, 1);
  // The entry has no suffix, so the perk screen was requested without closing the others.
  EXPECT_EQ(screens->shown, (std::vector<std::string>{"PerkSelectionScreen"}));
  EXPECT_EQ(game::GameData::HighScoreLevel(), 1);
  // Below the threshold: the bar moves toward the share over 0.2 s.
  ResourcesManager::AddResources(ResourceType::XP, 7.5f);
  EXPECT_EQ(xp.GetText(), "7.5/30");
  scene.RunFor(0.25);
  // 7.5 of 30 is a share of 0.25, and the 0.25 s just run outlasts the 0.2 s movement of the bar.
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.25f);
  EXPECT_EQ(screens->shown.size(), 1u);
  panel.ResetLevel();
  EXPECT_EQ(game::GameData::CurrentLevel(), 0);
  EXPECT_EQ(ResourcesManager::AvailableAmount(ResourceType::XP), 0.0f);
}

TEST_F(CountersTest, GapsInTheTableGiveSeveralLevelsAndABrokenTableCannotLoopForever) {
  auto& panel = scene.CreateObject("Profile").AddComponent<game::PlayerLevelPanel>();
  scene.Step();
  // 15 passes the first threshold of 10 and gives level 1. Level 2 then needs 0 and is reached
  // with nothing left, and level 3 needs 50, which stops the climb.
  assets.gameData.XpPerLevelsList = {{1, 10}, {2, 0}, {3, 50}};
  ResourcesManager::AddResources(ResourceType::XP, 15.0f);
  EXPECT_EQ(game::GameData::CurrentLevel(), 2);
  EXPECT_EQ(screens->shown.size(), 2u);  // one perk choice per level gained
  EXPECT_EQ(panel.xpNeeded, 50.0f);

  // The threshold was 50 a moment ago, yet a single point now gains levels, so the panel consults
  // the changed table again instead of trusting its earlier value.
  assets.gameData.XpPerLevelsList = {{1, 0}};  // every level needs nothing
  // Drops the two requests from the first half, so the final count covers this gain alone.
  screens->shown.clear();
  ResourcesManager::AddResources(ResourceType::XP, 1.0f);
  EXPECT_EQ(screens->shown.size(), 2u);  // bounded by the table, not endless
}
