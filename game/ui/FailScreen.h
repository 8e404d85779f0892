#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/ui/ScreenBaseGameState.h"

namespace engine {
class Button;
}

namespace game {

// The fail screen (state GameOver): opening it resets the run data (gems, experience, upgrades
// and perks go; coins, talents, settings and level counters stay), and its retry button reloads
// the game.
class FailScreen : public ScreenBaseGameState {
 public:
  engine::Ref<engine::Button> m_RetryButton;

  void OpenScreen(const ScreenParameters& parameters) override;
  void Retry();
  // The same reset, for a loss reported from elsewhere.
  void OnLevelLost();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription retry_;
};

}  // namespace game
