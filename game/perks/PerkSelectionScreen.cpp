/*
 * Runs a perk offer from opening to choice. OpenScreen clears the old cards, draws different perks
 * from those still available and shows a card for each; a card reports back to OnPerkCardSelected,
 * which closes the screen and opens it again while requests are waiting. CloseScreen drops the
 * waiting requests unless choosing_ marks the closing as the result of a choice.
 */
#include "game/perks/PerkSelectionScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/core/DataManager.h"
#include "game/core/IScreenManager.h"
#include "game/perks/PerkDraw.h"
#include "game/perks/PerkUICard.h"
#include "game/perks/PerksData.h"
#include "game/services/RunTally.h"

namespace game {

namespace {
constexpr engine::Key kCardKeys[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3};
}

void PerkSelectionScreen::Request(const engine::Scene& scene) {
  ScreenRequests::ShowScreen(scene, eScreen::PerkSelectionScreen, false);
}

void PerkSelectionScreen::OnShowWhileOpen(const ScreenParameters& /*parameters*/) { ++pendingRequests_; }

void PerkSelectionScreen::OpenScreen(const ScreenParameters& parameters) {
  ScreenBase::OpenScreen(parameters);
  DestroyCards();
  perksData = DataManager::GetPerksData();
  std::vector<const PerkData*> candidates;
  if (perksData) candidates = perksData->GetAvailablePerks();
  if (candidates.empty()) {
    // Cleared before closing, and the event comes last, so its listeners find the screen already
    // told to close and no request waiting.
    pendingRequests_ = 0;
    CloseScreen();
    OnNothingToOffer.Raise();
    return;
  }
  engine::Random& random = scene().random();
  for (int i = 0; i < numberOfPerksToShow && !candidates.empty(); ++i) {
    const PerkData* perk = PerkDraw::Draw(candidates, rarityProbabilities, random);
    selectedPerksForDisplay.push_back(perk);
    // Taking the drawn perk out keeps the cards different. With two candidates and three cards
    // wanted, the loop ends after two.
    candidates.erase(std::find(candidates.begin(), candidates.end(), perk));
  }
  ShowCards();
  RunTally::Count("perkOffers");
}

void PerkSelectionScreen::ShowCards() {
  engine::GameObject* parent = perkCardsParent.Get();
  if (!cardTemplate) return;
  for (const PerkData* perk : selectedPerksForDisplay) {
    engine::GameObject& object =
        scene().Instantiate(*cardTemplate, parent ? &parent->transform() : &gameObject().transform());
    PerkUICard* card = object.GetComponent<PerkUICard>();
    if (!card) {
      // A template without a card shows nothing.
      scene().Destroy(object);
      continue;
    }
    card->settings = cardSettings;
    card->SetData(*perk, perksData);
    card->SetSelectionCallback([this](PerkType type) { OnPerkCardSelected(type); });
    currentPerkCards.emplace_back(card);
  }
  std::vector<PerkUICard*> shown;
  for (const auto& ref : currentPerkCards) shown.push_back(ref.Get());
  PerkUICard::Stack(shown, cardStep);
}

void PerkSelectionScreen::DestroyCards() {
  for (const engine::Ref<PerkUICard>& ref : currentPerkCards) {
    if (PerkUICard* card = ref.Get()) {
      // Off at once, so a card whose delay is still running takes no perk after the choice.
      card->gameObject().SetActive(false);
      scene().Destroy(card->gameObject());
    }
  }
  currentPerkCards.clear();
  selectedPerksForDisplay.clear();
}

void PerkSelectionScreen::CloseScreen() {
  // Read before the base class closes the screen, which changes both answers.
  const bool wasOpen = IsOpen() && !IsClosing();
  ScreenBase::CloseScreen();
  DestroyCards();
  // Closed by anyone but a choice (a screen change, the end of the run): the waiting requests
  // go with it.
  if (wasOpen && !choosing_) pendingRequests_ = 0;
}

void PerkSelectionScreen::OnPerkCardSelected(PerkType perk) {
  // A second card finishing its delay while the screen closes is ignored, so one offer gives one
  // choice.
  if (!IsOpen() || IsClosing()) return;
  OnPerkSelected.Raise(perk);
  // Keeps CloseScreen from zeroing the waiting requests. With two waiting, this choice leaves one
  // and reopens, the next leaves none and reopens, and the third just closes.
  choosing_ = true;
  CloseScreen();
  choosing_ = false;
  if (pendingRequests_ > 0) {
    --pendingRequests_;
    OpenScreen({});
  }
}

void PerkSelectionScreen::Update() {
  if (!IsOpen() || IsClosing()) return;
  const engine::Input* input = scene().GetSystem<engine::Input>();
  if (!input) return;
  // The key at index i selects card i, within both the keys and the cards shown. The return after
  // the first pressed key allows one selection per frame, and Select gives it the same delay as a
  // tap.
  for (std::size_t i = 0; i < std::size(kCardKeys) && i < currentPerkCards.size(); ++i) {
    if (!input->GetKeyDown(kCardKeys[i])) continue;
    if (PerkUICard* card = currentPerkCards[i].Get()) card->Select();
    return;
  }
}

}  // namespace game
