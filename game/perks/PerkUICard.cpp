/*
 * Shows one perk as a card and turns a tap or key into a choice. SetData fills whichever widgets
 * are set from the perk's record. Select locks the card and then starts two separate sequences,
 * the visible pulse and flash and the delayed notice that takes the perk. Hovering and the pulse
 * share scaling_, so starting one stops the other, and all their timing is real time.
 */
#include "game/perks/PerkUICard.h"

#include <algorithm>
#include <cctype>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/perks/PerkData.h"
#include "game/perks/PerksData.h"

namespace game {

namespace {

constexpr float kGlowAlpha = 0.3f;

std::string Upper(std::string s) {
  // The unsigned char matters: toupper is undefined for negative values, which a plain char can
  // hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

}  // namespace

std::string PerkUICard::DisplayTitle(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const bool upper = std::isupper(static_cast<unsigned char>(name[i])) != 0;
    // A space goes in only where a capital follows a character that is not one: FastReload becomes
    // Fast Reload, while a run of capitals stays together.
    if (upper && i > 0 && !std::isupper(static_cast<unsigned char>(name[i - 1]))) out += ' ';
    out += name[i];
  }
  return out;
}

void PerkUICard::Awake() {
  if (engine::Button* button = selectButton.Get()) click_ = button->OnClick().Subscribe([this] { Select(); });
}

void PerkUICard::OnDestroy() { click_.Reset(); }

void PerkUICard::SetData(const PerkData& data, const PerksData* catalogue) {
  // The card points at the record and does not copy it, so the record must live as long as the
  // card uses it.
  currentPerkData = &data;
  currentPerk = PerksData::GetPerkType(&data);
  const glm::vec4 color = PerkRarityColor(data.rarity);
  if (engine::Text* t = perkTitle.Get()) t->SetText(DisplayTitle(data.name));
  if (engine::Text* t = perkRarity.Get()) {
    t->SetText(Upper(EnumName(data.rarity)));
    t->SetColor(color);
  }
  if (engine::Text* t = perkDescription.Get()) t->SetText(data.description);
  if (engine::Image* icon = perkIcon.Get()) icon->SetSprite(data.icon);
  if (engine::Image* bg = cardBG.Get(); bg && catalogue) {
    const std::string sprite = catalogue->GetPerkBackgroundSprite(data.rarity);
    // When the catalogue has no sprite for the rarity, the background of the template stays.
    if (!sprite.empty()) bg->SetSprite(sprite);
  }
  if (engine::GameObject* glow = glowEffect.Get()) {
    if (engine::Image* image = glow->GetComponent<engine::Image>())
      image->SetColor({color.r, color.g, color.b, kGlowAlpha});
    glow->SetActive(PerkRarityHasGlow(data.rarity));
  }
  if (engine::ParticleSystem* particles = rarityEffect.Get()) {
    particles->startColor = color;
    particles->rateOverTime = PerkRarityParticleRate(data.rarity);
  }
}

void PerkUICard::Stack(const std::vector<PerkUICard*>& cards, float step) {
  // Centres the stack on the parent: three cards with step 420 sit at 420, 0 and -420, two at 210
  // and -210. The size check keeps 0 - 1 from wrapping round in the unsigned type. A null entry
  // leaves its place empty.
  const float middle = 0.5f * static_cast<float>(cards.size() > 0 ? cards.size() - 1 : 0);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    if (!cards[i]) continue;
    engine::RectTransform& rect = engine::RectTransform::Of(cards[i]->gameObject());
    rect.SetAnchoredPosition({0.0f, (middle - static_cast<float>(i)) * step});
  }
}

void PerkUICard::SetInteractable(bool interactable) {
  isInteractable = interactable;
  if (engine::Button* button = selectButton.Get()) button->SetInteractable(interactable);
}

void PerkUICard::FireTrigger(const std::string& trigger) const {
  if (engine::Animator* animator = cardAnimator.Get(); animator && !trigger.empty()) animator->SetTrigger(trigger);
}

void PerkUICard::OnPointerEnter(engine::PointerEventData& /*eventData*/) {
  if (!isInteractable) return;
  FireTrigger(hoverAnimationTrigger);
  ScaleTo(settings.hoverScale, settings.hoverDuration);
}

void PerkUICard::OnPointerExit(engine::PointerEventData& /*eventData*/) {
  if (!isInteractable) return;
  ScaleTo(1.0f, settings.hoverDuration);
}

void PerkUICard::ScaleTo(float target, float duration) {
  // The running sequence is stopped first; otherwise two of them would set the scale in the same
  // frames. The new one starts from the scale reached so far, so nothing jumps.
  StopSequence(scaling_);
  scaling_ = StartSequence(ScaleSequence(target, duration));
}

// Smoothstep from the scale it has to the target, in real time: offers are chosen while the
// game is paused or slowed.
engine::Sequence PerkUICard::ScaleSequence(float target, float duration) {
  const float start = transform().LocalScale().x;
  float elapsed = 0.0f;
  // A duration of 0 skips the loop, so there is no division by zero and the target is set at once.
  while (elapsed < duration) {
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Slow at both ends: a quarter of the way through, t = 0.25 gives 0.156, and at half time it
    // gives exactly 0.5.
    const float eased = t * t * (3.0f - 2.0f * t);
    transform().SetLocalScale(glm::vec3(start + (target - start) * eased));
    co_await engine::NextFrame();
    elapsed += scene().time().unscaledDeltaTime;
  }
  // The last frame in the loop falls short of the end, so the exact target is set here.
  transform().SetLocalScale(glm::vec3(target));
}

void PerkUICard::Select() {
  if (!isInteractable) return;
  // Locked before anything else starts, so a second tap or key cannot take the perk twice and
  // hovering no longer disturbs the pulse.
  SetInteractable(false);
  FireTrigger(selectAnimationTrigger);
  StopSequence(scaling_);
  scaling_ = StartSequence(SelectionEffect());
  // Kept out of scaling_, so stopping the animation cannot cancel the choice.
  StartSequence(NotifyLater());
}

engine::Sequence PerkUICard::SelectionEffect() {
  co_await ScaleSequence(settings.selectScale, settings.selectDuration);
  co_await ScaleSequence(1.0f, settings.selectDuration);
  engine::Image* bg = cardBG.Get();
  if (!bg) co_return;
  const glm::vec4 color = bg->Color();
  // White for the length of the flash; the colour read just before is put back afterwards.
  bg->SetColor(glm::vec4(1.0f));
  co_await engine::WaitRealtime(settings.flashDuration);
  // Fetched again after the wait, since the image may have gone in the meantime.
  if (engine::Image* still = cardBG.Get()) still->SetColor(color);
}

engine::Sequence PerkUICard::NotifyLater() {
  co_await engine::WaitRealtime(settings.selectDelay);
  const PerkType perk = currentPerk;
  // The global event first (the perk is taken), then the owner, who may close the offer and so
  // destroy this card: nothing of the card is touched after it.
  OnPerkGlobalSelected.Raise(perk);
  if (onPerkSelected) {
    // Runs a copy, so the callback does not depend on the card's member while the owner clears its
    // cards.
    const std::function<void(PerkType)> callback = onPerkSelected;
    callback(perk);
  }
}

}  // namespace game
