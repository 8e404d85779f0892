/*
 * Follows loot from an enemy's death or a sent reward to the balance in ResourcesManager, in a
 * scene advanced by simulated time. There are two ways to be paid: EnemyResourcesManager::Death
 * credits at once and sends coins worth 0 to the counter for show, while Reward::SendReward
 * credits each coin's value when it lands. The fixture builds the scene, pool and HUD layer both
 * ways share, and records each landing. Many checks bracket a moment between two RunFor calls, so
 * changing a flight or fade time can move them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/EnemyResourcesManager.h"
#include "game/economy/FlyingUiCoin.h"
#include "game/economy/LootLook.h"
#include "game/economy/LootTemplates.h"
#include "game/economy/ResourceItemAnimation.h"
#include "game/economy/ResourcesManager.h"
#include "game/economy/Reward.h"
#include "game/player/PlayerStates.h"
#include "game/scene/TemplateRegistry.h"
#include "game/services/PoolManager.h"
#include "game/ui/HudManager.h"
#include "tests/game/GameTestSupport.h"

using engine::GameObject;
using game::EnemyResourcesManager;
using game::ResourcesManager;
using game::ResourceType;

namespace {

// A scene with the resources, the pool of flying coins, the HUD manager's reward layer and its
// coin counter, and enemies' loot built from the loot templates.
class LootTest : public ::testing::Test {
 protected:
  gametest::Services services;
  gametest::Assets assets;
  game::LootLook look;
  game::TemplateRegistry templates;
  engine::Scene scene;
  game::HudManager* hud = nullptr;
  engine::RectTransform* counter = nullptr;
  std::vector<std::pair<ResourceType, int>> landed;
  // Declared after landed, so it is destroyed before the vector that its callback fills.
  engine::Subscription landing;

  void SetUp() override {
    // Index 0 is the entry for coins and index 2 the one for experience; the tests recognise the
    // panel and label images by these names.
    assets.resources.Ressources[0].icon = "Coin";
    assets.resources.Ressources[2].icon = "Xp";
    // Has to come before the scene is loaded, because the builder below looks up the FlyingReward
    // template for the pool.
    game::LootTemplates::Register(templates, look);
    landing = game::FlyingUiCoin::OnRewardMoveComplete.Subscribe(
        [this](ResourceType type, int value) { landed.emplace_back(type, value); });
    scene.Load([this](engine::Scene& s) {
      assets.AddRegistry(s);
      s.CreateObject("ResourcesManager").AddComponent<ResourcesManager>();
      auto& pools = s.CreateObject("PoolManager").AddComponent<game::PoolManager>();
      // Four coins are made in advance. Tests count on this number: three in flight leave one
      // free, and ten force the pool to grow.
      pools.PoolItems[game::ePoolItem::FlyingReward] = {templates.FindTemplate("FlyingReward"), 4};
      pools.Prebake();
      hud = &s.CreateObject("HudManager").AddComponent<game::HudManager>();
      GameObject& canvas = s.CreateObject("RewardCanvas");
      canvas.AddComponent<engine::Canvas>();
      GameObject& layer = s.CreateObject("FlyingRewards", &canvas.transform());
      engine::RectTransform& layerRect = layer.AddComponent<engine::RectTransform>();
      layerRect.FillParent();
      GameObject& target = s.CreateObject("CoinIcon", &canvas.transform());
      counter = &target.AddComponent<engine::RectTransform>();
      counter->SetAnchoredPosition({-300.0f, 600.0f});
      // Flying coins are parented to this layer, and the counter set next is where they land.
      hud->_FlyingReward.OnScreenTransform = &layerRect;
      hud->_FlyingReward._coinHolderInGame = counter;
    });
  }

  // An enemy with its loot panel (its bar a world-space canvas) and the loot's templates.
  EnemyResourcesManager& Enemy(std::vector<EnemyResourcesManager::ResourceStock> stocks, float xp) {
    GameObject& root = scene.CreateObject("Enemy");
    GameObject& bar = scene.CreateObject("HealthBar", &root.transform());
    bar.AddComponent<engine::Canvas>().SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    auto& loot = root.AddComponent<EnemyResourcesManager>();
    game::LootTemplates::DressEnemy(bar, loot, look, templates);
    // Set before the first frame, after which _initXP and _calculatedResources hold values taken
    // from these. Later edits to the public fields reach those copies only through a stat change.
    loot.ResourcesToGive = std::move(stocks);
    loot.XPToGive = xp;
    scene.Step();  // its first frame
    return loot;
  }

  // Objects already marked for destruction are left out, but inactive ones are not, so a search
  // for pooled coins must check ActiveSelf itself.
  std::vector<GameObject*> Named(const std::string& name) {
    std::vector<GameObject*> out;
    for (GameObject* o : scene.Objects()) {
      if (o->Name() == name && !o->IsDestroyRequested()) out.push_back(o);
    }
    return out;
  }
  static float Coins() { return ResourcesManager::AvailableAmount(ResourceType::Coins); }
  // Counts the coins waiting in the pool, not those in flight.
  int FreeCoins() {
    return static_cast<int>(game::PoolManager::Instance()->AllPools[game::ePoolItem::FlyingReward].FreeCount());
  }
};

TEST_F(LootTest, ThePanelListsTheLootAboveZeroAndStartsHidden) {
  EnemyResourcesManager& loot = Enemy({{ResourceType::Coins, 2.5f}, {ResourceType::Gems, 0.0f}}, 1.0f);
  // There is a row per stock, even for the gems at 0, whose row is just switched off. Experience
  // gets no row here.
  ASSERT_EQ(loot.resourcesUIObjects.size(), 2u);
  GameObject& first = *loot.resourcesUIObjects[0].Get();
  EXPECT_TRUE(first.ActiveSelf());
  EXPECT_EQ(first.transform().GetChild(1)->gameObject().GetComponent<engine::Text>()->GetText(), "2.5");
  EXPECT_EQ(first.transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->Sprite(), "Coin");
  EXPECT_FALSE(loot.resourcesUIObjects[1]->ActiveSelf());
  // The panel is hidden by its alpha, so the coin row above is active although nothing shows yet.
  EXPECT_FLOAT_EQ(loot._canvas->Alpha(), 0.0f);
  loot.ShowUI();
  EXPECT_FLOAT_EQ(loot._canvas->Alpha(), 1.0f);
  loot.HideUI();
  EXPECT_FLOAT_EQ(loot._canvas->Alpha(), 0.0f);
}

// The number of items is the amount rounded up, with a limit of 15: 2.5 coins burst into 3 items
// and 40 into 15. The credit is the exact amount all the same, and experience is credited without
// items.
TEST_F(LootTest, DeathCreditsAtOnceAndBurstsAnItemPerStartedUnitUpToTheMost) {
  struct Case {
    float coins;
    std::size_t items;
  };
  for (const Case& c : std::vector<Case>{{2.5f, 3}, {40.0f, 15}, {1.0f, 1}, {0.0f, 0}}) {
    SCOPED_TRACE(c.coins);
    // The balance carries over from case to case, so the checks compare against the amounts just
    // before the death.
    const float before = Coins();
    const float xpBefore = ResourcesManager::AvailableAmount(ResourceType::XP);
    EnemyResourcesManager& loot = Enemy({{ResourceType::Coins, c.coins}}, 2.0f);
    // Read before Death so that the distances are measured from where the enemy stood.
    const glm::vec3 at = loot.transform().Position();
    loot.Death();
    EXPECT_FLOAT_EQ(Coins(), before + c.coins);
    EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::XP), xpBefore + 2.0f);
    const std::vector<GameObject*> items = Named("LootItem");
    EXPECT_EQ(items.size(), c.items);
    // Each is thrown at least half a unit and at most the explosion radius away, and lands.
    scene.RunFor(1.0);
    for (GameObject* item : items) {
      const glm::vec3 d = item->transform().Position() - at;
      // Only the ground distance counts; height is left out of the range check.
      const float distance = glm::length(glm::vec2(d.x, d.z));
      EXPECT_GE(distance, 0.5f - 1e-3f);
      EXPECT_LE(distance, look.enemy.explosionRadius + 1e-3f);
    }
    // Four seconds after the death the items have gone, which also lets the next case count from
    // zero.
    scene.RunFor(3.0);
    EXPECT_TRUE(Named("LootItem").empty());
  }
}

TEST_F(LootTest, TheDeathLabelShowsTheExperienceAndGoesAfterItsFade) {
  struct Case {
    float xp;
    std::size_t lines;
  };
  for (const Case& c : std::vector<Case>{{3.0f, 1}, {0.0f, 0}}) {
    SCOPED_TRACE(c.xp);
    Enemy({}, c.xp).Death();
    const std::vector<GameObject*> labels = Named("LootLabel");
    // A label appears even for 0 experience; it just has no lines in it.
    ASSERT_EQ(labels.size(), 1u);
    engine::Transform& lines = *labels[0]->transform().GetChild(0);
    ASSERT_EQ(lines.ChildCount(), c.lines);
    if (c.lines > 0) {
      GameObject& line = lines.GetChild(0)->gameObject();
      EXPECT_EQ(line.GetComponentInChildren<engine::Text>()->GetText(), "+3");
      EXPECT_EQ(line.GetComponentInChildren<engine::Image>()->Sprite(), "Xp");
      EXPECT_FLOAT_EQ(line.transform().LocalScale().x, 0.0f);  // grows in from nothing
      scene.RunFor(0.6);
      EXPECT_NEAR(line.transform().LocalScale().x, look.label.lineScale, 1e-3f);
    } else {
      // Spends the same 0.6 seconds as the other branch, so the shared timing below holds for both
      // cases.
      scene.RunFor(0.6);
    }
    scene.RunFor(1.6);  // 2.2 s in all: still there, fading
    EXPECT_EQ(Named("LootLabel").size(), 1u);
    // At 2.4 seconds the label is gone, which places its end between 2.2 and 2.4 seconds after the
    // death.
    scene.RunFor(0.2);
    EXPECT_TRUE(Named("LootLabel").empty());
  }
}

// Each edit to the public fields stands until the matching stat is raised. XP puts XPToGive back
// from 12 to the 4 remembered at the start, and ResourcesGain works out the amounts again from
// ResourcesToGive, taking coins from 1 to 3.
TEST_F(LootTest, StatChangesRebuildTheLootAndPutTheExperienceBack) {
  EnemyResourcesManager& loot = Enemy({{ResourceType::Coins, 1.0f}}, 4.0f);
  EXPECT_FLOAT_EQ(loot._initXP, 4.0f);
  loot.XPToGive = 12.0f;
  loot.ResourcesToGive = {{ResourceType::Coins, 3.0f}};
  game::PlayerStates::OnStatChange.Raise(game::eStat::Health);  // not theirs
  EXPECT_FLOAT_EQ(loot.XPToGive, 12.0f);
  EXPECT_FLOAT_EQ(loot._calculatedResources[0].amount, 1.0f);
  game::PlayerStates::OnStatChange.Raise(game::eStat::XP);
  EXPECT_FLOAT_EQ(loot.XPToGive, 4.0f);
  game::PlayerStates::OnStatChange.Raise(game::eStat::ResourcesGain);
  EXPECT_FLOAT_EQ(loot._calculatedResources[0].amount, 3.0f);
}

TEST_F(LootTest, TenCoinsWorthTwoCreditTwentyInStepsOfTwoEachOnArrival) {
  std::vector<float> amounts;
  // Notes the balance at each coin change, so the test sees the separate steps and not just the
  // final 20. The handle is kept in a local to stay subscribed for the whole test.
  engine::Subscription changes = ResourcesManager::OnCurrencyChange.Subscribe([&](ResourceType type) {
    if (type == ResourceType::Coins) amounts.push_back(Coins());
  });
  // More coins than the pool holds: the pool grows.
  game::Reward::SendReward(ResourceType::Coins, 2, 10, {500.0f, 900.0f, 0.0f}, true, false);
  scene.RunFor(0.5);
  EXPECT_FLOAT_EQ(Coins(), 0.0f);  // nothing before a coin arrives
  EXPECT_TRUE(landed.empty());
  scene.RunFor(1.0);
  EXPECT_FLOAT_EQ(Coins(), 20.0f);
  ASSERT_EQ(landed.size(), 10u);
  for (const auto& [type, value] : landed) {
    EXPECT_EQ(type, ResourceType::Coins);
    EXPECT_EQ(value, 2);
  }
  // Guards the loop's count: ten changes are expected, running 2, 4, 6 and so on up to 20.
  ASSERT_EQ(amounts.size(), 10u);
  for (std::size_t i = 0; i < amounts.size(); ++i) EXPECT_FLOAT_EQ(amounts[i], 2.0f * static_cast<float>(i + 1));
  // Every coin is back in its pool, switched off; they landed where the counter is.
  EXPECT_EQ(FreeCoins(), 10);
  scene.RunFor(2.0);
  EXPECT_FLOAT_EQ(Coins(), 20.0f);  // and each credits once
}

TEST_F(LootTest, APlainCoinFliesStraightToTheCounter) {
  game::Reward::SendReward(ResourceType::Coins, 5, 1, {100.0f, 100.0f, 0.0f}, false, false);
  GameObject* coin = nullptr;
  // The pool's waiting coins share this name, so the one in flight is found by being active.
  for (GameObject* o : Named("FlyingReward")) {
    if (o->ActiveSelf()) coin = o;
  }
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->transform().Parent(), &hud->_FlyingReward.OnScreenTransform->transform());
  EXPECT_FLOAT_EQ(coin->transform().Position().x, 100.0f);
  scene.RunFor(0.6);
  EXPECT_TRUE(landed.empty());
  // The coin is still flying at 0.6 seconds and has landed by 0.9.
  scene.RunFor(0.3);
  EXPECT_FLOAT_EQ(Coins(), 5.0f);
  ASSERT_EQ(landed.size(), 1u);
  // The pointer can still be used after landing because the coin is switched off for the pool, not
  // destroyed.
  EXPECT_FALSE(coin->ActiveSelf());
}

// Credit depends on arrival, so two coins worth 3 each, stopped at 0.3 seconds, must add nothing,
// even after the two seconds in which they would have landed.
TEST_F(LootTest, AFlightCutShortCreditsNothing) {
  game::Reward::SendReward(ResourceType::Coins, 3, 2, {100.0f, 100.0f, 0.0f}, false, false);
  scene.RunFor(0.3);
  scene.Reload();  // a retry rebuilds the scene under the coins
  scene.RunFor(2.0);
  EXPECT_FLOAT_EQ(Coins(), 0.0f);
  EXPECT_TRUE(landed.empty());
}

// The credit comes from Death itself. The three coins that follow carry the value 0, so the
// balance must read 3 both before and after they land, not 6.
TEST_F(LootTest, AKillsCoinsFlyToTheCounterWorthNothingMore) {
  EnemyResourcesManager& loot = Enemy({{ResourceType::Coins, 3.0f}}, 1.0f);
  loot.Death();
  EXPECT_FLOAT_EQ(Coins(), 3.0f);
  EXPECT_EQ(FreeCoins(), 1);  // three of the four are on their way
  scene.RunFor(1.5);
  ASSERT_EQ(landed.size(), 3u);
  for (const auto& [type, value] : landed) EXPECT_EQ(value, 0);
  EXPECT_FLOAT_EQ(Coins(), 3.0f);
  // All four coins are free again, so the flight for show gives its coins back as a paying one
  // does.
  EXPECT_EQ(FreeCoins(), 4);
}

}  // namespace
