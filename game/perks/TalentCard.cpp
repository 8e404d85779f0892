/*
 * Fills a talent card from its talent record and the catalogue, and reports taps. Initialize
 * stores both pointers without owning them and calls RefreshDisplay, which rewrites every part the
 * card has; UnlockCard changes the state and refreshes again. The tap subscription lasts from
 * OnEnable to OnDisable.
 */
#include "game/perks/TalentCard.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/perks/TalentData.h"
#include "game/perks/TalentsData.h"

namespace game {

namespace {
std::string Upper(std::string s) {
  // The unsigned char parameter matters: toupper is undefined for negative values other than EOF,
  // which plain char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
}  // namespace

std::string TalentCard::DisplayName(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // The first letter gets no space before it. Each later capital does, so a run of capitals is
    // split too: "HPBoost" would become "H P Boost".
    if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) out += ' ';
    out += name[i];
  }
  return out;
}

void TalentCard::OnEnable() {
  if (engine::Button* button = _Button.Get()) {
    // The talent and the callback are tested at each tap, so both may be set after the card is
    // enabled.
    click_ = button->OnClick().Subscribe([this] {
      if (_talentData && onTapped) onTapped(*_talentData);
    });
  }
}

void TalentCard::OnDisable() { click_.Reset(); }

bool TalentCard::IsUnlocked() const { return _talentData && _talentData->isUnlocked(); }

void TalentCard::Initialize(const game::TalentData* talent, const game::TalentsData* catalogue) {
  _talentData = talent;
  _talentsData = catalogue;
  RefreshDisplay();
}

void TalentCard::UnlockCard() {
  if (!_talentData) return;
  _talentData->setUnlocked(true);
  RefreshDisplay();
}

void TalentCard::RefreshDisplay() {
  if (!_talentData) return;
  const game::TalentData& t = *_talentData;
  if (engine::Text* name = _CardName.Get()) name->SetText(DisplayName(t.name));
  if (engine::Image* icon = _Icon.Get()) icon->SetSprite(t.icon);
  if (engine::Image* bg = _BG.Get(); bg && _talentsData) {
    const std::string sprite = _talentsData->GetPerkBackgroundSprite(t.rarity);
    // Without a background for the rarity, the card keeps the picture it already has.
    if (!sprite.empty()) bg->SetSprite(sprite);
  }
  if (engine::Text* rarity = _Rarity.Get()) {
    rarity->SetText(Upper(EnumName(t.rarity)));
    rarity->SetColor(PerkRarityColor(t.rarity));
  }
  if (engine::Text* description = _Description.Get()) description->SetText(t.description);

  const bool unlocked = t.isUnlocked();
  engine::GameObject* overlay = _CardLocked.Get();
  if (overlay) overlay->SetActive(!unlocked);
  // The locked tone: the card's own pictures and texts in grey, the lock overlay as it is.
  for (engine::Graphic* g : gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
    const bool inOverlay = overlay && g->transform().IsChildOf(overlay->transform());
    // Written for every graphic, not just the grey ones, so a card refreshed after unlocking gets
    // its colours back. While locked, the icon gets 1 and a picture inside the overlay 0; once
    // unlocked, both get 0.
    g->SetGreyScale(!inOverlay && !unlocked ? 1.0f : 0.0f);
  }
}

}  // namespace game
