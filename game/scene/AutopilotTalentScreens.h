#pragma once

namespace game {

class Autopilot;

// The autopilot's eye for the talent screen: on the home screen, when the coins pay for a talent
// draw or a weapon still to buy, it opens the Cards tab, buys one of them (which, the seed
// decides), and goes back to the map to play. One purchase per visit to the home screen.
void AddTalentScreens(Autopilot& autopilot);

}  // namespace game
