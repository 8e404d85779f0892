/*
 * Checks how the screen manager opens and closes two groups of screens: overlays chosen by an
 * eScreen value, and state screens that follow the game's state. Each test describes its canvases
 * and screens in a build function, runs Build, and then drives the manager or the screens
 * directly. The main rules under test are that pause and resume stay paired however many overlays
 * are open, that effects play only on a real change, and that one group does not close the other.
 * The last test follows the timing of a fading screen.
 */
#include <gtest/gtest.h>

#include "engine/haptics/HapticsBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/ui/UiTestScene.h"

using game::eScreen;
using game::GameStates;
using game::ScreenBase;
using game::ScreenBaseGameState;

namespace {

class ScreenManagerTest : public uitest::UiScene {};

TEST_F(ScreenManagerTest, OnlyClosingTheLastOpenOverlaySwitchesTheCanvasOffAndResumes) {
  ScreenBase* perks = nullptr;
  ScreenBase* deal = nullptr;
  engine::GameObject* canvas = nullptr;
  // The function captures local variables by reference and fills the pointers in, so they are
  // valid only after Build has run.
  build = [&](engine::Scene& s) {
    canvas = &Canvas(s, "Overlays");
    perks = &Screen<ScreenBase>(s, *canvas, "Perks");
    perks->m_Screen = eScreen::PerkSelectionScreen;
    deal = &Screen<ScreenBase>(s, *canvas, "Deal");
    deal->m_Screen = eScreen::CheckPointScreen;
  };
  Build();
  // Puts the game into Playing, the state that closing the last overlay has to bring back.
  game->StartLevel();

  screens->ShowScreen(eScreen::PerkSelectionScreen);
  EXPECT_TRUE(canvas->ActiveSelf());
  EXPECT_EQ(game->GameState(), GameStates::Paused);
  // The second overlay pauses a game that is already paused. If that call remembered Paused as the
  // state to return to, the last close would end in Paused.
  screens->ShowScreen(eScreen::CheckPointScreen);
  EXPECT_EQ(screens->m_CurrentScreen, eScreen::CheckPointScreen);
  EXPECT_TRUE(screens->IsCanvasActive(eScreen::PerkSelectionScreen));

  screens->HideScreen(eScreen::CheckPointScreen);
  EXPECT_FALSE(deal->IsOpen());
  EXPECT_TRUE(canvas->ActiveSelf());
  EXPECT_EQ(game->GameState(), GameStates::Paused);
  EXPECT_EQ(screens->m_CurrentScreen, eScreen::PerkSelectionScreen);  // the one still open

  screens->HideScreen(eScreen::PerkSelectionScreen);
  EXPECT_FALSE(canvas->ActiveSelf());
  EXPECT_FALSE(screens->IsCanvasActive(eScreen::PerkSelectionScreen));
  EXPECT_EQ(game->GameState(), GameStates::Playing);  // not left in Paused by the second pause
  EXPECT_FALSE(game::GameManager::isGamePause);
  EXPECT_EQ(screens->m_CurrentScreen, eScreen::None);
}

TEST_F(ScreenManagerTest, ClosingAScreenThatIsNotOpenNeitherResumesTheGameNorPlaysItsEffects) {
  ScreenBase* perks = nullptr;
  ScreenBase* deal = nullptr;
  engine::GameObject* canvas = nullptr;
  build = [&](engine::Scene& s) {
    canvas = &Canvas(s, "Overlays");
    perks = &Screen<ScreenBase>(s, *canvas, "Perks");
    perks->m_Screen = eScreen::PerkSelectionScreen;
    // This screen gets a canvas of its own, so closing it cannot be confused with switching off
    // the canvas of the open one.
    deal = &Screen<ScreenBase>(s, Canvas(s, "Deals"), "Deal");
    deal->m_Screen = eScreen::CheckPointScreen;
  };
  Build();
  game->StartLevel();
  screens->ShowScreen(eScreen::PerkSelectionScreen);
  ASSERT_EQ(game->GameState(), GameStates::Paused);
  // A baseline, since opening the first screen may already have played a haptic; the later checks
  // count only what closing adds.
  const std::size_t ticks = haptics.Calls().size();

  // Tries both ways to close, on the screen itself and through the manager, as each has to notice
  // that the screen is not open.
  deal->CloseScreen();
  screens->HideScreen(eScreen::CheckPointScreen);
  EXPECT_EQ(game->GameState(), GameStates::Paused);
  EXPECT_TRUE(game::GameManager::isGamePause);
  EXPECT_TRUE(canvas->ActiveSelf());
  EXPECT_EQ(haptics.Calls().size(), ticks);

  // Closing every overlay resumes once, for the one that was open.
  screens->HideAllScreens();
  EXPECT_EQ(game->GameState(), GameStates::Playing);
  EXPECT_FALSE(canvas->ActiveSelf());
  EXPECT_EQ(haptics.Calls().size(), ticks + 1);
}

TEST_F(ScreenManagerTest, ShowingAScreenThatClosesTheOthersLeavesOnlyItOpenAndTheGamePaused) {
  ScreenBase* perks = nullptr;
  ScreenBase* deal = nullptr;
  build = [&](engine::Scene& s) {
    engine::GameObject& canvas = Canvas(s, "Overlays");
    perks = &Screen<ScreenBase>(s, canvas, "Perks");
    perks->m_Screen = eScreen::PerkSelectionScreen;
    deal = &Screen<ScreenBase>(s, canvas, "Deal");
    deal->m_Screen = eScreen::CheckPointScreen;
  };
  Build();
  game->StartLevel();
  screens->ShowScreen(eScreen::PerkSelectionScreen);
  // The second argument closes the other screens. Closing the first overlay on its own would
  // resume the game, so the check for Paused below guards the order of closing and pausing.
  screens->ShowScreen(eScreen::CheckPointScreen, true);
  EXPECT_FALSE(perks->IsOpen());
  EXPECT_TRUE(deal->IsOpen());
  EXPECT_EQ(screens->m_CurrentScreen, eScreen::CheckPointScreen);
  EXPECT_EQ(game->GameState(), GameStates::Paused);

  screens->HideScreen(eScreen::CheckPointScreen);
  // One close is enough to resume, so the replaced overlay has left no pause behind.
  EXPECT_EQ(game->GameState(), GameStates::Playing);
  EXPECT_FALSE(game::GameManager::isGamePause);
}

TEST_F(ScreenManagerTest, AnOpenScreenIsNotOpenedAgainAndAMissingOneIsIgnored) {
  ScreenBase* perks = nullptr;
  build = [&](engine::Scene& s) {
    perks = &Screen<ScreenBase>(s, Canvas(s, "Overlays"), "Perks");
    perks->m_Screen = eScreen::PerkSelectionScreen;
    perks->m_pauseGame = false;
    perks->m_OpenEffects = game::ScreenEffectOptions::Haptic;
    // With no closing effects, each recorded haptic stands for one opening: one after the two
    // calls below, and two after the screen has been closed and reopened.
    perks->m_CloseEffects = game::ScreenEffectOptions::None;
  };
  Build();
  screens->ShowScreen(eScreen::PerkSelectionScreen);
  screens->ShowScreen(eScreen::PerkSelectionScreen);
  EXPECT_EQ(haptics.Calls().size(), 1u);
  EXPECT_EQ(haptics.Calls().front(), engine::HapticKind::Selection);
  screens->ShowScreen(eScreen::CardSelection);  // no screen carries it
  screens->HideScreen(eScreen::CardSelection);
  EXPECT_TRUE(perks->IsOpen());

  // Still the current one once closed, but no longer open: it opens again.
  perks->CloseScreen();
  screens->ShowScreen(eScreen::PerkSelectionScreen);
  EXPECT_TRUE(perks->IsOpen());
  EXPECT_EQ(haptics.Calls().size(), 2u);
}

TEST_F(ScreenManagerTest, AStateChangeSwapsTheStateScreensAndLeavesTheOverlaysOpen) {
  ScreenBaseGameState* home = nullptr;
  ScreenBaseGameState* play = nullptr;
  ScreenBaseGameState* paths = nullptr;
  ScreenBase* fade = nullptr;
  build = [&](engine::Scene& s) {
    engine::GameObject& states = Canvas(s, "States");
    // Each tuple holds the address of one of the pointers above, so the loop both creates the
    // screen and stores it in home, play or paths.
    for (auto [screen, state, name] :
         {std::tuple{&home, GameStates::Idle, "Home"}, std::tuple{&play, GameStates::Playing, "Game"},
          std::tuple{&paths, GameStates::PathSelection, "Paths"}}) {
      *screen = &Screen<ScreenBaseGameState>(s, states, name);
      (*screen)->m_Screen = state;
      (*screen)->m_pauseGame = false;
    }
    // The overlay lies in a separate canvas and belongs to the other group, so a state change must
    // leave it alone.
    fade = &Screen<ScreenBase>(s, Canvas(s, "Fade"), "Fade");
    fade->m_Screen = eScreen::Transition;
    fade->m_pauseGame = false;
  };
  Build();
  EXPECT_TRUE(home->IsOpen());  // shown for the state at creation
  EXPECT_EQ(screens->m_CurrentScreenGameState, GameStates::Idle);

  game->StartLevel();
  EXPECT_FALSE(home->IsOpen());
  EXPECT_TRUE(play->IsOpen());
  screens->ShowScreen(eScreen::Transition);

  game->SetGameState(GameStates::PathSelection);
  EXPECT_FALSE(play->IsOpen());
  EXPECT_TRUE(paths->IsOpen());
  EXPECT_TRUE(fade->IsOpen());
  EXPECT_EQ(screens->m_CurrentScreenGameState, GameStates::PathSelection);

  game->SetGameState(GameStates::Paused);  // no screens of its own: nothing changes
  EXPECT_TRUE(paths->IsOpen());
  EXPECT_TRUE(fade->IsOpen());

  // The path screen closes although the argument is Idle: the argument's type picks the group and
  // its value does not narrow the choice. The None passed below picks the overlays in the same
  // way.
  screens->HideAllScreensGameState(GameStates::Idle);
  EXPECT_FALSE(paths->IsOpen());
  EXPECT_FALSE(screens->AnyScreensActiveInGroup(GameStates::Idle));
  EXPECT_TRUE(screens->AnyScreensActiveInGroup(eScreen::None));
  screens->HideAllScreens();
  EXPECT_FALSE(fade->IsOpen());
}

TEST_F(ScreenManagerTest, AFadingScreenFadesInAndGoesOffAfterHalfTheFadeWhenClosed) {
  ScreenBase* panel = nullptr;
  build = [&](engine::Scene& s) {
    panel = &Screen<ScreenBase>(s, Canvas(s, "Overlays"), "Panel");
    panel->m_Screen = eScreen::CardSelection;
    panel->m_pauseGame = false;
    panel->m_Fading = true;
    panel->m_FadeDuration = 0.4f;
    panel->m_Bouncing = true;
  };
  Build();
  scene.Step();
  screens->ShowScreen(eScreen::CardSelection);
  engine::CanvasGroup& group = panel->GetCanvasGroup();
  EXPECT_TRUE(group.Interactable());
  // The fade takes 0.4 seconds. After 0.1 the alpha must lie strictly between 0 and 1, and after
  // 0.45 in total both the fade and the bounce must have ended exactly at their final values.
  scene.RunFor(0.1);
  EXPECT_GT(group.Alpha(), 0.0f);
  EXPECT_LT(group.Alpha(), 1.0f);
  EXPECT_NE(panel->transform().LocalScale(), glm::vec3(1.0f));  // the bounce
  scene.RunFor(0.35);
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
  EXPECT_EQ(panel->transform().LocalScale(), glm::vec3(1.0f));

  panel->CloseScreen();
  // Input is cut off at once, although the screen stays visible while it fades out.
  EXPECT_FALSE(group.Interactable());
  // Closing takes half the fade, 0.2 seconds: after 0.1 the screen is still on, and after 0.25 it
  // is off.
  scene.RunFor(0.1);
  EXPECT_TRUE(panel->IsOpen());
  scene.RunFor(0.15);
  EXPECT_FALSE(panel->IsOpen());

  // Opened again while fading out, it stays open.
  screens->ShowScreen(eScreen::CardSelection);
  scene.RunFor(0.5);
  panel->CloseScreen();
  // Reopens the screen 0.05 seconds into the 0.2 second closing. The half second that follows
  // outlasts both, so a switch-off still pending from the close would show up as a closed screen.
  scene.RunFor(0.05);
  screens->ShowScreen(eScreen::CardSelection);
  scene.RunFor(0.5);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

}  // namespace
