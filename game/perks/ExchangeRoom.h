#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "game/perks/CheckPointDeals.h"

namespace engine {
class Button;
}

namespace game {

// The exchange: one perk already taken in this run (drawn by rarity) for one new perk. The card
// of the perk given up only shows; choosing the new card takes the new perk (once), gives up the
// old one (its count falls and its effect is undone) and closes. Without a perk taken yet only
// the message and the refuse button show.
class ExchangeRoom : public CheckPointDeals {
 public:
  // Old perk, new perk.
  static inline engine::StaticEvent<PerkType, PerkType> OnPerkExchanged;

  engine::Ref<engine::GameObject> usedPerkCardParent;
  engine::Ref<engine::GameObject> newPerkCardParent;
  engine::Ref<engine::Button> noThanksButton;
  engine::Ref<engine::GameObject> noUsedPerksMessage;
  engine::Ref<PerkUICard> usedPerkCard;
  engine::Ref<PerkUICard> newPerkCard;
  PerkType selectedUsedPerk = PerkType::BetterShoes;
  PerkType selectedNewPerk = PerkType::BetterShoes;
  std::vector<PerkType> usedPerks;

  CheckPointDealType DealType() const override { return CheckPointDealType::ExchangeRoom; }
  void InitializeRoom() override;

  void OnNewPerkChosen(PerkType perk);
  void Refuse() { CloseScreen(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void DestroyCards();

  engine::Subscription refuse_;
};

}  // namespace game
