#pragma once

#include "engine/event/StaticEvent.h"
#include "game/core/Singleton.h"

namespace game {

// Placeholder of the node flow's level manager: only the arrival event and the current-room
// question that the travel screen needs. The level progression replaces it with the real
// manager (where GetCurrentRoom answers the question).
class LevelManager : public Singleton<LevelManager> {
 public:
  // Raised when a travel of the player object ends at a room.
  static inline engine::StaticEvent<> OnPlayerReachRoom;

  // Whether the player object stands in a room.
  bool HasCurrentRoom() const { return hasCurrentRoom; }
  bool hasCurrentRoom = false;
};

}  // namespace game
