#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/perks/CheckPointDeals.h"
#include "game/perks/ChestSettings.h"

namespace engine {
class Button;
}

namespace game {

class Chest;
class ChestSelect;

// The treasure deal: a reward chest drops onto the track ahead of the train; tapping opens it,
// it pays its coins and, once it is done, the checkpoint ends.
class TressureDeal : public CheckPointDeals {
 public:
  engine::Ref<engine::Button> _TapToOpen;
  engine::Ref<ChestSelect> chestPicture;  // the closed chest on the button, opened by the tap
  engine::Ref<Chest> _Chest;
  RewardChestSettings chestSettings;  // what the chest pays

  CheckPointDealType DealType() const override { return CheckPointDealType::TressureDeal; }
  void InitializeRoom() override;

  void Tap();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ChestDone();

  engine::Subscription tap_;
  engine::Subscription chestComplete_;
};

}  // namespace game
