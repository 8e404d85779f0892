/*
 * Exercises the resource bookkeeping of the game through static calls on ResourcesManager, with a
 * scene, a backing store and loaded assets in place. The fixture records raised events as text in
 * one list, so a test can compare both which events came and in what order. Amounts are checked
 * twice where it matters, through the manager and through the store's keys. The last test needs no
 * scene: it parses a JSON text, loads it into ResourcesData and compares the reported issues.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/Scene.h"
#include "game/economy/ResourcesManager.h"
#include "game/scene/TemplateRegistry.h"
#include "tests/game/GameTestSupport.h"

using game::ResourcesManager;
using game::ResourceType;

namespace {

// The subscriptions are declared last and so destroyed first, before the events vector that their
// callbacks write to. The scene is loaded before the subscriptions are made, so whatever loading
// raises is not recorded.
class ResourcesTest : public ::testing::Test {
 protected:
  gametest::Services services;
  gametest::Assets assets;
  engine::Scene scene;
  std::vector<std::string> events;
  std::vector<engine::Subscription> subs;

  void SetUp() override {
    scene.Load([this](engine::Scene& s) {
      assets.AddRegistry(s);
      s.CreateObject("ResourcesManager").AddComponent<ResourcesManager>();
    });
    subs.push_back(ResourcesManager::OnCurrencyChange.Subscribe(
        [this](ResourceType t) { events.push_back("currency " + game::EnumName(t)); }));
    subs.push_back(ResourcesManager::OnXpChange.Subscribe([this] { events.push_back("xp"); }));
    // The cast drops the fraction, so an amount of 2.5 would be logged as 2. Tests that compare
    // this text should use whole amounts.
    subs.push_back(game::ResourcesData::OnMoneyAmountChanged.Subscribe([this](ResourceType t, float amount) {
      events.push_back("money " + game::EnumName(t) + " " + std::to_string(static_cast<int>(amount)));
    }));
  }
};

}  // namespace

TEST_F(ResourcesTest, AddingExperienceRaisesTheExperienceEventThenTheCurrencyEvent) {
  ResourcesManager::AddResources(ResourceType::XP, 5.0f);
  // Comparing the whole vector also proves what is absent: adding raises no "money" event, unlike
  // removing.
  EXPECT_EQ(events, (std::vector<std::string>{"xp", "currency XP"}));
  EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::XP), 5.0f);
  EXPECT_FLOAT_EQ(services.store.GetFloat("ResourceAmountXP"), 5.0f);
  events.clear();
  ResourcesManager::AddResources(ResourceType::Coins, 2.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"currency Coins"}));
}

TEST_F(ResourcesTest, TheFirstGainOfATypeMarksItUnlocked) {
  EXPECT_FALSE(services.store.HasKey("resourceUnlockedGems"));
  ResourcesManager::AddResources(ResourceType::Gems, 1.0f);
  EXPECT_EQ(services.store.GetInt("resourceUnlockedGems"), 1);
  // The 7 is a marker. If the second gain wrote the flag again, it would turn back into 1 and the
  // check below would fail.
  services.store.SetInt("resourceUnlockedGems", 7);
  ResourcesManager::AddResources(ResourceType::Gems, 1.0f);
  EXPECT_EQ(services.store.GetInt("resourceUnlockedGems"), 7);  // written only once
}

TEST_F(ResourcesTest, RemovingMoreThanThereIsChangesNothingAndSaysNothing) {
  // The amount is written straight into the store under "ResourceAmount" plus the type's name, so
  // the manager must read it from there and not from a copy of its own.
  services.store.SetFloat("ResourceAmountCoins", 12.0f);
  ResourcesManager::RemoveResources(ResourceType::Coins, 15);
  EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Coins), 12.0f);
  EXPECT_TRUE(events.empty());
  // Taking exactly what is there is allowed: 12 - 12 leaves 0. The earlier request for 15 was
  // refused whole, not cut down to 12.
  ResourcesManager::RemoveResources(ResourceType::Coins, 12);
  EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Coins), 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"money Coins 0", "currency Coins"}));
}

TEST_F(ResourcesTest, SetAmountAvailabilityAndShortfalls) {
  ResourcesManager::SetAmount(ResourceType::XP, 40.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"currency XP"}));  // no experience event
  EXPECT_TRUE(ResourcesManager::AreResourcesAvailable(ResourceType::XP, 40));
  EXPECT_FALSE(ResourcesManager::AreResourcesAvailable(ResourceType::XP, 41));
  // The shortfall is 55 - 40 = 15. With 10 wanted the difference would be -30, which is reported
  // as 0.
  EXPECT_FLOAT_EQ(ResourcesManager::MissingResources(ResourceType::XP, 55), 15.0f);
  EXPECT_FLOAT_EQ(ResourcesManager::MissingResources(ResourceType::XP, 10), 0.0f);
  // An empty price list counts as affordable. Below, the XP entry is met but Gems stands at 0
  // against 1, and one shortfall fails the whole list.
  EXPECT_TRUE(ResourcesManager::CheckMultipleResourcesAvailable({}));
  EXPECT_TRUE(ResourcesManager::CheckMultipleResourcesAvailable({{ResourceType::XP, 40.0f}}));
  EXPECT_FALSE(ResourcesManager::CheckMultipleResourcesAvailable({{ResourceType::XP, 40.0f}, {ResourceType::Gems, 1.0f}}));
  // Any sign is accepted by adding.
  ResourcesManager::AddResources(ResourceType::XP, -50.0f);
  // 40 - 50 gives -10: adding doesn't clamp at zero, so callers that pass a negative amount can
  // push a balance below it.
  EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::XP), -10.0f);
}

TEST_F(ResourcesTest, ATypeWithoutAnEntryFails) {
  // Erasing the second entry moves XP from index 2 to index 1, which shows that lookups go by type
  // and not by the enum's position.
  assets.resources.Ressources.erase(assets.resources.Ressources.begin() + 1);  // no "Gems"
  EXPECT_EQ(assets.resources.GetResourceIndexFromType(ResourceType::Gems), -1);
  EXPECT_EQ(assets.resources.GetResourceIndexFromType(ResourceType::XP), 1);
  ResourcesManager::AddResources(ResourceType::Gems, 3.0f);
  EXPECT_FLOAT_EQ(ResourcesManager::AvailableAmount(ResourceType::Gems), 0.0f);
  EXPECT_FALSE(services.store.HasKey("ResourceAmountGems"));
  // Even a request for 0 fails, because a missing entry is decided before amounts are compared.
  // The sound falls back to a default while the object falls back to null.
  EXPECT_FALSE(ResourcesManager::AreResourcesAvailable(ResourceType::Gems, 0));
  EXPECT_EQ(ResourcesManager::GetSoundFx(ResourceType::Gems), game::eSounds::Collectible2);
  EXPECT_EQ(ResourcesManager::GetResourceObject(ResourceType::Gems), nullptr);
}

TEST_F(ResourcesTest, CounterPositionsFallBackToTheDefault) {
  ResourcesManager* m = ResourcesManager::Instance();
  // With neither a position for the type nor a default set, the result is null, so callers must be
  // ready for it.
  EXPECT_EQ(m->GetResourceUITargetTransform(ResourceType::Coins), nullptr);
  engine::GameObject& fallback = scene.CreateObject("Default");
  engine::GameObject& coins = scene.CreateObject("CoinsCounter");
  m->defaultRectPos = &fallback;
  m->resourceRectPos = {{ResourceType::Coins, engine::Ref<engine::GameObject>(&coins)}};
  EXPECT_EQ(m->GetResourceUITargetTransform(ResourceType::Coins), &coins.transform());
  EXPECT_EQ(m->GetResourceUITargetTransform(ResourceType::Gems), &fallback.transform());
}

TEST(ResourcesData, LoadingChecksNamesAndTemplates) {
  const std::string file = "content/resources.json";
  const char* json = R"({"Ressources": [
      {"name": "Coins", "SoundFX": "Collectible1", "resourceObject": "Coin"},
      {"name": "Gold"},
      {"name": "Coins"},
      {"name": "XP", "resourceObject": "Missing", "SoundFX": "Boom"}
    ]})";
  game::TemplateRegistry templates;
  // Registering "Coin" lets the first entry's template resolve, while "Missing" stays unknown and
  // gives an issue.
  templates.RegisterPlaceholder("Coin");
  engine::content::ContentDiagnostics d;
  auto doc = engine::content::ContentDocument::Parse(json, file, d);
  game::ResourcesData data;
  data.Load(doc.Root(), &templates);
  std::vector<std::string> got;
  for (const auto& i : d.Issues()) got.push_back(i.ToString());
  // Issues come in entry order, and the check for absent types follows after the last entry. The
  // third issue is counted here but its text isn't compared.
  EXPECT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], file + ": Ressources[1].name: unknown resource \"Gold\" (expected Coins, Gems or XP)");
  EXPECT_EQ(got[1], file + ": Ressources[2].name: resource \"Coins\" is listed twice (only the first entry is used)");
  EXPECT_EQ(got[3], file + ": Ressources[3].resourceObject: no object template named \"Missing\"");
  EXPECT_EQ(got[4], file + ": Ressources: no entry for resource \"Gems\"");
  // The second "Coins" entry names neither sound nor template, so getting both back shows that the
  // first entry won.
  EXPECT_EQ(data.GetSoundFx(ResourceType::Coins), game::eSounds::Collectible1);
  EXPECT_EQ(data.GetResourceObject(ResourceType::Coins), templates.FindTemplate("Coin"));
  EXPECT_TRUE(data.HasResourceObject(ResourceType::Coins));
}
