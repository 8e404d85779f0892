#pragma once

#include "engine/event/Subscription.h"
#include "game/core/GameStates.h"
#include "game/core/Singleton.h"
#include "game/ui/ScreenParameters.h"
#include "game/ui/eHud.h"
#include "game/ui/eScreen.h"

namespace game {

// Shows the game-state screens of every new state (closing those of the other states, leaving
// the overlays open), and forwards screen and HUD requests to their managers. When it is
// created it shows the screens of the current state.
class UIManager : public Singleton<UIManager> {
 public:
  void ShowScreen(eScreen screen, bool closeOtherScreens = false, const ScreenParameters& parameters = {});
  void HideScreen(eScreen screen, bool closeOtherScreens = false);
  void HideAllScreen();
  void ShowHUD(eHud hud);
  void HideHUD(eHud hud);

  void OnGameStateChange(GameStates state);

 protected:
  void OnAwakeEvent() override;
  void OnEnableEvent() override;
  void OnDisableEvent() override;

 private:
  engine::Subscription stateSubscription_;
};

}  // namespace game
