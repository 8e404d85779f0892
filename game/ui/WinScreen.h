#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/ui/ScreenBaseGameState.h"

namespace engine {
class Button;
}

namespace game {

// The win screen (state GameComplete): its next-level button moves on to the next level.
class WinScreen : public ScreenBaseGameState {
 public:
  engine::Ref<engine::Button> m_NextLevel;

  void NextLevel();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription next_;
};

}  // namespace game
