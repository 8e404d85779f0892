/*
 * Turns a button press into a configured HUD or screen action, followed by an event and the
 * one-time callbacks. Enabling resolves the button and canvas group, then subscribes to clicks
 * and, if asked, to pause and resume. Disabling drops those subscriptions and also any one-time
 * listeners still waiting.
 */
#include "game/ui/HudButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"
#include "game/ui/HudManager.h"
#include "game/ui/ScreenManager.h"

namespace game {

// The object's own button replaces whatever was assigned, unless useCustomButton is set; without
// one the assigned button stays.
void HudButton::TakeOwnButton() {
  if (useCustomButton) return;
  if (engine::Button* own = gameObject().GetComponent<engine::Button>()) m_Button = own;
}

// Usable before the component is enabled, since it resolves the button itself. With no button or
// an empty action the returned token is empty.
engine::Subscription HudButton::AddListener(std::function<void()> action) {
  if (!m_Button && !useCustomButton) TakeOwnButton();
  engine::Button* button = m_Button.Get();
  if (!button || !action) return {};
  return button->OnClick().Subscribe(std::move(action));
}

void HudButton::AddOneTimeListener(std::function<void()> action) {
  if (action) oneTimeListeners.push_back(std::move(action));
}

void HudButton::SetVisible(bool visible) {
  engine::CanvasGroup* group = m_CanvasGroup.Get();
  if (!group) return;
  group->SetAlpha(visible ? 1.0f : 0.0f);
  group->SetInteractable(visible);
  group->SetBlocksRaycasts(visible);
}

void HudButton::OnButtonEnable() {
  TakeOwnButton();
  if (!m_CanvasGroup) {
    engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>();
    m_CanvasGroup = group ? group : &gameObject().AddComponent<engine::CanvasGroup>();
  }
  if (engine::Button* button = m_Button.Get()) click_ = button->OnClick().Subscribe([this] { ButtonClicked(); });
  if (m_HideOnPause) {
    pause_ = GameManager::OnGameStateChange.Subscribe([this](GameStates state) {
      if (state != GameStates::Paused) return;
      const engine::CanvasGroup* group = m_CanvasGroup.Get();
      // Recorded before hiding, so a button that was already transparent is not revealed on
      // resume.
      m_WasVisibleBeforePause = group && group->Alpha() > 0.0f;
      SetVisible(false);
    });
    resume_ = GameManager::OnLevelResume.Subscribe([this] {
      if (m_WasVisibleBeforePause) SetVisible(true);
    });
  }
}

void HudButton::OnButtonDisable() {
  click_.Reset();
  oneTimeListeners.clear();
  pause_.Reset();
  resume_.Reset();
}

void HudButton::ButtonClicked() {
  // A missing manager skips only the action; the event and the one-time listeners still run.
  ScreenManager* screens = ScreenManager::IsInstanceNull() ? nullptr : ScreenManager::Instance();
  HudManager* hud = HudManager::IsInstanceNull() ? nullptr : HudManager::Instance();
  switch (m_ButtonType) {
    case ButtonType::showHud:
      if (hud) hud->ShowHUD(m_HudToShow);
      break;
    case ButtonType::hideHud:
      if (hud) hud->HideHUD(m_HudToHide);
      break;
    case ButtonType::showScreen:
      if (screens) screens->ShowScreen(m_ScreenToShow, false);
      break;
    case ButtonType::hideScreen:
      if (screens) screens->HideScreen(m_ScreenToHide, false);
      break;
    case ButtonType::hideAllScreen:
      if (screens) screens->HideAllScreens();
      break;
    case ButtonType::custom:
      break;
  }
  OnButtonClickedEvent.Raise();
  std::vector<std::function<void()>> once;
  // Emptying the member list before the calls lets an action add a new one-time listener: it waits
  // for the next press and does not disturb the vector being walked.
  once.swap(oneTimeListeners);
  for (const auto& action : once) {
    if (action) action();
  }
}

}  // namespace game
