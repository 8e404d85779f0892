#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "game/perks/CheckPointDeals.h"

namespace game {

// The repair deal: a free choice between the armor and the life perks, offered whether or not
// they can still be taken (one at its limit still gives its effect).
class RepairDeal : public CheckPointDeals {
 public:
  engine::Ref<engine::GameObject> perkCardsParent;
  std::vector<engine::Ref<PerkUICard>> currentPerkCards;
  PerkType selectedPerk = PerkType::PlayerArmor;

  CheckPointDealType DealType() const override { return CheckPointDealType::RepairDeal; }
  void InitializeRoom() override {}

  void OnPerkChosen(PerkType perk);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Sequence SpawnCardsLater();
  void DestroyCards();
};

}  // namespace game
