#pragma once

#include "game/ui/ScreenBaseGameState.h"

namespace game {

// The screen of the Reward state: a plain game-state screen.
class RewardScreen : public ScreenBaseGameState {};

}  // namespace game
