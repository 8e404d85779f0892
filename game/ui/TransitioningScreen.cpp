/*
 * While enabled, listens for the player's arrival in a room; an arrival subscribes to the
 * Transition screen's events first and then shows it, and the end of the hold starts the level.
 */
#include "game/ui/TransitioningScreen.h"

#include "game/core/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/ScreenManager.h"
#include "game/ui/TransitionScreen.h"

namespace game {

void TransitioningScreen::OnEnable() {
  arrival_ = LevelManager::OnPlayerReachRoom.Subscribe([this] { OnPlayerReachRoom(); });
}

void TransitioningScreen::OnDisable() {
  arrival_.Reset();
  // Dropping the fade handlers as well means that disabling this screen during a fade cancels the
  // pending StartLevel.
  fadeIn_.Reset();
  hold_.Reset();
}

void TransitioningScreen::OnPlayerReachRoom() {
  if (LevelManager::IsInstanceNull() || !LevelManager::Instance()->GetCurrentRoom()) return;
  fadeIn_ = TransitionScreen::OnFadeInComplete.Subscribe([this] { fadeIn_.Reset(); });
  hold_ = TransitionScreen::OnHoldDurationComplete.Subscribe([this] {
    hold_.Reset();
    if (!GameManager::IsInstanceNull()) GameManager::Instance()->StartLevel();
  });
  if (!ScreenManager::IsInstanceNull()) ScreenManager::Instance()->ShowScreen(eScreen::Transition, false);
}

}  // namespace game
