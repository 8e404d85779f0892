/*
 * Answers perk offers and checkpoint deals for the autopilot. Two functions are registered, one
 * for the perk selection screen and one for the checkpoint's active deal, and each gives an empty
 * press unless its screen is open and not closing. Neither keeps any state: the decision's number
 * picks the card and settles whether a deal is taken, so the answer holds from step to step while
 * the cards and the player's health stay the same.
 */
#include "game/scene/AutopilotPerkScreens.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/perks/CheckPointScreen.h"
#include "game/perks/DevilDeal.h"
#include "game/perks/ExchangeRoom.h"
#include "game/perks/PerkSelectionScreen.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/RepairDeal.h"
#include "game/perks/TressureDeal.h"
#include "game/player/PlayerStates.h"
#include "game/scene/Autopilot.h"

namespace game {

namespace {

engine::Button* Pressable(engine::Button* b) {
  return b && b->IsActiveAndEnabled() && b->IsInteractable() ? b : nullptr;
}

// The card's own flag must agree with its button's state, so a card that is not ready is passed
// over even if its button could be pressed.
engine::Button* CardButton(const engine::Ref<PerkUICard>& ref) {
  const PerkUICard* card = ref.Get();
  return card && card->isInteractable ? Pressable(card->selectButton.Get()) : nullptr;
}

// The cards that can be tapped, in order.
std::vector<engine::Button*> CardButtons(const std::vector<engine::Ref<PerkUICard>>& cards) {
  std::vector<engine::Button*> out;
  for (const auto& ref : cards) {
    if (engine::Button* b = CardButton(ref)) out.push_back(b);
  }
  return out;
}

// FindObjectOfType may return a screen that is not showing, hence the further tests.
template <class S>
S* OpenScreen(engine::Scene& scene) {
  S* screen = scene.FindObjectOfType<S>();
  return screen && screen->IsOpen() && !screen->IsClosing() ? screen : nullptr;
}

AutopilotPress PerkChoice(engine::Scene& scene, std::uint64_t choice) {
  PerkSelectionScreen* screen = OpenScreen<PerkSelectionScreen>(scene);
  if (!screen) return {};
  const std::vector<engine::Button*> cards = CardButtons(screen->currentPerkCards);
  if (cards.empty()) return {};
  // The index runs over tappable cards only: with three of them, a choice of 8 takes index 2, the
  // last.
  return {cards[choice % cards.size()], "perk"};
}

AutopilotPress Deal(engine::Scene& scene, std::uint64_t choice) {
  CheckPointScreen* screen = OpenScreen<CheckPointScreen>(scene);
  if (!screen) return {};
  CheckPointDeals* deal = screen->ActiveDeal();
  if (!deal || deal->IsFinished()) return {};
  if (auto* devil = dynamic_cast<DevilDeal*>(deal)) {
    // Health is the price: a player with plenty to spare takes it most of the time.
    const PlayerStates* character = scene.FindObjectOfType<PlayerStates>();
    // Health must be above twice the price, so more than the price itself remains: at a cost of
    // 20, 41 is enough and 40 is not. Without a character the deal is refused.
    const bool canPay = character && character->currentHealth > 2.0f * devil->dealSettings.devilHealthCost;
    engine::Button* card = CardButton(devil->currentPerkCard);
    // Three of four remainders accept: 9 takes the card, 8 refuses it.
    if (card && canPay && choice % 4 != 0) return {card, "deal"};
    // If the refusal cannot be pressed yet the button is null, which the autopilot treats as no
    // press, and it asks again on a later step.
    return {Pressable(devil->_NoThanksButton.Get()), "deal"};
  }
  if (auto* exchange = dynamic_cast<ExchangeRoom*>(deal)) {
    engine::Button* card = CardButton(exchange->newPerkCard);
    // No price is weighed here; only the draw can turn down a card that is ready.
    if (card && choice % 4 != 0) return {card, "deal"};
    // Still dealing out its cards: wait for them rather than refuse unseen.
    if (exchange->newPerkCard && !card) return {};
    return {Pressable(exchange->noThanksButton.Get()), "deal"};
  }
  if (auto* repair = dynamic_cast<RepairDeal*>(deal)) {
    // A repair deal is never refused; one of its tappable cards is picked.
    const std::vector<engine::Button*> cards = CardButtons(repair->currentPerkCards);
    if (cards.empty()) return {};
    return {cards[choice % cards.size()], "deal"};
  }
  if (auto* treasure = dynamic_cast<TressureDeal*>(deal)) return {Pressable(treasure->_TapToOpen.Get()), "deal"};
  // A deal of another kind gets no press from here.
  return {};
}

}  // namespace

void AddPerkScreens(Autopilot& autopilot) {
  // The order matters: the first function to name a button wins, so an open perk choice is
  // answered before a deal.
  autopilot.AddScreen(PerkChoice);
  autopilot.AddScreen(Deal);
}

}  // namespace game
