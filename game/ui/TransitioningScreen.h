#pragma once

#include "engine/event/Subscription.h"
#include "game/ui/ScreenBaseGameState.h"

namespace game {

// The travel screen, shown while the state is Transitioning. When the player object reaches a
// room it plays the Transition fade and, at the fade's hold, starts the level: once per
// arrival, since its fade handlers remove themselves when they run.
class TransitioningScreen : public ScreenBaseGameState {
 public:
  // What an arrival does (public for the level flow and tests).
  void OnPlayerReachRoom();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription arrival_;
  engine::Subscription fadeIn_;
  engine::Subscription hold_;
};

}  // namespace game
