#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/progression/eWeapon.h"
#include "game/rooms/RoomType.h"
#include "game/rooms/WaveData.h"
#include "game/rooms/eDifficulty.h"

namespace game {

// One room of a lane: its type and difficulty, the waves of a combat room, the values of the
// choice rooms, and its two saved flags. Rooms are shared assets (content/rooms.json); apart
// from the saved flags and the marker's position nothing here changes while the game runs.
//
// Saved flags (integers, 1 = true, 0 = false, absent = false), each write saved at once:
//   roomId                  the room has been completed
//   roomId + "CurrentRoom"  the room is the latest completed room of the level, where the player
//                           object resumes
// A room without an id keeps no flags: they read false and writing them does nothing (rooms
// without ids would otherwise share one key).
class RoomData {
 public:
  static constexpr std::string_view kCurrentRoomSuffix = "CurrentRoom";

  std::string roomId;  // unique; also the key of the saved flags
  std::string roomName;
  RoomType roomType = RoomType::Combat;
  eDifficulty roomDifficulty = eDifficulty::Easy;  // given to every enemy spawned in the room
  std::string roomIcon;                            // sprite name
  std::vector<WaveData> waves;                     // the waves of a combat room
  float repairAmount = 50.0f;                      // Repair room
  float armorAmount = 0.0f;                        // Repair room
  int perkChoiceCount = 3;                         // Lucky room: perk buttons shown
  std::vector<eWeapon> availableWeapons;           // Armory room: one button each

  bool isRoomCompleted() const;
  void setIsRoomCompleted(bool value) const;
  void SetRoomCompleted(bool isCompleted) const { setIsRoomCompleted(isCompleted); }

  bool isCurrentRoom() const;
  void setIsCurrentRoom(bool value) const;
  void SetCurrentRoom(bool isCurrent) const { setIsCurrentRoom(isCurrent); }

  std::string CompletedKey() const { return roomId; }
  std::string CurrentRoomKey() const {
    return roomId.empty() ? std::string() : roomId + std::string(kCurrentRoomSuffix);
  }

  // Where the room's marker stands in the world; written by the marker when it is placed, not saved.
  glm::vec3 GetRoomPosition() const { return roomPosition; }
  void SetRoomPosition(glm::vec3 position) { roomPosition = position; }

  // Combat, Elite and Boss rooms play waves.
  bool IsCombatRoom() const { return IsCombatRoomType(roomType); }

 private:
  bool IsRepairRoom() const { return roomType == RoomType::Repair; }
  bool IsLuckyRoom() const { return roomType == RoomType::Lucky; }
  bool IsArmoryRoom() const { return roomType == RoomType::Armory; }

  glm::vec3 roomPosition{0.0f};
};

}  // namespace game
