#pragma once

#include <string>

#include "game/rooms/RoomType.h"

namespace game {

// The display name and icon (a sprite name) of one room type.
struct RoomIdentity {
  RoomType roomType = RoomType::Combat;
  std::string roomName;
  std::string roomIcon;
};

}  // namespace game
