/*
 * Ties the next-level button to the game manager while the screen is enabled; OnDisable drops the
 * subscription, so re-enabling never doubles it.
 */
#include "game/ui/WinScreen.h"

#include "engine/ui/Button.h"
#include "game/core/GameManager.h"

namespace game {

void WinScreen::OnEnable() {
  if (engine::Button* button = m_NextLevel.Get()) next_ = button->OnClick().Subscribe([this] { NextLevel(); });
}

void WinScreen::OnDisable() { next_.Reset(); }

void WinScreen::NextLevel() {
  if (!GameManager::IsInstanceNull()) GameManager::Instance()->MoveToNextLevel();
}

}  // namespace game
