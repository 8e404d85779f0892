#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/AnimationCurve.h"
#include "game/perks/PerkRarity.h"
#include "game/perks/TalentDrawSettings.h"
#include "game/ui/ScreenBase.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Text;
}  // namespace engine

namespace game {

class TalentCard;
class TalentData;
class TalentsData;

// The talent screen (overlay screen CardSelection), behind the home screen's Cards tab: one card
// per talent of the catalogue, grey and padlocked while locked, and the draw button. A draw
// costs the price in coins and unlocks one locked talent, drawn by rarity weight: a highlight
// hops over the locked cards and stops on the drawn one, which is then revealed large with what
// it does. The talent's perks come with the start of the next level (TalentCardManager).
//
// The draw is paid for and saved the moment the button is pressed; the hopping and the reveal
// only show it, so leaving the screen halfway loses nothing. The button is usable only with
// enough coins (otherwise it and its texts are grey), and shown only while some talent is
// locked and no draw is running.
class TalentCardSelectionScreen : public ScreenBase {
 public:
  // A talent was bought (after it was saved).
  static inline engine::StaticEvent<const TalentData&> OnTalentUnlocked;

  struct WeightedCard {
    WeightedCard(TalentCard* card, float weight) : Card(card), Weight(weight) {}
    TalentCard* Card;
    float Weight;
  };

  // Set when the screen is built; any may be missing.
  engine::Ref<engine::GameObject> _contentParent;  // where the cards go
  engine::Ref<engine::Button> _OnDrawButton;
  engine::Ref<engine::Text> _AmountText;
  engine::Ref<engine::Text> _TextName;
  glm::vec4 _TargetColor{1.0f, 0.82f, 0.35f, 1.0f};      // the name and price while a draw is affordable
  std::vector<engine::Ref<engine::Graphic>> _GreyScale;  // grey while it is not
  engine::Ref<engine::GameObject> _DrawAnimation;        // the reveal
  engine::Ref<TalentCard> _TalentCard;                   // the reveal's showcase card
  engine::Ref<engine::GameObject> _highlightImage;
  engine::Ref<engine::Text> _InfoText;  // what the tapped card does
  std::string infoHint;                 // shown until a card is tapped

  // Grid of the cards, centred in the content parent (reference pixels).
  int columns = 4;
  glm::vec2 cellSize{236.0f, 262.0f};
  glm::vec2 spacing{16.0f, 16.0f};

  TalentDrawSettings settings;  // the price (_MinimumAmount) and the draw's weights and timing
  engine::AnimationCurve _speedCurve;

  std::vector<engine::Ref<TalentCard>> _allTalentCards;
  std::vector<engine::Ref<TalentCard>> _AllLocekdCards;  // the locked cards at the last draw
  const TalentsData* _talentsData = nullptr;

  int MinimumAmount() const { return settings.price; }
  bool IsAnimating() const { return _isAnimating; }
  // Enough coins, and a talent still locked.
  bool CanDraw() const;

  // The draw button: pays, unlocks a drawn talent and shows it. Nothing while a draw runs, with
  // too few coins or with nothing left to unlock.
  void DrawCard();
  // Fades the screen in (alpha to 1 over 0.5 s, real time).
  void ActivateTalentSelectionScreen();
  void RefreshAllCards();
  std::vector<TalentCard*> GetLockedCards() const;
  std::vector<TalentCard*> GetUnlockedCards() const;
  float GetRarityWeight(PerkRarity rarity) const { return settings.Weight(rarity); }
  void SetRarityWeight(PerkRarity rarity, float weight) { settings.SetWeight(rarity, weight); }
  // The affordability check: button, tone, colours and price text.
  void CheckAffordability();

  void OpenScreen(const ScreenParameters& parameters) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BuildCards();
  void LayOut();
  void ShowInfo(const TalentData& talent);
  void EndDraw();
  engine::Sequence DrawSequence(std::vector<TalentCard*> locked, std::size_t chosen);
  void PlaceHighlight(const TalentCard& card);

  bool _isAnimating = false;
  bool built_ = false;
  engine::SequenceHandle draw_;
  engine::Subscription drawClick_;
  engine::Subscription coins_;
  engine::Subscription state_;
};

}  // namespace game
