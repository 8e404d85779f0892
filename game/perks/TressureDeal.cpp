/*
 * Runs the treasure deal of a checkpoint. Enabling it takes a chest from the pool and subscribes
 * to the button and to the chest's completion event; a tap opens the chest, and the event ends the
 * deal through ChestDone. Disabling drops both subscriptions.
 */
#include "game/perks/TressureDeal.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/economy/ResourcesManager.h"
#include "game/perks/Chest.h"
#include "game/perks/ChestSelect.h"
#include "game/services/PoolManager.h"
#include "game/services/RunTally.h"

namespace game {

void TressureDeal::OnEnable() {
  CheckPointDeals::OnEnable();
  if (engine::Button* button = _TapToOpen.Get()) tap_ = button->OnClick().Subscribe([this] { Tap(); });
  chestComplete_ = Chest::ChestRewardComplete.Subscribe([this] { ChestDone(); });
  // Cleared first, so a spawn that fails leaves no chest from an earlier deal behind.
  _Chest.Reset();
  if (!PoolManager::IsInstanceNull()) {
    if (engine::GameObject* object = PoolManager::Instance()->SpawnObject(ePoolItem::ChestReward)) {
      _Chest = object->GetComponent<Chest>();
    }
  }
}

void TressureDeal::OnDisable() {
  tap_.Reset();
  chestComplete_.Reset();
  // A chest never opened (the screen closed under it) goes back rather than stand on the track.
  if (Chest* chest = _Chest.Get(); chest && chest->gameObject().ActiveSelf() && !chest->IsOpening()) {
    if (!PoolManager::IsInstanceNull())
      PoolManager::Instance()->BackToPool(chest->gameObject(), ePoolItem::ChestReward);
  }
  // A chest that is already opening is only let go of here; it is not handed back to the pool.
  _Chest.Reset();
}

void TressureDeal::InitializeRoom() {
  if (engine::Button* button = _TapToOpen.Get()) {
    button->gameObject().SetActive(true);
    button->SetInteractable(true);
  }
  if (ChestSelect* picture = chestPicture.Get()) picture->Reset();
}

void TressureDeal::Tap() {
  // A tap after the end must neither count another chest nor pay again.
  if (IsFinished()) return;
  if (engine::Button* button = _TapToOpen.Get()) button->gameObject().SetActive(false);
  if (ChestSelect* picture = chestPicture.Get()) picture->Chest();
  RunTally::Count("chestsOpened");
  if (Chest* chest = _Chest.Get(); chest && chest->gameObject().ActiveInHierarchy()) {
    chest->OpenChest();
    return;
  }
  // No chest came from the pool: the coins are paid at once so the checkpoint still ends.
  ResourcesManager::AddResources(ResourceType::Coins,
                                 static_cast<float>(chestSettings.coinCount) * chestSettings.coinValue);
  // Raising the chest's own event reaches ChestDone through the subscription made in OnEnable, so
  // both ways of paying finish alike.
  Chest::ChestRewardComplete.Raise();
}

void TressureDeal::ChestDone() { Finish(); }

}  // namespace game
