/*
 * Uses the GameStates side of ScreenManager, so open overlays do not count here; without a manager
 * no screen counts as open.
 */
#include "game/ui/ScreenBaseGameState.h"

#include "game/ui/ScreenManager.h"

namespace game {

void ScreenBaseGameState::RecordAsCurrent() {
  if (!ScreenManager::IsInstanceNull()) ScreenManager::Instance()->m_CurrentScreenGameState = m_Screen;
}

bool ScreenBaseGameState::AnyScreenOfKindOpen() const {
  return !ScreenManager::IsInstanceNull() && ScreenManager::Instance()->AnyScreensActiveInGroup(m_Screen);
}

}  // namespace game
