/*
 * Wipes the run data when the screen opens or a loss is reported, and reloads the game on a retry
 * press, which is heard only while the component is enabled.
 */
#include "game/ui/FailScreen.h"

#include "engine/ui/Button.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"

namespace game {

void FailScreen::OnEnable() {
  if (engine::Button* button = m_RetryButton.Get()) retry_ = button->OnClick().Subscribe([this] { Retry(); });
}

void FailScreen::OnDisable() { retry_.Reset(); }

void FailScreen::OpenScreen(const ScreenParameters& parameters) {
  ScreenBaseGameState::OpenScreen(parameters);
  DataManager::ResetData();
}

void FailScreen::OnLevelLost() { DataManager::ResetData(); }

void FailScreen::Retry() {
  if (!GameManager::IsInstanceNull()) GameManager::Instance()->ReloadGame();
}

}  // namespace game
