/*
 * Offers one perk card for a price in health. The card is dealt when the panel is enabled, because
 * InitializeRoom does nothing here, and is destroyed when the panel is disabled. Choosing it locks
 * both inputs, takes the health and closes after the delay; refusing closes at once without a
 * price.
 */
#include "game/perks/DevilDeal.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/NumberFormat.h"
#include "game/perks/PerkDraw.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/PerksData.h"
#include "game/player/PlayerStates.h"
#include "game/services/SoundManager.h"

namespace game {

void DevilDeal::OnEnable() {
  CheckPointDeals::OnEnable();
  if (engine::Button* button = _NoThanksButton.Get()) {
    // The button may still be locked from a choice made at an earlier checkpoint.
    button->SetInteractable(true);
    refuse_ = button->OnClick().Subscribe([this] { Refuse(); });
  }
  if (engine::Text* text = priceText.Get()) {
    text->SetText("A perk for " + FormatNumber(dealSettings.devilHealthCost, "F0") + " of your health");
  }
  SpawnPerkCard();
}

void DevilDeal::OnDisable() {
  refuse_.Reset();
  DestroyCard(currentPerkCard);
}

void DevilDeal::SpawnPerkCard() {
  DestroyCard(currentPerkCard);
  const PerksData* perks = DataManager::GetPerksData();
  if (!perks) return;
  std::vector<const PerkData*> candidates;
  for (const PerkData* p : perks->GetAvailablePerks()) {
    const PerkType type = PerksData::GetPerkType(p);
    const auto& excluded = dealSettings.devilExcludedPerks;
    // Excluded types are dropped before the draw, so they can't come up whatever their rarity
    // weighs.
    if (std::find(excluded.begin(), excluded.end(), type) == excluded.end()) candidates.push_back(p);
  }
  const PerkData* perk = PerkDraw::Draw(candidates, dealSettings.devilRarityProbabilities, scene().random());
  // With no perk drawn there is no card, and the refuse button is the way out.
  if (!perk) return;
  currentPerkCard = SpawnCard(*perk, perkCardParent.Get(), true, [this](PerkType type) { OnPerkChosen(type); });
}

void DevilDeal::OnPerkChosen(PerkType perk) {
  if (IsFinished()) return;
  selectedPerk = perk;
  // IsFinished stays false until the close delay has passed, so locking the card and the button is
  // what prevents a second payment or a refusal meanwhile.
  if (PerkUICard* card = currentPerkCard.Get()) card->SetInteractable(false);
  // The price is paid once: no refusing after the choice.
  if (engine::Button* button = _NoThanksButton.Get()) button->SetInteractable(false);
  if (!PlayerStates::IsInstanceNull()) PlayerStates::Instance()->DecreaseHealthDirect(dealSettings.devilHealthCost);
  if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySoundFX(eSounds::Buy);
  CloseLater();
}

}  // namespace game
