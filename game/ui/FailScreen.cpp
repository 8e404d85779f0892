/*
 * Fills the fail screen's texts from the scene's RunAccount, then resets the run data through
 * DataManager. The retry button is listened to only while the component is enabled, and a press
 * reloads the game through GameManager.
 */
#include "game/ui/FailScreen.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/UITools.h"
#include "game/ui/RunAccount.h"

namespace game {

void FailScreen::OnEnable() {
  if (engine::Button* button = m_RetryButton.Get()) retry_ = button->OnClick().Subscribe([this] { Retry(); });
}

void FailScreen::OnDisable() { retry_.Reset(); }

void FailScreen::OpenScreen(const ScreenParameters& parameters) {
  // The texts are written before the reset, so they show the level as it ended.
  ShowAccount();
  ScreenBaseGameState::OpenScreen(parameters);
  DataManager::ResetData();
}

// Without a RunAccount the wave text is blank and coins and kills count as zero. Coins are rounded
// down, so 12.9 counts as 12.
void FailScreen::ShowAccount() {
  const RunAccount* account = scene().FindObjectOfType<RunAccount>();
  if (engine::Text* text = waveText.Get()) {
    const int count = account ? account->WaveCount() : 0;
    // A count above zero implies an account, so the pointer is valid here.
    text->SetText(count > 0 ? "Wave " + std::to_string(account->WaveReached()) + " of " + std::to_string(count)
                            : std::string());
  }
  if (engine::Text* text = coinsText.Get()) {
    const float earned = account ? std::floor(account->CoinsEarned()) : 0.0f;
    text->SetText("+" + UITools::ConvertValue(earned, "F2", "F0") + " coins");
  }
  if (engine::Text* text = killsText.Get()) {
    const int kills = account ? account->kills : 0;
    text->SetText(std::to_string(kills) + (kills == 1 ? " enemy defeated" : " enemies defeated"));
  }
}

void FailScreen::OnLevelLost() { DataManager::ResetData(); }

void FailScreen::Retry() {
  if (!GameManager::IsInstanceNull()) GameManager::Instance()->ReloadGame();
}

}  // namespace game
