#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/StaticEvent.h"
#include "engine/event/Subscription.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/PointerHandlers.h"
#include "game/perks/PerkOfferSettings.h"
#include "game/perks/PerkType.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class PerkData;
class PerksData;

// One perk card, the same in every offer (the selection screen, the checkpoint deals). It shows
// the perk's name, its rarity in the rarity's colour, its description and icon on the rarity's
// background, with a glow from Rare up. Tapping it (its select button) takes the perk: the card
// stops taking taps, bounces and flashes, and after a short delay raises the global selection
// event (the perk manager takes the perk) and then its owner's callback.
class PerkUICard : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  // The owner's callback, after the global event.
  std::function<void(PerkType)> onPerkSelected;
  static inline engine::StaticEvent<PerkType> OnPerkGlobalSelected;

  PerkType currentPerk = PerkType::BetterShoes;
  const PerkData* currentPerkData = nullptr;

  // Set on the card template; any may be missing.
  engine::Ref<engine::Image> cardBG;
  engine::Ref<engine::Image> perkIcon;
  engine::Ref<engine::Text> perkTitle;
  engine::Ref<engine::Text> perkRarity;
  engine::Ref<engine::Text> perkDescription;
  engine::Ref<engine::Button> selectButton;
  engine::Ref<engine::Animator> cardAnimator;
  engine::Ref<engine::ParticleSystem> rarityEffect;
  engine::Ref<engine::GameObject> glowEffect;  // with an image
  std::string hoverAnimationTrigger = "Hover";
  std::string selectAnimationTrigger = "Select";
  bool isInteractable = true;

  // Timing and scales of the hover and selection effects.
  PerkOfferSettings settings;

  // Shows the record; the catalogue gives the background of its rarity.
  void SetData(const PerkData& data, const PerksData* catalogue);
  void SetSelectionCallback(std::function<void(PerkType)> callback) { onPerkSelected = std::move(callback); }
  void SetInteractable(bool interactable);
  // What the select button does: ignored unless interactable.
  void Select();

  // The perk's name as a title: its words apart ("MoreWagons" shows as "More Wagons").
  static std::string DisplayTitle(std::string_view name);

  // Stacks cards top to bottom about their parent's centre, `step` reference pixels apart.
  static void Stack(const std::vector<PerkUICard*>& cards, float step);

  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void FireTrigger(const std::string& trigger) const;
  void ScaleTo(float target, float duration);
  engine::Sequence ScaleSequence(float target, float duration);
  engine::Sequence SelectionEffect();
  engine::Sequence NotifyLater();

  engine::SequenceHandle scaling_;
  engine::Subscription click_;
};

}  // namespace game
