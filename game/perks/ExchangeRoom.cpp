/*
 * Offers to swap a perk the player already has for a new one. InitializeRoom draws one perk from
 * those in use and one from those available, and shows both as cards, of which only the new one
 * can be chosen. Choosing it removes the old perk, announces the exchange and closes the panel
 * after the delay.
 */
#include "game/perks/ExchangeRoom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/DataManager.h"
#include "game/perks/PerkDraw.h"
#include "game/perks/PerkManager.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/PerksData.h"

namespace game {

void ExchangeRoom::Awake() {
  // Subscribed once for the component's whole life, so enabling the panel only has to unlock the
  // button.
  if (engine::Button* button = noThanksButton.Get()) refuse_ = button->OnClick().Subscribe([this] { Refuse(); });
}

void ExchangeRoom::OnDestroy() { refuse_.Reset(); }

void ExchangeRoom::OnEnable() {
  CheckPointDeals::OnEnable();
  if (engine::Button* button = noThanksButton.Get()) button->SetInteractable(true);
}

void ExchangeRoom::OnDisable() { DestroyCards(); }

void ExchangeRoom::DestroyCards() {
  DestroyCard(usedPerkCard);
  DestroyCard(newPerkCard);
}

void ExchangeRoom::InitializeRoom() {
  const PerksData* perks = DataManager::GetPerksData();
  if (!perks) return;
  DestroyCards();
  usedPerks.clear();
  std::vector<const PerkData*> used;
  for (const PerkData& p : perks->allPerks) {
    // A perk counts as owned while its usage count is above zero.
    if (p.currentUsageCount() <= 0) continue;
    used.push_back(&p);
    usedPerks.push_back(PerksData::GetPerkType(&p));
  }
  engine::GameObject* message = noUsedPerksMessage.Get();
  // With nothing to give up there is no exchange: the message shows, no cards are made and only
  // refusing is left.
  if (used.empty()) {
    if (message) message->SetActive(true);
    return;
  }
  if (message) message->SetActive(false);

  engine::Random& random = scene().random();
  const PerkData* old = PerkDraw::Draw(used, dealSettings.usedPerkRarityProbabilities, random);
  selectedUsedPerk = PerksData::GetPerkType(old);
  const PerkData* fresh = PerkDraw::Draw(perks->GetAvailablePerks(), dealSettings.newPerkRarityProbabilities, random);
  // When no new perk can be drawn, BetterShoes is offered instead, looked up directly in the perk
  // data.
  selectedNewPerk = fresh ? PerksData::GetPerkType(fresh) : PerkType::BetterShoes;
  if (!fresh) fresh = perks->Find(selectedNewPerk);

  // The old card is for display only: it is not interactable and has an empty callback, which
  // SpawnCard does not attach.
  if (old) usedPerkCard = SpawnCard(*old, usedPerkCardParent.Get(), false, {});
  if (fresh) {
    newPerkCard = SpawnCard(*fresh, newPerkCardParent.Get(), true, [this](PerkType type) { OnNewPerkChosen(type); });
  }
}

void ExchangeRoom::OnNewPerkChosen(PerkType perk) {
  if (IsFinished()) return;
  selectedNewPerk = perk;
  // Both inputs are locked because the deal does not count as finished until the close delay ends.
  if (PerkUICard* card = newPerkCard.Get()) card->SetInteractable(false);
  if (engine::Button* button = noThanksButton.Get()) button->SetInteractable(false);
  // The card's selection has already taken the new perk (its count and its effect): it is not
  // counted a second time here.
  if (!PerkManager::IsInstanceNull()) PerkManager::Instance()->RemovePerk(selectedUsedPerk);
  // Raised after the removal, so listeners find the old perk already taken away.
  OnPerkExchanged.Raise(selectedUsedPerk, selectedNewPerk);
  CloseLater();
}

}  // namespace game
