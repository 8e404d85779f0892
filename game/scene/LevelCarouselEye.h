#pragma once

#include "game/scene/Autopilot.h"

namespace game {

// The autopilot's eye for the home screen's level carousel: when the level shown is locked, so
// that play cannot be pressed, it presses "previous" (counted as "levelPrevious") until an open
// level shows; on an open level it leaves the choice to the play button.
AutopilotScreen LevelCarouselEye();

}  // namespace game
