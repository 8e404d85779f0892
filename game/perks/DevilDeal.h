#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/perks/CheckPointDeals.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The devil deal: one random perk (never life or repair), paid for with some of the character's
// health, past its shield; a character with too little health dies of it, its perk already
// taken. With nothing to draw only refusing is possible.
class DevilDeal : public CheckPointDeals {
 public:
  engine::Ref<engine::Button> _NoThanksButton;
  engine::Ref<engine::GameObject> perkCardParent;
  engine::Ref<engine::Text> priceText;  // says what the deal costs
  engine::Ref<PerkUICard> currentPerkCard;
  PerkType selectedPerk = PerkType::BetterShoes;

  CheckPointDealType DealType() const override { return CheckPointDealType::DevilDeal; }
  void InitializeRoom() override {}

  void OnPerkChosen(PerkType perk);
  void Refuse() { CloseScreen(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SpawnPerkCard();

  engine::Subscription refuse_;
};

}  // namespace game
