/*
 * Tests a HUD button and a HUD panel in a small hand-made scene, pressing the engine button
 * directly instead of going through the pointer. A press raises the click event, runs the one-time
 * listeners and, by the button's type, shows or hides a panel through the HUD manager. Pausing and
 * resuming the game hides and restores both through their canvas groups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/HudBase.h"
#include "game/ui/HudButton.h"
#include "game/ui/HudManager.h"
#include "tests/game/ui/UiTestScene.h"

using game::eHud;
using game::HudButton;

namespace {

class HudButtonTest : public uitest::UiScene {
 protected:
  HudButton* hudButton = nullptr;
  engine::Button* button = nullptr;
  game::HudBase* panel = nullptr;
  game::HudManager* hud = nullptr;

  void BuildHud() {
    build = [this](engine::Scene& s) {
      hud = &s.CreateObject("HudManager").AddComponent<game::HudManager>();
      engine::GameObject& b = s.CreateObject("Button");
      button = &b.AddComponent<engine::Button>();
      hudButton = &b.AddComponent<HudButton>();
      hudButton->m_HideOnPause = true;
      engine::GameObject& p = s.CreateObject("Profile");
      panel = &p.AddComponent<game::HudBase>();
      panel->m_Hud = eHud::PlayerProfile;
      panel->m_HideOnPause = true;
      // The panel is entered in the manager's list by hand; the lookups by eHud value in the tests
      // rely on it.
      hud->m_Screens.emplace_back(panel);
    };
    Build();
    scene.Step();
  }
};

TEST_F(HudButtonTest, AOneTimeListenerRunsOnTheNextPressOnlyAndOneAddedMeanwhileWaits) {
  BuildHud();
  std::vector<std::string> log;
  engine::Subscription clicked = hudButton->OnButtonClickedEvent.Subscribe([&] { log.push_back("event"); });
  hudButton->AddOneTimeListener([&] {
    log.push_back("first");
    // Added while the listeners are running, so it must wait for the next press; running it at
    // once would put "second" into the first press's log.
    hudButton->AddOneTimeListener([&] { log.push_back("second"); });
  });
  // An empty listener must be ignored: the press neither fails nor logs anything for it.
  hudButton->AddOneTimeListener(nullptr);
  button->Press();
  EXPECT_EQ(log, (std::vector<std::string>{"event", "first"}));
  button->Press();
  EXPECT_EQ(log, (std::vector<std::string>{"event", "first", "event", "second"}));
  button->Press();
  // Two entries from each of the first two presses and one from the third, where only the
  // permanent subscription is left.
  EXPECT_EQ(log.size(), 5u);

  // Switched off, the button forgets them.
  hudButton->AddOneTimeListener([&] { log.push_back("lost"); });
  hudButton->gameObject().SetActive(false);
  hudButton->gameObject().SetActive(true);
  button->Press();
  EXPECT_EQ(log.back(), "event");
}

TEST_F(HudButtonTest, ShowAndHideHudButtonsReachThePanelsByIdentity) {
  BuildHud();
  hudButton->m_ButtonType = HudButton::ButtonType::hideHud;
  hudButton->m_HudToHide = eHud::PlayerProfile;
  button->Press();
  EXPECT_FALSE(panel->gameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(panel->GetCanvasGroup().Alpha(), 0.0f);
  // The same button changes its type between presses, so the type has to be read at the press and
  // not remembered from the start.
  hudButton->m_ButtonType = HudButton::ButtonType::showHud;
  hudButton->m_HudToShow = eHud::PlayerProfile;
  button->Press();
  EXPECT_TRUE(panel->gameObject().ActiveSelf());
  EXPECT_TRUE(panel->GetCanvasGroup().BlocksRaycasts());
  EXPECT_EQ(hud->GetHUD(eHud::PlayerProfile), panel);
  // No panel carries this value, and the lookup answers with null.
  EXPECT_EQ(hud->GetHUD<game::HudBase>(eHud::Resources), nullptr);
}

TEST_F(HudButtonTest, HiddenOnPauseAndBackOnResumeOnlyWhenItWasVisible) {
  BuildHud();
  game->StartLevel();
  engine::CanvasGroup& buttonGroup = *hudButton->m_CanvasGroup;
  engine::CanvasGroup& panelGroup = panel->GetCanvasGroup();
  panelGroup.SetAlpha(0.0f);  // the panel is hidden before the pause
  game->PauseTheGame();
  EXPECT_FLOAT_EQ(buttonGroup.Alpha(), 0.0f);
  EXPECT_FALSE(buttonGroup.Interactable());
  game->ResumeTheGame();
  EXPECT_FLOAT_EQ(buttonGroup.Alpha(), 1.0f);
  EXPECT_TRUE(buttonGroup.BlocksRaycasts());
  // The panel had alpha 0 before the pause, so resuming must leave it there; restoring everything
  // to 1 would reveal a panel that was meant to be hidden.
  EXPECT_FLOAT_EQ(panelGroup.Alpha(), 0.0f);
}

}  // namespace
