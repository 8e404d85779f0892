/*
 * Opens the checkpoint screen with one deal panel and closes it when that deal reports back.
 * OpenScreen switches all panels off, picks one by weight or at random, and activates it. The
 * panel later calls OnCheckPointComplete, which counts the deal, raises the event and asks for the
 * screen to be hidden.
 */
#include "game/perks/CheckPointScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/IScreenManager.h"
#include "game/perks/CheckPointDeals.h"
#include "game/services/RunTally.h"

namespace game {

void CheckPointScreen::DeactivateAll() {
  for (const auto& ref : _AllCheckPointDeals) {
    if (CheckPointDeals* deal = ref.Get()) deal->DeactivateRoom();
  }
}

void CheckPointScreen::OpenScreen(const ScreenParameters& parameters) {
  // Off before the screen comes on: a panel left on by the last checkpoint would otherwise
  // start its deal (and take a chest) for a moment.
  DeactivateAll();
  ScreenBase::OpenScreen(parameters);

  CheckPointDeals* chosen = nullptr;
  std::vector<CheckPointDeals*> panels;
  for (const auto& ref : _AllCheckPointDeals) {
    if (CheckPointDeals* deal = ref.Get()) panels.push_back(deal);
  }
  if (panels.empty()) return;
  engine::Random& random = scene().random();
  if (!dealProbabilities.empty()) chosen = DealFor(random.Range(0.0f, 100.0f));
  // Used when there are no weights, or when no weighted entry names an existing panel.
  if (!chosen) chosen = panels[static_cast<std::size_t>(random.Range(0, static_cast<int>(panels.size())))];
  // Must be set before activation, since the panel reports its end through this reference.
  chosen->_CheckPointScreen = this;
  chosen->ActivateRoom();
}

void CheckPointScreen::CloseScreen() {
  ScreenBase::CloseScreen();
  // The panels go off only if the base class really left the screen closed.
  if (!IsOpen()) DeactivateAll();
}

CheckPointDeals* CheckPointScreen::DealFor(float r) const {
  std::vector<const CheckPointDealProbability*> sorted;
  for (const CheckPointDealProbability& p : dealProbabilities) sorted.push_back(&p);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const CheckPointDealProbability* a, const CheckPointDealProbability* b) {
                     return a->probability < b->probability;
                   });
  // Weights 20, 50 and 30 sort to 20, 30, 50 with running sums 20, 50, 100, so a draw of 35 picks
  // the entry of weight 30. If that entry has no panel, the loop goes on to the next one, whose
  // sum also reaches r.
  float sum = 0.0f;
  for (const CheckPointDealProbability* p : sorted) {
    sum += p->probability;
    if (r <= sum) {
      if (CheckPointDeals* deal = p->dealType.Get()) return deal;
    }
  }
  // Reached when the weights add up to less than the draw, such as 90 against 95; this search
  // follows the authored order, not the sorted one.
  for (const CheckPointDealProbability& p : dealProbabilities) {
    if (CheckPointDeals* deal = p.dealType.Get()) return deal;
  }
  return nullptr;
}

CheckPointDeals* CheckPointScreen::ActiveDeal() const {
  for (const auto& ref : _AllCheckPointDeals) {
    if (CheckPointDeals* deal = ref.Get(); deal && deal->gameObject().ActiveSelf()) return deal;
  }
  return nullptr;
}

void CheckPointScreen::OnCheckPointComplete() {
  RunTally::Count("checkpointDeals");
  OnCheckPointFinished.Raise();
  HideScreen();
}

void CheckPointScreen::HideScreen() { ScreenRequests::HideScreen(scene(), eScreen::CheckPointScreen, false); }

}  // namespace game
