#pragma once

namespace game {

class Autopilot;

// The autopilot's eyes for the perk offers: on the perk choice it taps one of the cards; at a
// checkpoint it takes the deal (a card, the treasure chest) or refuses it, as a player might.
void AddPerkScreens(Autopilot& autopilot);

}  // namespace game
