#pragma once

namespace engine {
class Scene;
}

namespace game {

class RoomManager;

// The panels of the choice rooms on a canvas of their own ("RoomUI", laid out on the 1080 × 1920
// reference screen and drawn over the playing screen), each hidden until its room is set up:
//
//   RepairStation     a title, the repair the room gives, and the repair button
//   PerkSelection     a title and the row of perk buttons
//   WeaponSelection   a title and the row of weapon buttons
//
// The room manager's panel, button and row references are set to them.
void BuildRoomPanels(engine::Scene& scene, RoomManager& rooms);

}  // namespace game
