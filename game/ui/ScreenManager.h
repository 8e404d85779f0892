#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/GameStates.h"
#include "game/core/IScreenManager.h"
#include "game/core/Singleton.h"
#include "game/ui/ScreenParameters.h"
#include "game/ui/eScreen.h"

namespace engine {
class GameObject;
}

namespace game {

class ScreenBase;
class ScreenBaseGameState;

// Every full-screen panel, grouped under the canvases that hold them: overlay screens by eScreen
// identity and game-state screens by state. A canvas is switched on when one of its screens
// opens and off when the last open screen of that kind closes.
class ScreenManager : public Singleton<ScreenManager>, public IScreenManager {
 public:
  struct CanvasScreenGroup {
    engine::Ref<engine::GameObject> Canvas;
    std::vector<engine::Ref<ScreenBase>> Screens;
  };
  struct CanvasScreenGroupGameState {
    engine::Ref<engine::GameObject> Canvas;
    std::vector<engine::Ref<ScreenBaseGameState>> Screens;
  };

  std::vector<CanvasScreenGroup> canvasScreenGroups;
  std::vector<CanvasScreenGroupGameState> canvasScreenGroupsGameSate;
  // The overlay screen, and the game-state screen, last opened or found open.
  eScreen m_CurrentScreen = eScreen::None;
  GameStates m_CurrentScreenGameState = GameStates::Idle;

  // Opens every overlay screen with that identity (closing every other overlay screen first
  // when asked). A screen that is already open is not opened again.
  void ShowScreen(eScreen screen, bool closeOtherScreens, const ScreenParameters& parameters);
  // The same without parameters: what game logic asks through IScreenManager.
  void ShowScreen(eScreen screen, bool closeOtherScreens = false) override {
    ShowScreen(screen, closeOtherScreens, {});
  }
  // Opens every game-state screen of that state, closing the game-state screens of the other
  // states and/or every overlay screen first when asked.
  void ShowScreen(GameStates screen, bool closeOtherGameStateScreens, bool closeOtherScreens,
                  const ScreenParameters& parameters = {});
  // With the flag every overlay screen closes; otherwise those with that identity.
  void HideScreen(eScreen screen, bool closeOtherScreens = false) override;
  // With the flag every overlay screen closes; otherwise the game-state screens of that state.
  void HideScreen(GameStates screen, bool closeOtherScreens = false);
  void HideAllScreens();
  void HideAllScreensGameState(GameStates keep);

  // Whether any overlay (game-state) screen is on, in any group; the first one found becomes
  // the current one (for overlays, None when there is none).
  bool AnyScreensActiveInGroup(eScreen screen);
  bool AnyScreensActiveInGroup(GameStates screen);
  // Whether the canvas of the group that holds that overlay screen is on.
  bool IsCanvasActive(eScreen screen) const;

  // The first overlay screen with that identity, or none.
  ScreenBase* GetScreen(eScreen screen) const;
  ScreenBaseGameState* GetScreen(GameStates screen) const;
};

}  // namespace game
