#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/ui/ScreenBaseGameState.h"

namespace engine {
class Button;
}

namespace game {

// The home screen (state Idle): its play button starts the level.
class HomeScreen : public ScreenBaseGameState {
 public:
  engine::Ref<engine::Button> _playButton;

  void Play();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription play_;
};

}  // namespace game
