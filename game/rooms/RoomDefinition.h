#pragma once

#include <string>
#include <vector>

#include "game/rooms/RoomIdentity.h"

namespace engine::content {
class Field;
}

namespace game {

// The display name and icon of each room type (the "RoomIdentities" of content/rooms.json).
class RoomDefinition {
 public:
  std::vector<RoomIdentity> RoomIdentities;

  // The icon or name of the first identity of that type, in list order; none when no identity
  // has that type (the caller shows nothing).
  const std::string* GetRoomIcon(RoomType type) const;
  const std::string* GetRoomName(RoomType type) const;

  // Reads the identities from the list `field`. Every room type needs one identity with a name;
  // a type listed twice is reported (only the first is used).
  void Load(const engine::content::Field& field);

 private:
  const RoomIdentity* Find(RoomType type) const;
};

}  // namespace game
