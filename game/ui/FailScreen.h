#pragma once

#include "engine/core/Ref.h"
#include "engine/event/Subscription.h"
#include "game/ui/ScreenBaseGameState.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The fail screen (state GameOver): it says how far the level went, then opening it resets the
// run data (gems, experience, upgrades and perks go; coins, talents, settings and level counters
// stay), and its retry button reloads the game.
class FailScreen : public ScreenBaseGameState {
 public:
  engine::Ref<engine::Button> m_RetryButton;
  // The account of the level, each shown when set: the wave reached, the coins earned, the
  // enemies defeated (from the scene's RunAccount).
  engine::Ref<engine::Text> waveText;
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> killsText;

  void OpenScreen(const ScreenParameters& parameters) override;
  void Retry();
  // The same reset, for a loss reported from elsewhere.
  void OnLevelLost();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowAccount();

  engine::Subscription retry_;
};

}  // namespace game
