#pragma once

#include "engine/event/StaticEvent.h"
#include "game/core/Singleton.h"

namespace game {

// Arms the room the player object reaches and plays its waves (node flow).
//
// Placeholder: only the completion that the weapon pickup calls. The rooms subsystem replaces it
// with the full manager.
class RoomManager : public Singleton<RoomManager> {
 public:
  static inline engine::StaticEvent<> OnRoomCompleted;
  bool roomCompleted = false;

  // Completes the current room once.
  void CompleteRoom() {
    if (roomCompleted) return;
    roomCompleted = true;
    OnRoomCompleted.Raise();
  }
};

}  // namespace game
