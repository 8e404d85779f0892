#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/GameStates.h"
#include "game/services/eSounds.h"
#include "game/ui/HUDBottomMenuSelection.h"
#include "game/ui/ScreenEffectOptions.h"
#include "game/ui/UiLayout.h"
#include "game/ui/eScreen.h"

namespace engine::content {
class ContentDiagnostics;
class Field;
}  // namespace engine::content

namespace game {

// The screens of the game scene as content/ui describes them: ui.json lists the canvases (in
// draw order by sortingOrder) and, per canvas, the screen files it holds; each screen file gives
// the screen's kind and settings and its layout; hud.json holds the HUD buttons' settings.
class UiContent {
 public:
  enum class ScreenType {
    ScreenBase,
    ScreenBaseGameState,
    HomeScreen,
    WinScreen,
    FailScreen,
    RewardScreen,
    TransitioningScreen,
    TransitionScreen,
    PauseScreen,
  };

  struct Screen {
    std::string file;  // as messages name it, "content/ui/home.json"
    ScreenType type = ScreenType::ScreenBase;
    bool overlay = true;
    eScreen screen = eScreen::None;
    GameStates state = GameStates::Idle;
    ScreenEffectOptions openEffects = ScreenEffectOptions::All;
    ScreenEffectOptions closeEffects = ScreenEffectOptions::All;
    bool pauseGame = true;
    bool fading = false;
    float fadeDuration = 0.4f;
    bool bouncing = false;
    float bounce = 0.1f;
    float bounceDuration = 0.15f;
    bool hasDifferentOpenSound = false;
    eSounds openSound = eSounds::MenuOpen;
    bool hasDifferentCloseSound = false;
    eSounds closeSound = eSounds::MenuOpen;
    // The screen's fields that name elements of its layout.
    std::map<std::string, std::string> refs;
    // TransitionScreen.
    float defaultFadeInDuration = 1.0f;
    float defaultHoldDuration = 1.0f;
    float defaultFadeOutDuration = 1.0f;
    // PauseScreen: the states in which the pause key opens it.
    std::vector<GameStates> pauseStates{GameStates::Playing, GameStates::PathSelection};
    UiElement layout;
  };

  struct CanvasDef {
    std::string name;
    int sortingOrder = 0;
    std::vector<Screen> screens;
  };

  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;
  std::vector<CanvasDef> canvases;
  HUDBottomMenuSelection::Settings bottomMenu;

  // Reads content/ui/ui.json, the screen files it lists and content/ui/hud.json; every problem
  // goes to `diagnostics` with its file and field. Returns whether all of it was sound.
  bool Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics);

  // The first screen of that kind, or none.
  const Screen* FindScreen(ScreenType type) const;

  // One screen file's "screen" and "layout" (other members of the root are left to the caller,
  // for screens whose subsystem builds them itself).
  static Screen LoadScreen(const engine::content::Field& root, const std::string& file);
};

}  // namespace game
