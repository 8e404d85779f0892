/*
 * Holds what the deal panels share: activation, the single report of the deal's end, the delayed
 * close and the making of perk cards. A chosen card normally leads through CloseLater to
 * CloseScreen, while a refusal goes to CloseScreen directly; both end in Finish, which tells the
 * screen.
 */
#include "game/perks/CheckPointDeals.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "game/core/DataManager.h"
#include "game/perks/CheckPointScreen.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/PerksData.h"

namespace game {

void CheckPointDeals::OnEnable() { finished_ = false; }

void CheckPointDeals::ActivateRoom() {
  // Cleared here as well as in OnEnable, so a panel that is already on also starts a fresh deal.
  finished_ = false;
  gameObject().SetActive(true);
  InitializeRoom();
}

void CheckPointDeals::DeactivateRoom() { gameObject().SetActive(false); }

bool CheckPointDeals::Finish() {
  if (finished_) return false;
  // Set before the screen is told, so a call that comes back here during the report returns false.
  finished_ = true;
  StopSequence(closing_);
  if (CheckPointScreen* screen = _CheckPointScreen.Get()) screen->OnCheckPointComplete();
  return true;
}

void CheckPointDeals::CloseScreen() {
  if (!Finish()) return;
  DeactivateRoom();
}

void CheckPointDeals::CloseLater() {
  // Restarts the wait, so repeated calls leave one pending close.
  StopSequence(closing_);
  closing_ = StartSequence(CloseAfter(dealSettings.closeDelay));
}

engine::Sequence CheckPointDeals::CloseAfter(float seconds) {
  co_await engine::WaitRealtime(seconds);
  CloseScreen();
}

PerkUICard* CheckPointDeals::SpawnCard(const PerkData& perk, engine::GameObject* parent, bool interactable,
                                       std::function<void(PerkType)> callback) {
  if (!cardTemplate) return nullptr;
  engine::GameObject& object =
      scene().Instantiate(*cardTemplate, parent ? &parent->transform() : &gameObject().transform());
  PerkUICard* card = object.GetComponent<PerkUICard>();
  // A template without a PerkUICard would leave a stray object, so the instance is removed again.
  if (!card) {
    scene().Destroy(object);
    return nullptr;
  }
  card->settings = cardSettings;
  card->SetData(perk, DataManager::GetPerksData());
  card->SetInteractable(interactable);
  if (callback) card->SetSelectionCallback(std::move(callback));
  return card;
}

// The reference ends up empty whether or not a card was there, so callers may clear before each
// deal.
void CheckPointDeals::DestroyCard(engine::Ref<PerkUICard>& card) {
  if (PerkUICard* c = card.Get()) {
    c->gameObject().SetActive(false);
    c->scene().Destroy(c->gameObject());
  }
  card.Reset();
}

}  // namespace game
