/*
 * Starts the level through the game manager when the play button is pressed, listening only while
 * the component is enabled.
 */
#include "game/ui/HomeScreen.h"

#include "engine/ui/Button.h"
#include "game/core/GameManager.h"

namespace game {

void HomeScreen::OnEnable() {
  if (engine::Button* button = _playButton.Get()) play_ = button->OnClick().Subscribe([this] { Play(); });
}

void HomeScreen::OnDisable() { play_.Reset(); }

void HomeScreen::Play() {
  if (!GameManager::IsInstanceNull()) GameManager::Instance()->StartLevel();
}

}  // namespace game
