/*
 * Relays game-state changes and explicit requests to the screen and HUD managers. State changes
 * arrive through a subscription held while enabled, plus one direct call at awake for the state
 * already in force. A request made while its manager does not exist is dropped silently.
 */
#include "game/ui/UIManager.h"

#include "game/core/GameManager.h"
#include "game/ui/HudManager.h"
#include "game/ui/ScreenManager.h"

namespace game {

namespace {
// Looked up on each call instead of cached, so a manager that appears later or goes away is
// handled.
ScreenManager* Screens() { return ScreenManager::IsInstanceNull() ? nullptr : ScreenManager::Instance(); }
HudManager* Hud() { return HudManager::IsInstanceNull() ? nullptr : HudManager::Instance(); }
}  // namespace

void UIManager::OnAwakeEvent() {
  if (!GameManager::IsInstanceNull()) OnGameStateChange(GameManager::Instance()->GameState());
}

void UIManager::OnEnableEvent() {
  // This only subscribes; the current state is read in OnAwakeEvent alone.
  stateSubscription_ = GameManager::OnGameStateChange.Subscribe([this](GameStates s) { OnGameStateChange(s); });
}

void UIManager::OnDisableEvent() { stateSubscription_.Reset(); }

void UIManager::OnGameStateChange(GameStates state) {
  if (ScreenManager* screens = Screens()) screens->ShowScreen(state, true, false);
}

void UIManager::ShowScreen(eScreen screen, bool closeOtherScreens, const ScreenParameters& parameters) {
  if (ScreenManager* screens = Screens()) screens->ShowScreen(screen, closeOtherScreens, parameters);
}

void UIManager::HideScreen(eScreen screen, bool closeOtherScreens) {
  if (ScreenManager* screens = Screens()) screens->HideScreen(screen, closeOtherScreens);
}

void UIManager::HideAllScreen() {
  if (ScreenManager* screens = Screens()) screens->HideAllScreens();
}

void UIManager::ShowHUD(eHud hud) {
  if (HudManager* manager = Hud()) manager->ShowHUD(hud);
}

void UIManager::HideHUD(eHud hud) {
  if (HudManager* manager = Hud()) manager->HideHUD(hud);
}

}  // namespace game
