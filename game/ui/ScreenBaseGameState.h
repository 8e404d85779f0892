#pragma once

#include "game/core/GameStates.h"
#include "game/ui/ScreenPanel.h"

namespace game {

// A screen shown while the game is in one state (the UI manager opens and closes these as the
// state changes). It should not pause the game: the pause would change the state and close it.
class ScreenBaseGameState : public ScreenPanel {
 public:
  GameStates m_Screen = GameStates::Idle;

 protected:
  void RecordAsCurrent() override;
  bool AnyScreenOfKindOpen() const override;
};

}  // namespace game
