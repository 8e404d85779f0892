/*
 * Shows the repair deal's perk cards and closes the deal once one is taken. Enabling it starts a
 * sequence that waits, spawns a card for each desired perk and stacks them. A tapped card calls
 * back into OnPerkChosen, which shuts the cards off and starts the closing; disabling the deal
 * destroys them.
 */
#include "game/perks/RepairDeal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/DataManager.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/PerksData.h"
#include "game/services/SoundManager.h"

namespace game {

void RepairDeal::OnEnable() {
  CheckPointDeals::OnEnable();
  // Cards of an earlier showing go before new ones are scheduled, so the list holds a single set.
  DestroyCards();
  StartSequence(SpawnCardsLater());
}

void RepairDeal::OnDisable() { DestroyCards(); }

void RepairDeal::DestroyCards() {
  for (engine::Ref<PerkUICard>& card : currentPerkCards) DestroyCard(card);
  currentPerkCards.clear();
}

engine::Sequence RepairDeal::SpawnCardsLater() {
  co_await engine::WaitRealtime(dealSettings.repairCardsDelay);
  const PerksData* perks = DataManager::GetPerksData();
  if (!perks) co_return;
  for (PerkType type : dealSettings.repairDesiredPerks) {
    const PerkData* perk = perks->Find(type);
    // A perk without a record gets no card and leaves no gap, since only spawned cards are
    // stacked.
    if (!perk) continue;
    if (PerkUICard* card = SpawnCard(*perk, perkCardsParent.Get(), true, [this](PerkType t) { OnPerkChosen(t); })) {
      currentPerkCards.emplace_back(card);
    }
  }
  std::vector<PerkUICard*> shown;
  for (const auto& ref : currentPerkCards) shown.push_back(ref.Get());
  PerkUICard::Stack(shown, cardStep);
}

void RepairDeal::OnPerkChosen(PerkType perk) {
  if (IsFinished()) return;
  selectedPerk = perk;
  for (engine::Ref<PerkUICard>& ref : currentPerkCards) {
    if (PerkUICard* card = ref.Get()) {
      card->SetInteractable(false);
      // The other card goes: one tapped just after this one would otherwise give its perk too.
      if (card->currentPerk != perk) card->gameObject().SetActive(false);
    }
    if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(eSounds::Buy);
  }
  CloseLater();
}

}  // namespace game
