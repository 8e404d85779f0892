/*
 * Plays the checkpoint screen's deals in a running game and checks what they cost, give and
 * announce. A shared fixture hands the wanted deal the whole draw weight before the screen opens,
 * then steps the game until its cards can be read. The tests press the same buttons and cards a
 * player would, step on, and compare perk counts, player levels and the number of finish events
 * with values noted beforehand. The first test only asks the screen which panel a given draw
 * selects, and the last lets the train reach a station instead of opening the screen directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/event/Subscription.h"
#include "game/economy/ResourcesManager.h"
#include "game/perks/Chest.h"
#include "game/perks/ChestCallbacks.h"
#include "game/perks/DevilDeal.h"
#include "game/perks/ExchangeRoom.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/RepairDeal.h"
#include "game/perks/TressureDeal.h"
#include "game/player/PlayerStates.h"
#include "game/progression/PlayerData.h"
#include "game/rooms/EnemySpawner.h"
#include "game/rooms/WaveData.h"
#include "game/services/RunTally.h"
#include "game/train/TrainCheckpoint.h"
#include "game/train/TrainController.h"
#include "tests/game/perks/PerkGame.h"

using game::CheckPointDealType;
using game::GameStates;
using game::PerkType;

namespace {

// The shipped game at a checkpoint whose deal is chosen by the test.
struct DealGame : perktest::PerkGame {
  // Adds up over the whole life of the game, so a second deal in the same test is expected to
  // bring it to 2.
  int finished = 0;
  // The callback holds this, so the fixture must stay at its address while subscribed. It is
  // declared after the counter it writes to and is therefore destroyed before it.
  engine::Subscription finishedSub = game::CheckPointScreen::OnCheckPointFinished.Subscribe([this] { ++finished; });

  // Searches the screen's own list, skips empty references and gives the first panel of that type,
  // or null when there is none.
  game::CheckPointDeals* Panel(CheckPointDealType type) {
    for (const auto& ref : Checkpoint()._AllCheckPointDeals) {
      if (ref && ref->DealType() == type) return ref.Get();
    }
    return nullptr;
  }
  // Opens the checkpoint screen with that deal and lets its cards come.
  template <class Deal>
  Deal& Open(CheckPointDealType type) {
    // A single entry of weight 100 covers the whole range of the draw, so chance plays no part. It
    // has to be in place before the screen is shown.
    Checkpoint().dealProbabilities = {{Panel(type), 100.0f}};
    scene().FindObjectOfType<game::ScreenManager>()->ShowScreen(game::eScreen::CheckPointScreen);
    Step(12);
    EXPECT_EQ(Checkpoint().ActiveDeal(), Panel(type));
    // Deal must be the class that stands behind type, because the result of the cast is
    // dereferenced at once.
    return *dynamic_cast<Deal*>(Panel(type));
  }
  bool Closed() { return !Checkpoint().IsOpen(); }
};

// Goes through the card's button rather than applying the perk, so the deal's own handling of a
// choice is what gets tested.
void Tap(game::PerkUICard& card) { card.selectButton->Press(); }

}  // namespace

// DealFor takes the draw as an argument, which lets the borders be tested exactly. Weights add up
// in list order to 25, 50, 75 and 100, and the first sum that reaches the draw wins. A border
// belongs to the lower panel: 25 gives panel 0, 25.5 gives panel 1.
TEST(CheckPointScreen, WithEqualWeightsEachQuarterOfTheDrawGivesTheNextPanelInOrder) {
  DealGame game;
  game::CheckPointScreen& screen = game.Checkpoint();
  ASSERT_EQ(screen._AllCheckPointDeals.size(), 4u);
  std::vector<game::CheckPointDeals*> panels;
  for (const auto& ref : screen._AllCheckPointDeals) panels.push_back(ref.Get());
  screen.dealProbabilities.clear();
  for (game::CheckPointDeals* p : panels) screen.dealProbabilities.push_back({p, 25.0f});
  const struct {
    float r;
    std::size_t panel;
  } cases[] = {{0.0f, 0}, {25.0f, 0}, {25.5f, 1}, {50.0f, 1}, {74.0f, 2}, {75.5f, 3}, {100.0f, 3}};
  // For r = 74 the sums 25 and 50 fall short and 75 reaches it, which is panel 2.
  for (const auto& c : cases) EXPECT_EQ(screen.DealFor(c.r), panels[c.panel]) << "r = " << c.r;
  // An entry that names no panel is passed over; with none reached the first named one wins.
  screen.dealProbabilities = {{nullptr, 50.0f}, {panels[2], 10.0f}};
  // 40 lies outside the 10 that the named panel holds, so the answer comes from the fallback and
  // not from an ordinary hit.
  EXPECT_EQ(screen.DealFor(40.0f), panels[2]);
  screen.dealProbabilities = {{nullptr, 100.0f}};
  // With no named entry there is nothing to fall back on, and the result is null.
  EXPECT_EQ(screen.DealFor(40.0f), nullptr);
}

TEST(DevilDeal, ItNeverOffersLifeOrRepairAndWithNothingElseOnlyRefusingIsLeft) {
  DealGame game;
  // Two of the three available perks are ones this deal must leave out, so the card can only be
  // FireBullet, whatever the draw.
  game.OnlyAvailable({PerkType::PlayerLife, PerkType::FastRepair, PerkType::FireBullet});
  auto& devil = game.Open<game::DevilDeal>(CheckPointDealType::DevilDeal);
  ASSERT_TRUE(devil.currentPerkCard);
  EXPECT_EQ(devil.currentPerkCard->currentPerk, PerkType::FireBullet);
  devil._NoThanksButton->Press();
  // The finish event comes within the press itself, before any step. Closing the screen and
  // resuming play are checked only after a second of game time.
  EXPECT_EQ(game.finished, 1);
  game.StepFor(1.0);
  EXPECT_TRUE(game.Closed());
  EXPECT_EQ(game.State(), GameStates::Playing);

  game.OnlyAvailable({PerkType::PlayerLife, PerkType::FastRepair});
  auto& again = game.Open<game::DevilDeal>(CheckPointDealType::DevilDeal);
  // The panel is used for the second time here, so this also shows that the card of the first
  // visit does not linger.
  EXPECT_FALSE(again.currentPerkCard);
  again._NoThanksButton->Press();
  EXPECT_EQ(game.finished, 2);
}

TEST(DevilDeal, ThePerkCostsHealthPastTheShieldAndTheDealEndsOnceEvenIfRefusedAfterwards) {
  DealGame game;
  game::PlayerStates& character = *game::PlayerStates::Instance();
  // Low enough for the price to kill. If the shield took part of the blow, the character could
  // survive and the check on isDead would fail.
  character.currentHealth = 15.0f;
  auto& devil = game.Open<game::DevilDeal>(CheckPointDealType::DevilDeal);
  ASSERT_TRUE(devil.currentPerkCard);
  // Noted before the tap, so that the later check does not depend on the card still being there.
  const PerkType perk = devil.currentPerkCard->currentPerk;
  Tap(*devil.currentPerkCard);
  game.StepFor(0.3);
  // The perk is already taken when the price kills.
  EXPECT_EQ(game.Catalogue().GetCurrentUsage(perk), 1);
  EXPECT_TRUE(character.isDead);
  // The deal has already ended through the card. A refusal that ended it again would raise
  // finished to 2.
  devil._NoThanksButton->Press();
  game.StepFor(1.0);
  EXPECT_EQ(game.finished, 1);
  EXPECT_TRUE(game.Closed());
}

TEST(RepairDeal, BothCardsComeEvenAtTheirLimitAndTakingOneGivesItsEffectWithoutCountingMore) {
  DealGame game;
  // With every perk at its limit, a deal that offered only available perks would have no cards to
  // show.
  game.UseUpEveryPerk();
  // Read after the perks are used up, so the comparison below sees only what the tapped card adds.
  const int shield =
      game::DataManager::GetPlayerData()->GetPropertyCurrentLevel(game::PlayerPropertyType::PlayerShield);
  auto& repair = game.Open<game::RepairDeal>(CheckPointDealType::RepairDeal);
  ASSERT_EQ(repair.currentPerkCards.size(), 2u);
  EXPECT_EQ(repair.currentPerkCards[0]->currentPerk, PerkType::PlayerArmor);
  EXPECT_EQ(repair.currentPerkCards[1]->currentPerk, PerkType::PlayerLife);
  // Every perk is used up, so the current count is the limit itself. Taking the card must leave it
  // there while the shield level still rises by one.
  const int limit = game.Catalogue().GetCurrentUsage(PerkType::PlayerArmor);
  Tap(*repair.currentPerkCards[0]);
  game.Step(2);
  Tap(*repair.currentPerkCards[1]);  // too late: the choice is made
  game.StepFor(1.0);
  EXPECT_EQ(game.Catalogue().GetCurrentUsage(PerkType::PlayerArmor), limit);
  EXPECT_EQ(game::DataManager::GetPlayerData()->GetPropertyCurrentLevel(game::PlayerPropertyType::PlayerShield),
            shield + 1);
  // The second card would have raised this level, so it shows that the late tap had no effect.
  EXPECT_EQ(game::DataManager::GetPlayerData()->GetPropertyCurrentLevel(game::PlayerPropertyType::PlayerHealth), 1);
  EXPECT_EQ(game.finished, 1);
  EXPECT_TRUE(game.Closed());
}

TEST(ExchangeRoom, TheNewPerkIsCountedOnceAndTheOldOneIsGivenUpWithItsEffect) {
  DealGame game;
  using P = game::PlayerPropertyType;
  // Gives the room a perk to trade away. The speed level noted next already includes it, so giving
  // it up must show as speed - 1.
  game.Perks().ApplyPerk(PerkType::BetterShoes);
  const int speed = game::DataManager::GetPlayerData()->GetPropertyCurrentLevel(P::PlayerSpeed);
  std::vector<std::pair<PerkType, PerkType>> exchanged;
  engine::Subscription sub =
      game::ExchangeRoom::OnPerkExchanged.Subscribe([&](PerkType o, PerkType n) { exchanged.emplace_back(o, n); });
  // Shoes are the one perk taken; the revive is the only one that can be taken (the rest are
  // locked, the shoes too, so they are not offered back).
  for (const game::PerkData& p : game.Catalogue().allPerks) p.setUnlocked(false);
  // Has to follow the loop that locks everything, or the revive would be locked again.
  game.Catalogue().SetPerkUnlocked(PerkType::Revive, true);
  auto& exchange = game.Open<game::ExchangeRoom>(CheckPointDealType::ExchangeRoom);
  ASSERT_TRUE(exchange.usedPerkCard && exchange.newPerkCard);
  EXPECT_EQ(exchange.usedPerkCard->currentPerk, PerkType::BetterShoes);
  // The old perk's card is there to be seen. The exchange is made by tapping the new one.
  EXPECT_FALSE(exchange.usedPerkCard->isInteractable);
  EXPECT_EQ(exchange.newPerkCard->currentPerk, PerkType::Revive);
  EXPECT_FALSE(exchange.noUsedPerksMessage->ActiveSelf());
  Tap(*exchange.newPerkCard);
  game.StepFor(1.0);
  EXPECT_EQ(game.Catalogue().GetCurrentUsage(PerkType::Revive), 1);
  EXPECT_EQ(game.Catalogue().GetCurrentUsage(PerkType::BetterShoes), 0);
  EXPECT_EQ(game::DataManager::GetPlayerData()->GetPropertyCurrentLevel(P::PlayerSpeed), speed - 1);
  // Comparing the whole list checks three things at once: one event was raised, the old perk comes
  // first, and the new one second.
  EXPECT_EQ(exchanged, (std::vector<std::pair<PerkType, PerkType>>{{PerkType::BetterShoes, PerkType::Revive}}));
  EXPECT_EQ(game.finished, 1);
}

TEST(ExchangeRoom, WithNoPerkTakenItShowsItsMessageAndOnlyRefusing) {
  DealGame game;
  auto& exchange = game.Open<game::ExchangeRoom>(CheckPointDealType::ExchangeRoom);
  EXPECT_TRUE(exchange.noUsedPerksMessage->ActiveSelf());
  // No perk was applied in this fresh game, so there is nothing to trade and both cards stay
  // empty. Refusing must still end the deal.
  EXPECT_FALSE(exchange.usedPerkCard);
  EXPECT_FALSE(exchange.newPerkCard);
  exchange.noThanksButton->Press();
  EXPECT_EQ(game.finished, 1);
}

TEST(ExchangeRoom, AMultiplePerkThatCanStillBeTakenMayComeBackAsTheNewOne) {
  DealGame game;
  // The only perk taken, and the only one that can be taken (the rest are locked).
  for (const game::PerkData& p : game.Catalogue().allPerks) p.setUnlocked(false);
  game.Catalogue().SetPerkUnlocked(PerkType::MoreBullets, true);
  // Sets only the count, without the perk's effect. One use makes it a perk that can be given up,
  // yet leaves room to take it again.
  game.Catalogue().SetPerkUsage(PerkType::MoreBullets, 1);
  auto& exchange = game.Open<game::ExchangeRoom>(CheckPointDealType::ExchangeRoom);
  ASSERT_TRUE(exchange.usedPerkCard && exchange.newPerkCard);
  EXPECT_EQ(exchange.usedPerkCard->currentPerk, PerkType::MoreBullets);
  EXPECT_EQ(exchange.newPerkCard->currentPerk, PerkType::MoreBullets);
}

// The treasure deal at a real perk station: the train stops, the deal comes, the chest on the
// track pays its coins, and the station sends the train on with the next wave.
TEST(TressureDeal, AtAPerkStationTheChestPaysAndTheTrainLeaves) {
  DealGame game;
  // Declared before the scope that refers to it, so it outlives that scope. Both come before the
  // wave ends, so that the station's events are counted.
  game::RunTally tally;
  game::ScopedRunTally scoped(tally);
  game::TrainController& train = *game::TrainController::Instance();
  // Only the weights are set here. Open would show the screen at once and skip the train's stop.
  game.Checkpoint().dealProbabilities = {{game.Panel(CheckPointDealType::TressureDeal), 100.0f}};
  game::WaveData wave;
  wave.hasCheckPoint = true;
  // Stands in for a fought wave: the flag on the wave is what sends the train to a station.
  game::EnemySpawner::OnWaveEnded.Raise(wave);
  ASSERT_TRUE(game.StepUntil([&] { return game.Checkpoint().IsOpen(); }, 60.0))
      << "the train never reached the station";
  EXPECT_EQ(game.State(), GameStates::Paused);
  auto& treasure = *dynamic_cast<game::TressureDeal*>(game.Checkpoint().ActiveDeal());
  ASSERT_TRUE(treasure._Chest);
  game::Chest& chest = *treasure._Chest;
  game.StepFor(1.2);  // it drops in on the track ahead
  EXPECT_TRUE(chest._ChestCallBacks->gameObject().ActiveSelf());
  // Noted just before opening, so coins gained on the way do not count towards the 20 expected.
  const float coins = game::ResourcesManager::AvailableAmount(game::ResourceType::Coins);
  int complete = 0;
  engine::Subscription sub = game::Chest::ChestRewardComplete.Subscribe([&] { ++complete; });
  treasure._TapToOpen->Press();
  EXPECT_FALSE(treasure._TapToOpen->gameObject().ActiveSelf());
  game.StepFor(2.0);
  EXPECT_FLOAT_EQ(game::ResourcesManager::AvailableAmount(game::ResourceType::Coins) - coins, 20.0f);
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(game.finished, 1);
  EXPECT_FALSE(chest.gameObject().ActiveSelf());  // back in its pool
  EXPECT_TRUE(game.Closed());
  EXPECT_EQ(game.State(), GameStates::Playing);
  // Measured after the screen has closed, so the distance gained below belongs to the departure
  // and not to the approach.
  const float at = train.Movement().DistanceTravelled();
  game.StepFor(2.0);
  // Boosting away, then easing back to its cruise speed.
  EXPECT_NE(train.Movement().State(), game::TrainState::Stopped);
  EXPECT_GT(train.Movement().DistanceTravelled(), at + 1.0f);
  EXPECT_EQ(tally.Get("stationsLeft"), 1);
  EXPECT_EQ(tally.Get("checkpointDeals"), 1);
  EXPECT_EQ(tally.Get("chestsOpened"), 1);
}
