/*
 * Loads the game's interface description from JSON and checks both the good and the bad path. One
 * test reads the shipped content; the other two write faulty files into a temporary folder and
 * compare the full list of problems with the expected one. Diagnostics are collected in an object
 * passed to Load, turned into text by Issues and compared in order, so a change to the wording or
 * to the order of the checks in the loader shows up here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "game/scene/ContentPaths.h"
#include "game/ui/UiContent.h"
#include "tests/game/GameTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Keeps the order in which the problems were reported, which the exact comparisons below depend
// on.
std::vector<std::string> Issues(const engine::content::ContentDiagnostics& d) {
  std::vector<std::string> out;
  for (const auto& i : d.Issues()) out.push_back(i.ToString());
  return out;
}

// Creates the parent folders first, as opening a stream does not. The stream is a temporary, so
// the file is flushed and closed by the end of the statement and can be loaded right away.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(UiContent, TheGamesScreensLoadWithEveryScreenTheGameNeeds) {
  game::UiContent ui;
  engine::content::ContentDiagnostics d;
  ASSERT_TRUE(ui.Load(game::DefaultContentDir(), d)) << d.Report();
  using T = game::UiContent::ScreenType;
  for (T type :
       {T::HomeScreen, T::WinScreen, T::FailScreen, T::TransitioningScreen, T::TransitionScreen, T::PauseScreen}) {
    // The number in the message is the enum value, which tells which screen in the list was not
    // found.
    EXPECT_NE(ui.FindScreen(type), nullptr) << static_cast<int>(type);
  }
  EXPECT_FALSE(ui.FindScreen(T::TransitionScreen)->pauseGame);
  EXPECT_TRUE(ui.FindScreen(T::PauseScreen)->pauseGame);
  // These values come from the shipped files, so changing them in the content means changing them
  // here too.
  EXPECT_FLOAT_EQ(ui.bottomMenu.notificationCoins, 500.0f);
  EXPECT_EQ(ui.referenceResolution, glm::vec2(1080.0f, 1920.0f));
}

TEST(UiContent, ProblemsInScreenFilesAreReportedWithTheirFileAndField) {
  gametest::TempFolder temp;
  // "gone.json" is never written, to provoke the error for a file that cannot be opened. The
  // second canvas repeats both the name and a screen file, which gives two separate problems.
  Write(temp.path() / "ui" / "ui.json", R"({
    "canvases": [{"name": "Main", "screens": ["home.json", "state.json", "fade.json", "gone.json"]},
                 {"name": "Main", "screens": ["home.json"]}]
  })");
  // Each fault stands alone: 2 lies outside the anchor range, "colour" is not a field, "Play"
  // exists but has no button, and "Shop" is bound to a field this screen does not have.
  Write(temp.path() / "ui" / "home.json", R"({
    "screen": {"type": "HomeScreen", "m_pauseGame": false, "refs": {"_playButton": "Play", "_shopButton": "Shop"}},
    "layout": {"name": "Home", "children": [
      {"name": "Play", "image": {"sprite": "Pill", "colour": "#fff"}, "anchorMin": [0, 2]},
      {"name": "Tab", "tab": {"menuType": "MainMap", "_menuIcon": "Icon"}, "children": [{"name": "Icon"}]}
    ]}
  })");
  // "Sound" is a valid effect and "Sparkle" is not, so the report must point at index 1 of the
  // list.
  Write(temp.path() / "ui" / "state.json", R"({
    "screen": {"type": "ScreenBaseGameState", "m_Screen": "Playing", "m_pauseGame": true, "m_OpenEffects": ["Sound", "Sparkle"]},
    "layout": {"name": "Game"}
  })");
  Write(temp.path() / "ui" / "fade.json", R"({
    "screen": {"type": "TransitionScreen", "defaultHoldDuration": -1},
    "layout": {"name": "Fade"}
  })");
  // Not listed in ui.json, yet a problem in it is expected below, so the loader finds this file by
  // itself.
  Write(temp.path() / "ui" / "hud.json", R"({"bottomMenu": {"deselectedIconAlpha": 1.5}})");

  game::UiContent ui;
  engine::content::ContentDiagnostics d;
  // Load fails but does not stop at the first problem: the list below covers all the files.
  EXPECT_FALSE(ui.Load(temp.path(), d));
  // Screens come in the order ui.json names them, followed by the faults of ui.json itself and
  // then hud.json. Within one object, unknown names come before bad values: "_shopButton" is
  // reported ahead of "_playButton" although it is written after it. Indexes count from 0, so
  // screens[3] is the fourth file.
  EXPECT_EQ(
      Issues(d),
      (std::vector<std::string>{
          "content/ui/home.json: layout.children[0].anchorMin: must lie within [0, 1]",
          "content/ui/home.json: layout.children[0].image.colour: unknown field",
          "content/ui/home.json: layout.children[1].tab._menuIcon: element \"Icon\" has no image",
          "content/ui/home.json: layout.children[1]: an element with a tab needs a button",
          "content/ui/home.json: screen.refs._shopButton: unknown reference (this screen has no such field)",
          "content/ui/home.json: screen.refs._playButton: element \"Play\" has no button",
          "content/ui/state.json: screen.m_OpenEffects[1]: unknown effect \"Sparkle\" (expected All, None, Sound, "
          "Haptic or Animation)",
          "content/ui/state.json: screen.m_pauseGame: this screen must not pause the game",
          "content/ui/fade.json: screen.defaultHoldDuration: must be at least 0 (is -1)",
          "content/ui/fade.json: screen: a transition screen needs an image (its own, or transitionImage)",
          "content/ui/gone.json: cannot open the file (named at content/ui/ui.json: canvases[0].screens[3])",
          "content/ui/ui.json: canvases[1].name: canvas \"Main\" is listed twice",
          "content/ui/ui.json: canvases[1].screens[0]: screen file \"home.json\" is listed twice",
          "content/ui/hud.json: bottomMenu.deselectedIconAlpha: must lie within [0, 1]",
      }));
}

TEST(UiContent, TheHeadUpDisplaysProblemsAreReportedWithTheirFileAndField) {
  gametest::TempFolder temp;
  Write(temp.path() / "ui" / "ui.json", R"({"canvases": [{"name": "Main", "screens": ["game.json"]}]})");
  // The refs show three outcomes: "New" is found and gives no message, "Gone" names no element,
  // and waveProgressSlider is left out altogether and is reported as missing.
  Write(temp.path() / "ui" / "game.json", R"({
    "screen": {"type": "GameScreen", "refs": {"waveNumberText": "Wave", "newWaveNotif": "New", "waveDefeatedNotif": "Gone"},
               "notices": {"hold": -2, "wobble": 1}},
    "layout": {"name": "Game", "children": [{"name": "Wave", "text": {"text": "Wave", "fontSize": 12}},
                                            {"name": "New"}]}
  })");
  // "Label" serves as both slider and text. It has a text but no slider, so only the slider is
  // reported; "Amount" fails as an icon in the same way. The activeScale of 0 tests the limit
  // itself, which is not allowed.
  Write(temp.path() / "ui" / "hud.json", R"({
    "rewards": {"coinTarget": "Purse"},
    "waveMarker": {"activeScale": 0, "colour": "#fff"},
    "layout": {"name": "Hud", "children": [
      {"name": "Train", "hud": {"m_Hud": "Train"}, "hudStates": ["Playing", "Sleeping"],
       "trainBar": {"bar": "Health", "slider": "Label", "text": "Label"},
       "children": [{"name": "Label", "text": {"text": "1/1", "outline": {"width": -1}}}]},
      {"name": "Coins", "resourceCounter": {"resourceType": "Coins", "text": "Amount", "icon": "Amount"},
       "children": [{"name": "Amount", "text": {"text": "0"}}]}
    ]}
  })");
  game::UiContent ui;
  engine::content::ContentDiagnostics d;
  EXPECT_FALSE(ui.Load(temp.path(), d));
  // The unknown enum values are answered with the full list of accepted names, so adding a state
  // or a panel type to those enums means extending these strings.
  EXPECT_EQ(Issues(d),
            (std::vector<std::string>{
                "content/ui/game.json: layout.children[0].text.fontSize: must be at least 24 to be read on a phone",
                "content/ui/game.json: screen.refs.waveProgressSlider: missing (expected the name of an element of "
                "the layout)",
                "content/ui/game.json: screen.refs.waveDefeatedNotif: no element named \"Gone\" in \"Game\"",
                "content/ui/game.json: screen.notices.wobble: unknown field",
                "content/ui/game.json: screen.notices.hold: must be at least 0 (is -2)",
                "content/ui/hud.json: layout.children[0].children[0].text.outline.width: must be 0 or more",
                "content/ui/hud.json: layout.children[0].hud.m_Hud: unknown value \"Train\" (expected one of "
                "Settings, Resources, PlayerHealth, PlayerShield, TrainHealth, TrainShield, PlayerProfile, "
                "CheckPoint)",
                "content/ui/hud.json: layout.children[0].hudStates[1]: unknown value \"Sleeping\" (expected one of "
                "Idle, PathSelection, Transitioning, Playing, Paused, GameOver, GameComplete, Reward, CheckPoint)",
                "content/ui/hud.json: layout.children[0].trainBar.slider: element \"Label\" has no slider",
                "content/ui/hud.json: layout.children[1].resourceCounter.icon: element \"Amount\" has no image",
                "content/ui/hud.json: rewards.coinTarget: no element named \"Purse\" in \"Hud\"",
                "content/ui/hud.json: waveMarker.colour: unknown field",
                "content/ui/hud.json: waveMarker.activeScale: must be greater than 0 (is 0)",
            }));
}

}  // namespace
