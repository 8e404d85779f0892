/*
 * Runs a bar of tabs that keep a single selection without a central owner. Select lights its own
 * tab and raises the static OnMenuItemSelected; the enabled tabs hear it through their own
 * subscriptions, and those other than the sender deselect themselves. The main tab selects itself
 * in Start, then checks its icon's position once more after a delay.
 */
#include "game/ui/HUDBottomMenuSelection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/ResourcesManager.h"
#include "game/ui/ITalentCatalogue.h"

namespace game {

namespace {
constexpr float kSnapTolerance = 1e-5f;

// The rectangle is synced to the transform first, because the position is read from the transform.
glm::vec3 SlotPosition(engine::GameObject& slot) {
  if (const engine::RectTransform* rect = slot.GetComponent<engine::RectTransform>()) rect->SyncTransform();
  return slot.transform().Position();
}
}  // namespace

void HUDBottomMenuSelection::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void HUDBottomMenuSelection::OnButtonEnable() {
  HudButton::OnButtonEnable();
  // Drops dead references and any earlier entry of this tab, so enabling it again cannot list it
  // twice.
  allMenuItems.erase(
      std::remove_if(allMenuItems.begin(), allMenuItems.end(), [this](const auto& r) { return !r || r.Get() == this; }),
      allMenuItems.end());
  allMenuItems.emplace_back(this);
  selected_ = OnMenuItemSelected.Subscribe([this](HUDBottomMenuSelection* tab) { OnOtherSelected(tab); });
}

void HUDBottomMenuSelection::OnButtonDisable() {
  HudButton::OnButtonDisable();
  selected_.Reset();
  allMenuItems.erase(
      std::remove_if(allMenuItems.begin(), allMenuItems.end(), [this](const auto& r) { return !r || r.Get() == this; }),
      allMenuItems.end());
}

void HUDBottomMenuSelection::Start() {
  const bool locked = menuType == eHudBottomSelectionType::Other;
  SetShown(_lockIcon, locked);
  if (engine::Image* icon = _menuIcon.Get()) {
    icon->gameObject().SetActive(!locked);
    if (!locked && !_menuIconSprite.empty()) icon->SetSprite(_menuIconSprite);
  }
  if (engine::Button* button = m_Button.Get()) button->SetInteractable(!locked);
  SelectFirstTab();
  // Select aims its tween at where the slot was at that moment; this later pass corrects the icon
  // if the slot has moved since. By default it runs after 1.0, well past the 0.3 of the move.
  if (menuType == eHudBottomSelectionType::MainMap) Invoke([this] { SnapIconToSlot(); }, settings.snapDelay);
}

void HUDBottomMenuSelection::SelectFirstTab() {
  if (menuType == eHudBottomSelectionType::MainMap) Select();
}

void HUDBottomMenuSelection::SnapIconToSlot() {
  engine::Image* icon = _menuIcon.Get();
  engine::GameObject* slot = _BGIcon.Get();
  if (!icon || !slot) return;
  const glm::vec3 target = SlotPosition(*slot);
  if (glm::length(icon->transform().Position() - target) > kSnapTolerance) icon->transform().SetPosition(target);
}

void HUDBottomMenuSelection::ButtonClicked() {
  // Returning before the base call means a locked tab runs no configured action, event or one-time
  // listener.
  if (menuType == eHudBottomSelectionType::Other) return;
  HudButton::ButtonClicked();
  Select();
}

void HUDBottomMenuSelection::Select() {
  isSelected = true;
  SetShown(_selectionIndicator, true);
  SetShown(_BGIcon, true);
  if (engine::Image* icon = _menuIcon.Get()) {
    icon->SetAlpha(1.0f);
    engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
    engine::Transform& t = icon->transform();
    // A fall still in progress would fight the rise over the same transform, so it is stopped, and
    // the icon restarts from its local origin.
    tweens.Kill(t);
    t.SetLocalPosition(glm::vec3(0.0f));
    if (engine::GameObject* slot = _BGIcon.Get())
      tweens.Move(t, SlotPosition(*slot), settings.moveDuration).SetUpdate(true);
  }
  // This tab receives its own event as well and ignores it in OnOtherSelected.
  OnMenuItemSelected.Raise(this);
  SetShown(_Notification, false);
}

void HUDBottomMenuSelection::OnOtherSelected(HUDBottomMenuSelection* selected) {
  if (selected == this || menuType == eHudBottomSelectionType::Other) return;
  Deselect();
  // The badge is worked out only at this moment, so coins earned later show at the next selection
  // of another tab.
  if (menuType == eHudBottomSelectionType::CardSelection) SetShown(_Notification, CanBuyCard());
}

void HUDBottomMenuSelection::Deselect() {
  isSelected = false;
  SetShown(_selectionIndicator, false);
  SetShown(_BGIcon, false);
  if (engine::Image* icon = _menuIcon.Get()) {
    icon->SetAlpha(settings.deselectedIconAlpha);
    engine::TweenSystem& tweens = engine::TweenSystem::For(scene());
    engine::Transform& t = icon->transform();
    tweens.Kill(t);
    tweens.MoveLocal(t, glm::vec3(0.0f), settings.moveDuration).SetUpdate(true);
  }
}

bool HUDBottomMenuSelection::CanBuyCard() const {
  // A missing catalogue counts as everything unlocked, which keeps the badge off. With the default
  // threshold, 499 coins give false, and 500 give true if a talent is still locked.
  const bool allUnlocked = !talentCatalogue || talentCatalogue->AreAllTalentUnlocked();
  return ResourcesManager::AvailableAmount(ResourceType::Coins) >= settings.notificationCoins && !allUnlocked;
}

}  // namespace game
