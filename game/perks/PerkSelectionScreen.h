#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "game/perks/PerkOfferSettings.h"
#include "game/perks/PerkRarity.h"
#include "game/perks/PerkType.h"
#include "game/ui/ScreenBase.h"

namespace engine {
class GameObject;
class Scene;
struct ObjectTemplate;
}  // namespace engine

namespace game {

class PerkData;
class PerkUICard;
class PerksData;

// The perk choice (overlay screen PerkSelectionScreen): up to three different perks, each drawn
// with a rarity from the weight table, one card each; choosing one (tapping it, or the keys 1, 2
// and 3) takes that perk and closes the screen. A level-up, a chest, a room or a talent asks for
// it through the screen manager.
//
// Every request gets its own choice: one made while the screen is open waits, and the screen
// opens again with fresh cards as soon as the perk in front is chosen. With nothing left to
// offer the screen closes at once (the game resumes) and OnNothingToOffer tells whoever
// waits for a choice that none comes; the requests still waiting are dropped, since a perk that
// cannot be taken now cannot be taken later in the run either.
class PerkSelectionScreen : public ScreenBase {
 public:
  // A card of this screen was chosen (after the perk was taken).
  static inline engine::StaticEvent<PerkType> OnPerkSelected;
  // The screen closed at once: no perk could be offered.
  static inline engine::StaticEvent<> OnNothingToOffer;

  int numberOfPerksToShow = 3;
  engine::Ref<engine::GameObject> perkCardsParent;
  const engine::ObjectTemplate* cardTemplate = nullptr;  // carries a PerkUICard
  std::vector<PerkRarityProbability> rarityProbabilities = DefaultOfferRarities();
  PerkOfferSettings cardSettings;  // handed to each card
  float cardStep = 420.0f;         // reference pixels between the stacked cards

  std::vector<engine::Ref<PerkUICard>> currentPerkCards;
  std::vector<const PerkData*> selectedPerksForDisplay;
  const PerksData* perksData = nullptr;  // taken each time the screen opens

  // Asks the scene's screen manager for the screen.
  static void Request(const engine::Scene& scene);

  void OpenScreen(const ScreenParameters& parameters) override;
  void CloseScreen() override;
  void OnShowWhileOpen(const ScreenParameters& parameters) override;

  // The cards' callback: announces the choice and closes (opening again for a waiting request).
  void OnPerkCardSelected(PerkType perk);

  int PendingRequests() const { return pendingRequests_; }

 protected:
  void Update() override;

 private:
  void DestroyCards();
  void ShowCards();

  int pendingRequests_ = 0;
  bool choosing_ = false;
};

}  // namespace game
