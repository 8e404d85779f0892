#pragma once

namespace game {

class Autopilot;

// The autopilot's eyes for the node flow: the path selection screen (a lane, picked by the
// decision's seed among the lane buttons shown, then the start button) and the choice rooms'
// panels (the repair button; a weapon or perk button, picked by the seed).
void AddNodeScreens(Autopilot& autopilot);

}  // namespace game
