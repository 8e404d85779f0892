/*
 * Records and queries overlay screens through ScreenManager; without a manager nothing is recorded
 * and no screen counts as open.
 */
#include "game/ui/ScreenBase.h"

#include "game/ui/ScreenManager.h"

namespace game {

void ScreenBase::RecordAsCurrent() {
  if (!ScreenManager::IsInstanceNull()) ScreenManager::Instance()->m_CurrentScreen = m_Screen;
}

bool ScreenBase::AnyScreenOfKindOpen() const {
  return !ScreenManager::IsInstanceNull() && ScreenManager::Instance()->AnyScreensActiveInGroup(m_Screen);
}

}  // namespace game
