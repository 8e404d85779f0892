#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/progression/eWeapon.h"
#include "game/rooms/RoomData.h"

namespace engine::content {
class Field;
}

namespace game {

class EnemiesData;
class RoomDefinition;

// The room assets of content/rooms.json, by id. Rooms keep their address for the catalogue's
// lifetime, so the level layout may hold pointers to them.
//
// {
//   "RoomIdentities": [{"roomType": "Combat", "roomName": "Combat", "roomIcon": "icon_room_combat"}, ...],
//   "Rooms": [
//     {"roomId": "combat_easy_01", "roomName": "Rail Yard", "roomType": "Combat", "roomDifficulty": "Easy",
//      "waves": [ ...wave records (WaveData::Load)... ]},
//     {"roomId": "repair_01", "roomName": "Workshop", "roomType": "Repair", "repairAmount": 120, "armorAmount": 40},
//     {"roomId": "lucky_01", "roomType": "Lucky", "perkChoiceCount": 3},
//     {"roomId": "armory_01", "roomType": "Armory", "availableWeapons": ["Gun", "Shotgun"]}
//   ]
// }
class RoomCatalog {
 public:
  // What the rooms are checked against; a null member is not checked.
  struct Context {
    const EnemiesData* enemies = nullptr;
    const std::vector<eWeapon>* weapons = nullptr;  // the weapon kinds that have an asset
  };

  const std::vector<std::unique_ptr<RoomData>>& Rooms() const { return rooms_; }
  // The first room with that id; none when there is none.
  RoomData* FindRoom(std::string_view roomId) const;

  // Reads "RoomIdentities" into `definition` and the rooms of "Rooms". Ids must be unique and
  // must not clash with another saved key; combat rooms need waves, choice rooms their choices.
  void Load(const engine::content::Field& root, RoomDefinition& definition, const Context& context);

  // Reads one room record.
  static std::unique_ptr<RoomData> ReadRoom(const engine::content::Field& field, const Context& context);

 private:
  std::vector<std::unique_ptr<RoomData>> rooms_;
};

}  // namespace game
