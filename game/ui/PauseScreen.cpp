/*
 * Holds the button subscriptions from enable to disable. Resume only closes the screen and leaves
 * it to ScreenPanel::SwitchOff to resume the game once no overlay is open.
 */
#include "game/ui/PauseScreen.h"

#include "engine/ui/Button.h"
#include "game/core/GameManager.h"

namespace game {

void PauseScreen::OnEnable() {
  if (engine::Button* button = m_ResumeButton.Get()) resume_ = button->OnClick().Subscribe([this] { Resume(); });
  if (engine::Button* button = m_QuitButton.Get()) quit_ = button->OnClick().Subscribe([this] { Quit(); });
}

void PauseScreen::OnDisable() {
  resume_.Reset();
  quit_.Reset();
}

void PauseScreen::Resume() { CloseScreen(); }

void PauseScreen::Quit() {
  if (!GameManager::IsInstanceNull()) GameManager::Instance()->ReloadGame();
}

}  // namespace game
