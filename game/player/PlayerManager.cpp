/*
 * Forwards four events to the character: pause and resume go to both controller and health, death
 * and revive to the controller alone. Subscriptions are made on enable and reset on disable; the
 * handlers capture this, so they must not outlive the object.
 */
#include "game/player/PlayerManager.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStates.h"

namespace game {

void PlayerManager::OnAwakeEvent() {
  if (!playerController) playerController = gameObject().GetComponent<PlayerController>();
  if (!playerStates) playerStates = gameObject().GetComponent<PlayerStates>();
}

void PlayerManager::OnEnableEvent() {
  paused_ = GameManager::OnLevelPaused.Subscribe([this] { HandlePaused(); });
  resumed_ = GameManager::OnLevelResume.Subscribe([this] { HandleResumed(); });
  death_ = PlayerStates::OnPlayerDeath.Subscribe([this] { HandleDeath(); });
  revive_ = PlayerStates::OnPlayerRevive.Subscribe([this] { HandleRevive(); });
}

void PlayerManager::OnDisableEvent() {
  paused_.Reset();
  resumed_.Reset();
  death_.Reset();
  revive_.Reset();
}

// A character without a health component counts as alive, so a resume gives it control.
bool PlayerManager::IsDead() const {
  const PlayerStates* states = playerStates.Get();
  return states && states->isDead;
}

void PlayerManager::HandlePaused() {
  if (PlayerController* controller = playerController.Get()) controller->OnGamePause();
  if (PlayerStates* states = playerStates.Get()) states->ActivatePassiveMode();
}

void PlayerManager::HandleResumed() {
  PlayerController* controller = playerController.Get();
  if (IsDead()) {
    // The body stays down and passive; the revive gives control back.
    if (controller) controller->OnGameResume();
    // Must follow OnGameResume, which enables the animator but also sets canMove; this call takes
    // control away again while the animator keeps running.
    if (controller) controller->StopAllMovement();
    return;
  }
  if (controller) controller->OnGameResume();
  if (PlayerStates* states = playerStates.Get()) states->ActivateActiveMode();
}

void PlayerManager::HandleDeath() {
  if (PlayerController* controller = playerController.Get()) controller->OnPlayerDeath();
}

void PlayerManager::HandleRevive() {
  if (PlayerController* controller = playerController.Get()) controller->OnPlayerRevive();
}

}  // namespace game
