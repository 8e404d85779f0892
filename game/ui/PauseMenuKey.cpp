/*
 * Polls the pause keys and turns a press into opening or closing the pause overlay through
 * ScreenManager, with the state from GameManager deciding whether it may open.
 */
#include "game/ui/PauseMenuKey.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/ui/ScreenBase.h"
#include "game/ui/ScreenManager.h"

namespace game {

void PauseMenuKey::Update() {
  const engine::Input* input = scene().GetSystem<engine::Input>();
  if (!input) return;
  if (input->GetKeyDown(engine::Key::Escape) || input->GetKeyDown(engine::Key::Pause)) Toggle();
}

void PauseMenuKey::Toggle() {
  if (ScreenManager::IsInstanceNull() || GameManager::IsInstanceNull()) return;
  ScreenManager& screens = *ScreenManager::Instance();
  ScreenBase* pause = screens.GetScreen(eScreen::PauseMenu);
  if (!pause) return;
  // Tested before the game state: with the overlay open the state may no longer be in pauseStates,
  // and the key must still close it.
  if (pause->IsOpen()) {
    pause->CloseScreen();
    return;
  }
  const GameStates state = GameManager::Instance()->GameState();
  if (std::find(pauseStates.begin(), pauseStates.end(), state) == pauseStates.end()) return;
  // A perk choice, a deal or a fade is on: the game is already held by it.
  if (screens.AnyScreensActiveInGroup(eScreen::PauseMenu)) return;
  screens.ShowScreen(eScreen::PauseMenu, false);
}

}  // namespace game
