#pragma once

// Placeholder until the screens land: the transition screen's phase events, which the room
// manager listens to. The screen subsystem replaces this file with the full overlay screen (fade
// in, hold, fade out), raising these events at the end of each phase.

#include "engine/event/StaticEvent.h"

namespace game {

class TransitionScreen {
 public:
  static inline engine::StaticEvent<> OnFadeInComplete;
  static inline engine::StaticEvent<> OnHoldDurationComplete;
  static inline engine::StaticEvent<> OnTransitionComplete;
};

}  // namespace game
