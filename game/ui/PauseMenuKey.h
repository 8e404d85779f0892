#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/core/GameStates.h"

namespace game {

// The desktop and gamepad pause: Escape (gamepad Start maps to it) or Pause opens the pause
// overlay while the game is in one of pauseStates and no other overlay screen is open, and
// closes it again when it is the open one.
class PauseMenuKey : public engine::Component {
 public:
  std::vector<GameStates> pauseStates{GameStates::Playing, GameStates::PathSelection};

  // What the key does (public for a pause button or a test).
  void Toggle();

 protected:
  void Update() override;
};

}  // namespace game
