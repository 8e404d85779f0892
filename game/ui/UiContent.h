#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/core/GameStates.h"
#include "game/services/eSounds.h"
#include "game/ui/GameScreen.h"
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
    PathSelectionScreen,
    GameScreen,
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
    // GameScreen.
    GameScreen::NoticeTiming notices;
    UiElement layout;
  };

  struct CanvasDef {
    std::string name;
    int sortingOrder = 0;
    std::vector<Screen> screens;
  };

  // The markers of the wave strip (the pooled "LevelUIProgress" template).
  struct WaveMarkerLook {
    float size = 100.0f;            // the marker's place in the strip
    float backgroundSize = 300.0f;  // its background, before the scales below
    float activeScale = 0.3f;
    float inactiveScale = 0.23f;
    int fontSize = 120;
    glm::vec4 textColor{1.0f};
    std::string disabledSprite = "WaveMarker";
    std::string activeSprite = "WaveMarkerActive";
    std::string bossSprite = "WaveMarkerBoss";
    std::string bossFaceSprite = "Skull";
    std::string progressSprite = "Ring";
    glm::vec4 progressColor{1.0f};
  };

  // The head-up display (content/ui/hud.json): its canvas above the screens with the panels
  // of `layout`, and the layer above the overlays that carries flying coins to `coinTarget`
  // (an element of the layout).
  struct HudDef {
    std::string canvasName = "HudCanvas";
    int sortingOrder = 10;
    std::string rewardsCanvasName = "RewardCanvas";
    int rewardsSortingOrder = 26;
    std::string coinTarget;
    std::vector<UiElement> layout;  // none or one
  };

  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;
  std::vector<CanvasDef> canvases;
  HUDBottomMenuSelection::Settings bottomMenu;
  HudDef hud;
  WaveMarkerLook waveMarker;

  // Reads content/ui/ui.json, the screen files it lists and content/ui/hud.json; every problem
  // goes to `diagnostics` with its file and field. Returns whether all of it was sound.
  bool Load(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics);

  // The first screen of that kind, or none.
  const Screen* FindScreen(ScreenType type) const;

  // What play needs of the screens beyond each file being sound: at least one canvas, and the
  // screens only through which a run moves on (home's play, the win screen's next level, the
  // fail screen's retry, the node flow's travel and its fade), each shown in its state.
  // Reported at ui.json's canvases; nothing is said when ui.json itself could not be read.
  void CheckPlayable(engine::content::ContentDiagnostics& diagnostics) const;

  // One screen file's "screen" and "layout" (other members of the root are left to the caller,
  // for screens whose subsystem builds them itself).
  static Screen LoadScreen(const engine::content::Field& root, const std::string& file);

 private:
  bool manifestLoaded_ = false;

  void LoadHud(const engine::content::Field& root);
};

}  // namespace game
