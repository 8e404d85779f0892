/*
 * Follows talents and weapons from purchase to effect in the booted game, starting on its home
 * screen. Coins are set directly, the shop is opened through its tab, and a draw pays and unlocks
 * at once while its animation runs on. Bought talents become perks only when a level starts, so
 * the tests unlock, move to a level, start it and then compare perk counts and sheet levels. The
 * fixture looks up scene objects on every call, because a new level or a restart brings new ones.
 * One test boots its own game to use the node flow.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/GameData.h"
#include "game/economy/ResourcesManager.h"
#include "game/perks/PerkSelectionScreen.h"
#include "game/perks/TalentCard.h"
#include "game/perks/TalentCardManager.h"
#include "game/perks/TalentCardSelectionScreen.h"
#include "game/perks/TalentsData.h"
#include "game/player/WeaponChoiceButton.h"
#include "game/player/WeaponsManager.h"
#include "game/progression/PlayerData.h"
#include "game/progression/Weapon.h"
#include "game/services/RunTally.h"
#include "game/ui/HUDBottomMenuSelection.h"
#include "tests/game/perks/PerkGame.h"

using game::eWeapon;
using game::PerkType;
using game::ResourcesManager;
using game::ResourceType;
using game::TalentCard;
using game::TalentCardSelectionScreen;
using game::TalentType;
using Tab = game::HUDBottomMenuSelection::eHudBottomSelectionType;

namespace {

// The shipped game on its home screen, with saved values of its own.
class TalentGame : public ::testing::Test {
 protected:
  // Passing false leaves the level unstarted, so each test decides what is bought before
  // StartLevel.
  std::unique_ptr<perktest::PerkGame> game = std::make_unique<perktest::PerkGame>(false);

  engine::Scene& scene() { return game->scene(); }
  // The game's own tally, as its report shows it.
  long long Tally(const char* key) { return game::RunTally::Current()->Get(key); }
  const game::TalentsData& Talents() { return *game::DataManager::GetTalentsData(); }
  // Searched for on every call, so that the result still fits after NextLevel or a restart has
  // replaced the scene. Do not keep the reference across either.
  TalentCardSelectionScreen& Shop() { return *scene().FindObjectOfType<TalentCardSelectionScreen>(true); }
  game::WeaponsManager& Weapons() { return *scene().FindObjectOfType<game::WeaponsManager>(true); }
  float Coins() { return ResourcesManager::AvailableAmount(ResourceType::Coins); }
  void SetCoins(float amount) { ResourcesManager::SetAmount(ResourceType::Coins, amount); }

  game::HUDBottomMenuSelection& TabOf(Tab type) {
    for (auto* tab : scene().FindObjectsOfType<game::HUDBottomMenuSelection>(true)) {
      if (tab->MenuType() == type) return *tab;
    }
    // A missing tab is recorded as a failure, and some other tab is returned so that the caller
    // still gets a valid reference.
    ADD_FAILURE() << "no tab";
    return *scene().FindObjectOfType<game::HUDBottomMenuSelection>(true);
  }
  void Press(Tab type) {
    TabOf(type).m_Button->Press();
    // The steps give the change of screen time to take effect before the caller looks at it.
    game->Step(2);
  }
  void OpenShop() {
    Press(Tab::CardSelection);
    // An ASSERT in a helper leaves only the helper: the test that called it carries on, already
    // marked as failed.
    ASSERT_TRUE(Shop().IsOpen());
  }
  int UnlockedCount() { return static_cast<int>(Talents().GetUnlockedTalents().size()); }
  // Until the draw's reveal is over.
  void FinishDraw() {
    // The limit of 10 seconds turns a draw that never ends into a failure instead of an endless
    // loop.
    EXPECT_TRUE(game->StepUntil([&] { return !Shop().IsAnimating(); }, 10.0));
  }
  game::WeaponChoiceButton& Slot(eWeapon kind) {
    for (auto* w : scene().FindObjectsOfType<game::WeaponChoiceButton>(true)) {
      if (w->weapon == kind) return *w;
    }
    ADD_FAILURE() << "no slot";
    return *scene().FindObjectOfType<game::WeaponChoiceButton>(true);
  }
  // A new level: the run reset and a new scene, on the home screen.
  void NextLevel() {
    // The next level is prepared here but not started: talents are not given until StartLevel is
    // called.
    game->Game()->MoveToNextLevel();
    game->Step(2);
  }
};

TEST_F(TalentGame, TheCardsTabOpensOneCardPerTalentLockedAndGreyUntilBought) {
  // One talent is unlocked beforehand, so the loop meets both a locked and an unlocked card.
  Talents().allPerks[0].setUnlocked(true);
  OpenShop();
  ASSERT_EQ(Shop()._allTalentCards.size(), Talents().allPerks.size());
  for (const auto& ref : Shop()._allTalentCards) {
    const TalentCard& card = *ref;
    SCOPED_TRACE(card.TalentData()->name);
    EXPECT_EQ(card._CardLocked->ActiveSelf(), !card.IsUnlocked());
    // A grey scale of 1 is fully grey and 0 is full colour.
    EXPECT_EQ(card._BG->GreyScale(), card.IsUnlocked() ? 0.0f : 1.0f);
    EXPECT_EQ(card._CardName->GreyScale(), card.IsUnlocked() ? 0.0f : 1.0f);
    EXPECT_EQ(card._CardName->GetText(), TalentCard::DisplayName(card.TalentData()->name));
    EXPECT_EQ(card._Icon->Sprite(), card.TalentData()->icon);
  }
  // The map tab takes the player back to the home screen.
  Press(Tab::MainMap);
  EXPECT_FALSE(Shop().IsOpen());
}

// The draw button against the coins: with fewer than the price it is grey and does nothing.
TEST_F(TalentGame, ADrawNeedsThePriceInCoins) {
  struct Case {
    float coins;
    bool affordable;
  };
  OpenShop();
  // 199 and 200 sit on either side of the price, so having exactly the price must be enough.
  for (const Case& c : {Case{199.0f, false}, Case{200.0f, true}}) {
    SCOPED_TRACE(c.coins);
    SetCoins(c.coins);
    engine::Button& draw = *Shop()._OnDrawButton;
    // No step follows SetCoins, so the button has to react to the change of the amount itself.
    EXPECT_EQ(draw.IsInteractable(), c.affordable);
    EXPECT_TRUE(draw.gameObject().ActiveSelf());
    for (const auto& g : Shop()._GreyScale) EXPECT_EQ(g->GreyScale(), c.affordable ? 0.0f : 1.0f);
    EXPECT_EQ(Shop()._AmountText->GetText(), "200");
  }
  SetCoins(199.0f);
  Shop()._OnDrawButton->Press();
  // The direct call goes round the disabled button, so DrawCard must check the price on its own.
  Shop().DrawCard();  // also from code
  // Gives a draw that had wrongly begun the time to show itself.
  game->StepFor(0.5);
  EXPECT_FALSE(Shop().IsAnimating());
  EXPECT_EQ(UnlockedCount(), 0);
  EXPECT_FLOAT_EQ(Coins(), 199.0f);
  EXPECT_EQ(Tally("talentsBought"), 0);
}

// One draw per press, paid once; a second press while it runs is ignored, one after it buys the
// next talent. The highlight stops on the card drawn, which the reveal then shows.
TEST_F(TalentGame, EachDrawBuysOneTalentOnce) {
  SetCoins(1000.0f);
  OpenShop();
  Shop().DrawCard();
  // The first call is still animating, so this one must neither pay nor unlock.
  Shop().DrawCard();
  EXPECT_TRUE(Shop().IsAnimating());
  EXPECT_FALSE(Shop()._OnDrawButton->gameObject().ActiveSelf());
  // Read before any step: the talent is unlocked and the 200 coins are taken when the draw starts,
  // leaving 1000 - 200 = 800. The animation only shows a result that is already settled.
  EXPECT_EQ(UnlockedCount(), 1);
  EXPECT_FLOAT_EQ(Coins(), 800.0f);
  // Just one talent is unlocked at this point, so the front one is the talent drawn.
  const game::TalentData* first = Talents().GetUnlockedTalents().front();

  // The reveal becomes active after the highlight has moved over the cards, so from here on its
  // resting place can be compared with the drawn card.
  ASSERT_TRUE(game->StepUntil([&] { return Shop()._DrawAnimation->ActiveSelf(); }, 4.0));
  const TalentCard* drawn = nullptr;
  for (const auto& ref : Shop()._allTalentCards) {
    // Talent records are matched by address: the cards and the list of unlocked talents point into
    // the same data.
    if (ref->TalentData() == first) drawn = ref.Get();
  }
  ASSERT_NE(drawn, nullptr);
  const auto* highlight = Shop()._highlightImage->GetComponent<engine::RectTransform>();
  EXPECT_EQ(highlight->AnchoredPosition(),
            drawn->gameObject().GetComponent<engine::RectTransform>()->AnchoredPosition());
  EXPECT_EQ(Shop()._TalentCard->TalentData(), first);
  EXPECT_TRUE(drawn->IsUnlocked());
  EXPECT_EQ(drawn->_BG->GreyScale(), 0.0f);

  FinishDraw();
  EXPECT_TRUE(Shop()._OnDrawButton->gameObject().ActiveSelf());
  EXPECT_FALSE(Shop()._DrawAnimation->ActiveSelf());
  Shop().DrawCard();
  EXPECT_EQ(UnlockedCount(), 2);
  // 800 - 200 = 600: a draw started after the reveal is paid like the first.
  EXPECT_FLOAT_EQ(Coins(), 600.0f);
  EXPECT_EQ(Tally("talentsBought"), 2);
}

// Leaving the screen in the middle of a draw loses neither the coins nor the talent.
TEST_F(TalentGame, ADrawCutShortIsStillBought) {
  SetCoins(200.0f);
  OpenShop();
  Shop().DrawCard();
  // Long enough for the draw to be under way, and short of its end.
  game->StepFor(1.0);
  Press(Tab::MainMap);
  EXPECT_FALSE(Shop().IsOpen());
  EXPECT_EQ(UnlockedCount(), 1);
  EXPECT_FLOAT_EQ(Coins(), 0.0f);
  // Opening the screen again has to start from rest, with no reveal and no highlight left over
  // from the draw that was interrupted.
  OpenShop();
  EXPECT_FALSE(Shop().IsAnimating());
  EXPECT_FALSE(Shop()._DrawAnimation->ActiveSelf());
  EXPECT_FALSE(Shop()._highlightImage->ActiveSelf());
  EXPECT_EQ(Shop().GetUnlockedCards().size(), 1u);
  // The reveal never ran, so the card must take its colour from the unlock flag when the screen
  // opens.
  EXPECT_EQ(Shop().GetUnlockedCards().front()->_BG->GreyScale(), 0.0f);
}

// With every talent bought there is nothing to draw: no button, nothing paid, and no badge on
// the Cards tab however many coins there are.
TEST_F(TalentGame, WithEveryTalentBoughtThereIsNoDrawAndNoBadge) {
  auto& badge = *TabOf(Tab::CardSelection)._Notification;
  SetCoins(600.0f);
  OpenShop();
  // Back on the home screen with 600 coins and talents left to buy, the badge must show. This is
  // the contrast for the check at the end.
  Press(Tab::MainMap);
  EXPECT_TRUE(badge.ActiveSelf());

  // The flags are set directly, so the coins stay at 600. The only thing that changes is that
  // there is nothing left to draw.
  for (const game::TalentData& t : Talents().allPerks) t.setUnlocked(true);
  OpenShop();
  EXPECT_FALSE(Shop()._OnDrawButton->gameObject().ActiveSelf());
  Shop().DrawCard();
  EXPECT_FLOAT_EQ(Coins(), 600.0f);
  Press(Tab::MainMap);
  EXPECT_FALSE(badge.ActiveSelf());
}

// The talents bought become perks when the next level starts, each once: what each talent
// does to the character's and the weapons' sheets and the magazine.
TEST_F(TalentGame, EachTalentTakesItsPerksWhenTheNextLevelStarts) {
  // Holds the changes in sheet levels and magazine size. The defaulted comparison covers every
  // field, so a talent that also raises something it should not fails the case.
  struct Effect {
    int health = 0, shield = 0, damage = 0, range = 0, fireRate = 0, reload = 0, bullets = 0;
    bool operator==(const Effect&) const = default;
  };
  struct Case {
    // The perk counts are the complete expectation: a perk that is not in the map must stand at 0.
    std::vector<TalentType> talents;
    std::map<PerkType, int> perks;
    Effect effect;
  };
  using P = PerkType;
  using T = TalentType;
  // Talents and perks are not one to one. SharpShooter gives the single perk SuperShooter, which
  // raises both damage and range, while BetterGun gives two perks. Health and SuperHealth add up
  // to 1 + 2 = 3 uses of PlayerLife. Healing, GoldDigger and BaseChance give no perk at the start
  // of a level.
  const Case cases[] = {
      {{T::Health}, {{P::PlayerLife, 1}}, {.health = 1}},
      {{T::Armor}, {{P::PlayerArmor, 1}}, {.shield = 1}},
      {{T::Damage}, {{P::WeaponDamage, 1}}, {.damage = 1}},
      {{T::FireRate}, {{P::WeaponFireRate, 1}}, {.fireRate = 1}},
      {{T::SuperHealth}, {{P::PlayerLife, 2}}, {.health = 2}},
      {{T::SuperArmor}, {{P::PlayerArmor, 2}}, {.shield = 2}},
      {{T::Healing}, {}, {}},
      {{T::SuperDamage}, {{P::WeaponDamage, 2}}, {.damage = 2}},
      {{T::BetterMagazine}, {{P::MoreBullets, 1}}, {.bullets = 1}},
      {{T::BetterReload}, {{P::FastReload, 1}}, {.reload = 1}},
      {{T::CriticalDamage}, {{P::WeaponDamage, 1}}, {.damage = 1}},
      {{T::BetterGlass}, {{P::WeaponRange, 1}}, {.range = 1}},
      {{T::GoldDigger}, {}, {}},
      {{T::BaseChance}, {}, {}},
      {{T::BetterGun}, {{P::FastReload, 1}, {P::MoreBullets, 1}}, {.reload = 1, .bullets = 1}},
      {{T::SharpShooter}, {{P::SuperShooter, 1}}, {.damage = 1, .range = 1}},
      {{T::Health, T::SuperHealth}, {{P::PlayerLife, 3}}, {.health = 3}},
  };
  // Reads the character's sheet, the gun's sheet and the magazine size as they stand now, so it
  // has to be called after the level has started.
  auto measure = [&] {
    const game::PlayerData& player = *game::DataManager::GetPlayerData();
    const auto& gun = game::DataManager::GetWeapon(eWeapon::Gun)->weaponData.weaponUpgradeData;
    using W = game::WeaponPropertyType;
    return Effect{player.GetPropertyCurrentLevel(game::PlayerPropertyType::PlayerHealth),
                  player.GetPropertyCurrentLevel(game::PlayerPropertyType::PlayerShield),
                  gun.GetPropertyCurrentLevel(W::Damage),
                  gun.GetPropertyCurrentLevel(W::Range),
                  gun.GetPropertyCurrentLevel(W::Firerate),
                  gun.GetPropertyCurrentLevel(W::Reload),
                  Weapons().MaxBullets()};
  };
  auto startLevel = [&] {
    game->Game()->StartLevel();
    game->Step();
  };
  startLevel();
  // Measured in a started level with no talent bought, so the differences below come from the
  // talents alone.
  const Effect base = measure();
  for (const Case& c : cases) {
    std::string name;
    for (T t : c.talents) name += game::EnumName(t) + " ";
    SCOPED_TRACE(name);
    // Locks everything again, because the unlock flags last from one case to the next.
    for (const game::TalentData& t : Talents().allPerks) t.setUnlocked(false);
    for (T t : c.talents) Talents().UnlockTalent(t);
    // Moving on resets the perks of the case before. Without it the counts and sheet levels would
    // pile up from case to case.
    NextLevel();
    startLevel();
    for (const game::PerkData& p : game->Catalogue().allPerks) {
      const auto type = game::PerksData::GetPerkType(&p);
      const auto it = c.perks.find(type);
      EXPECT_EQ(p.currentUsageCount(), it == c.perks.end() ? 0 : it->second) << p.name;
    }
    const Effect now = measure();
    const Effect delta{now.health - base.health,  now.shield - base.shield,     now.damage - base.damage,
                       now.range - base.range,    now.fireRate - base.fireRate, now.reload - base.reload,
                       now.bullets - base.bullets};
    // Effect has no printer for the test library, so the fields are written out to make a failure
    // readable.
    EXPECT_TRUE(delta == c.effect) << "health " << delta.health << " shield " << delta.shield << " damage "
                                   << delta.damage << " range " << delta.range << " rate " << delta.fireRate
                                   << " reload " << delta.reload << " bullets " << delta.bullets;
  }
}

// A talent bought on the home screen counts from the level its play button starts.
TEST_F(TalentGame, ATalentBoughtBeforePlayCountsInThatLevel) {
  SetCoins(200.0f);
  // Only Health is left to draw (SuperHealth is bought already).
  for (const game::TalentData& t : Talents().allPerks) t.setUnlocked(t.name != "Health");
  OpenShop();
  // A draw picks among the locked talents, and with one left its result is certain.
  Shop().DrawCard();
  EXPECT_TRUE(Talents().IsTalentUnlocked(TalentType::Health));
  FinishDraw();
  Press(Tab::MainMap);
  const int before = game->Catalogue().GetCurrentUsage(PerkType::PlayerLife);
  // Buying alone takes no perk; the count rises only when the level starts.
  EXPECT_EQ(before, 0);
  game->Game()->StartLevel();
  game->Step();
  // Health's one and SuperHealth's two.
  EXPECT_EQ(game->Catalogue().GetCurrentUsage(PerkType::PlayerLife), 3);
  EXPECT_FALSE(Shop().IsOpen());
}

TEST_F(TalentGame, BaseChanceOffersAFreePerkFiveSecondsIn) {
  Talents().UnlockTalent(TalentType::BaseChance);
  game->Game()->StartLevel();
  game->Step();
  auto open = [&] { return game->Selection().IsOpen(); };
  // With the step above, this stops just short of five seconds, and the half second allowed below
  // reaches just past it. The offer is thus pinned to a narrow window.
  game->StepFor(4.8);
  EXPECT_FALSE(open());
  EXPECT_TRUE(game->StepUntil(open, 0.5));
}

// The node flow starts the level again at every room it reaches; the talents count once.
TEST(TalentsInTheNodeFlow, ALevelTakesItsTalentsOnceHoweverManyRoomsItHas) {
  gametest::TempFolder temp;
  game::GameApp app;
  game::GameOptions options;
  // PerkGame has no parameter for the flow, and it has to be set before Init, so the game is
  // booted by hand here.
  options.dataDir = temp.path();
  options.analyticsInitDelaySteps = 2;
  options.flow = game::LevelFlow::Node;
  engine::content::ContentDiagnostics d;
  ASSERT_TRUE(app.Init(options, d)) << d.Report();
  for (int i = 0; i < 100 && !app.InGameScene(); ++i) app.Step();
  const game::TalentsData& talents = *game::DataManager::GetTalentsData();
  talents.UnlockTalent(TalentType::Health);
  talents.UnlockTalent(TalentType::BetterMagazine);
  const game::PerksData& perks = *game::DataManager::GetPerksData();
  const game::PlayerData& player = *game::DataManager::GetPlayerData();
  // The sheets are kept as references because they come from the data manager, whereas the scene's
  // objects are searched for on each call, since the scene changes with the level.
  auto health = [&] { return player.GetPropertyCurrentLevel(game::PlayerPropertyType::PlayerHealth); };
  auto gm = [&] { return app.scene().FindObjectOfType<game::GameManager>(); };
  auto weapons = [&] { return app.scene().FindObjectOfType<game::WeaponsManager>(true); };
  // Taken before the first start, so that the talents' share can be told from the starting values.
  const int healthBefore = health();
  const int bulletsBefore = weapons()->MaxBullets();

  for (int room = 0; room < 3; ++room) {
    SCOPED_TRACE(room);
    gm()->StartLevel();  // what each room's arrival does
    app.Step();
    EXPECT_TRUE(app.scene().FindObjectOfType<game::TalentCardManager>()->AssignedThisLevel());
    // If every start gave the talents again, this would read 2 in the second room and 3 in the
    // third.
    EXPECT_EQ(perks.GetCurrentUsage(PerkType::PlayerLife), 1);
    EXPECT_EQ(perks.GetCurrentUsage(PerkType::MoreBullets), 1);
    EXPECT_EQ(health(), healthBefore + 1);
    EXPECT_EQ(weapons()->MaxBullets(), bulletsBefore + 1);
  }
  // The next level is a level of its own: its perks are reset, and the talents given again.
  gm()->MoveToNextLevel();
  app.Step();
  app.Step();
  // The talents are still unlocked here, but the new level has not been started, so their perks
  // stand at 0.
  EXPECT_EQ(perks.GetCurrentUsage(PerkType::PlayerLife), 0);
  gm()->StartLevel();
  app.Step();
  // A second start within the new level must not add to the first one.
  gm()->StartLevel();
  app.Step();
  EXPECT_EQ(perks.GetCurrentUsage(PerkType::PlayerLife), 1);
  EXPECT_EQ(health(), healthBefore + 1);
}

// A weapon bought on the talent screen is paid once, equipped, fired with its own numbers and
// carried into the next level and the next start of the game.
TEST_F(TalentGame, AWeaponBoughtAndChosenIsKeptAcrossRestarts) {
  // One coin below the price of 500, to check the refusal at its edge.
  SetCoins(499.0f);
  OpenShop();
  game::WeaponChoiceButton& shotgun = Slot(eWeapon::Shotgun);
  game::WeaponChoiceButton& gun = Slot(eWeapon::Gun);
  EXPECT_EQ(shotgun._State->GetText(), "500");
  EXPECT_TRUE(shotgun._PriceIcon->ActiveSelf());
  EXPECT_FALSE(shotgun._Button->IsInteractable());
  EXPECT_EQ(shotgun._Icon->GreyScale(), 1.0f);
  EXPECT_EQ(gun._State->GetText(), "Equipped");
  // Called directly, since the disabled button would hide whether Choose checks the price itself.
  shotgun.Choose();  // too few coins: nothing
  EXPECT_FALSE(shotgun.IsUnlocked());
  EXPECT_FLOAT_EQ(Coins(), 499.0f);

  SetCoins(700.0f);
  ASSERT_TRUE(shotgun._Button->IsInteractable());
  // One press both buys and equips: 700 - 500 = 200 coins remain, and the saved choice and the
  // weapon in use change together.
  shotgun._Button->Press();
  EXPECT_TRUE(shotgun.IsUnlocked());
  EXPECT_FLOAT_EQ(Coins(), 200.0f);
  EXPECT_EQ(game::GameData::CurrentWeapon(), eWeapon::Shotgun);
  EXPECT_EQ(Weapons()._currentWeapon, eWeapon::Shotgun);
  const game::Weapon& asset = *game::DataManager::GetWeapon(eWeapon::Shotgun);
  // The rate must come from the shotgun's own sheet and not stay at the gun's.
  EXPECT_FLOAT_EQ(Weapons().fireRate,
                  asset.weaponData.weaponUpgradeData.GetPropertyCurrentValue(game::WeaponPropertyType::Firerate));
  EXPECT_EQ(shotgun._State->GetText(), "Equipped");
  EXPECT_TRUE(shotgun._Equipped->ActiveSelf());
  EXPECT_EQ(gun._State->GetText(), "Equip");
  EXPECT_EQ(Tally("weaponsUnlocked"), 1);

  // Switching back and forth costs nothing more.
  gun._Button->Press();
  EXPECT_EQ(Weapons()._currentWeapon, eWeapon::Gun);
  shotgun._Button->Press();
  EXPECT_EQ(Weapons()._currentWeapon, eWeapon::Shotgun);
  EXPECT_FLOAT_EQ(Coins(), 200.0f);
  EXPECT_EQ(Tally("weaponsUnlocked"), 1);

  // The next level.
  NextLevel();
  // Checked before the level starts: the new scene has to take up the saved choice by itself. The
  // two slots above belong to the old scene and are not used from here on.
  EXPECT_EQ(Weapons()._currentWeapon, eWeapon::Shotgun);
  EXPECT_TRUE(asset.weaponData.isUnlocked());
  game->Game()->StartLevel();
  game->Step();
  EXPECT_FLOAT_EQ(Weapons().fireRate,
                  asset.weaponData.weaponUpgradeData.GetPropertyCurrentValue(game::WeaponPropertyType::Firerate));

  // The next start of the game, from the same data folder.
  game::GameOptions options;
  options.dataDir = game->temp.path();
  options.analyticsInitDelaySteps = 2;
  // The temporary folder belongs to the fixture's game object and survives the shutdown, so the
  // second Init finds the values that were saved.
  game->app.Shutdown();
  engine::content::ContentDiagnostics d;
  ASSERT_TRUE(game->app.Init(options, d)) << d.Report();
  for (int i = 0; i < 100 && !game->app.InGameScene(); ++i) game->app.Step();
  EXPECT_EQ(Weapons()._currentWeapon, eWeapon::Shotgun);
  // Looked up again instead of using `asset`, which was obtained before the shutdown.
  EXPECT_TRUE(game::DataManager::GetWeapon(eWeapon::Shotgun)->weaponData.isUnlocked());
  // The coins left after the purchase come back as well, so the restart neither refunds the weapon
  // nor charges for it again.
  EXPECT_FLOAT_EQ(Coins(), 200.0f);
}

}  // namespace
