/*
 * Drives the playing screen without the rest of the game and checks its wave counter, its progress
 * bar and the two notices for a new and a cleared wave. The fixture builds a canvas with bare
 * elements, wires them into the screen by hand and leaves the screen closed. Tests set the
 * spawner's wave index, raise its static events themselves and advance the scene clock to look at
 * an animation at chosen moments. The index must be set before an event is raised or the screen
 * opened, since the texts are made from it then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/rooms/EnemySpawner.h"
#include "game/ui/GameScreen.h"
#include "tests/game/GameTestSupport.h"

using engine::GameObject;
using game::EnemySpawner;
using game::GameScreen;

namespace {

// The playing screen alone, with a spawner whose waves the test sets and whose events it raises.
class GameScreenTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the services outlive the scene that is declared
  // after them.
  gametest::Services services;
  engine::Scene scene;
  GameScreen* screen = nullptr;
  EnemySpawner* spawner = nullptr;
  engine::Text* waveText = nullptr;
  engine::Text* noticeText = nullptr;
  engine::Slider* slider = nullptr;
  GameObject* newWave = nullptr;
  GameObject* cleared = nullptr;
  // The resting place of both notices, well away from the screen's middle at y = 0, so a drop from
  // there can be measured.
  const glm::vec3 rest{0.0f, 330.0f, 0.0f};

  GameObject& Element(engine::Scene& s, const std::string& name, GameObject& parent) {
    GameObject& o = s.CreateObject(name, &parent.transform());
    engine::RectTransform::Of(o);
    return o;
  }

  void SetUp() override {
    scene.Load([this](engine::Scene& s) {
      spawner = &s.CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
      spawner->waves.resize(3);
      GameObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      GameObject& root = Element(s, "GameScreen", canvas);
      waveText = &Element(s, "WaveText", root).AddComponent<engine::Text>();
      GameObject& bar = Element(s, "WaveSlider", root);
      slider = &bar.AddComponent<engine::Slider>();
      slider->SetFillRect(&engine::RectTransform::Of(Element(s, "Fill", bar)));
      newWave = &Element(s, "NewWave", root);
      newWave->transform().SetLocalPosition(rest);
      noticeText = &Element(s, "NewWaveText", *newWave).AddComponent<engine::Text>();
      cleared = &Element(s, "Cleared", root);
      cleared->transform().SetLocalPosition(rest);
      screen = &root.AddComponent<GameScreen>();
      screen->m_pauseGame = false;
      // Without open and close effects a screen is gone as soon as CloseScreen returns, and the
      // tests need not wait for a fade.
      screen->m_OpenEffects = screen->m_CloseEffects = game::ScreenEffectOptions::None;
      screen->waveNumberText = waveText;
      screen->waveProgressSlider = slider;
      screen->newWaveNotif = newWave;
      screen->waveDefeatedNotif = cleared;
      screen->newWaveText = noticeText;
      // Both notices start hidden, so one seen later was brought up by an event.
      for (GameObject* notice : {newWave, cleared}) GameScreen::ShowVisibily(*notice, false);
      // The screen begins closed; Open switches it on.
      root.SetActive(false);
    });
  }

  void Open() {
    screen->OpenScreen();
    scene.RunFor(0.15);  // the wave display is written 0.1 s after opening
  }
  static float Alpha(GameObject& o) { return o.GetComponent<engine::CanvasGroup>()->Alpha(); }
};

TEST_F(GameScreenTest, TheWaveReadsOnTwoLinesAndStartsAtOne) {
  struct Case {
    int started;
    const char* text;
  };
  // The spawner counts a wave as started from its pause on; none started yet still reads 1.
  for (const Case& c : std::vector<Case>{{0, "Wave \n1/3"}, {1, "Wave \n1/3"}, {2, "Wave \n2/3"}, {3, "Wave \n3/3"}}) {
    SCOPED_TRACE(c.started);
    // The number shown is the index, but at least 1: with three waves, 0 and 1 both read 1/3,
    // while 3 reads 3/3.
    spawner->currentWaveIndex = c.started;
    Open();
    EXPECT_EQ(waveText->GetText(), c.text);
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    screen->CloseScreen();
  }
}

TEST_F(GameScreenTest, WithoutWavesTheWavePanelStaysAway) {
  // Between the rooms of the node flow there are no waves: "Wave 1/0" would make no sense.
  spawner->waves.clear();
  // The text's own object doubles as the panel here, so hiding the panel can be read from the
  // text.
  screen->combatRoomPanel = &waveText->gameObject();
  Open();
  EXPECT_FALSE(waveText->gameObject().ActiveSelf());
  EXPECT_FALSE(slider->gameObject().ActiveSelf());
  screen->CloseScreen();
  // Reopening with two waves shows that the hiding is decided anew at each opening and does not
  // stick.
  spawner->waves.resize(2);
  Open();
  EXPECT_TRUE(waveText->gameObject().ActiveSelf());
  EXPECT_TRUE(slider->gameObject().ActiveSelf());
  EXPECT_EQ(waveText->GetText(), "Wave \n1/2");
}

TEST_F(GameScreenTest, TheNewWaveNoticeDropsInHoldsAndLeaves) {
  Open();
  spawner->currentWaveIndex = 2;
  EnemySpawner::OnWaveStarted.Raise();
  // The handlers run inside Raise, so the text has changed before the scene takes another step.
  EXPECT_EQ(waveText->GetText(), "Wave \n2/3");
  EXPECT_EQ(noticeText->GetText(), "Wave 2");
  ASSERT_TRUE(newWave->ActiveSelf());
  // It starts in the middle of the screen, five times its size and unseen...
  EXPECT_FLOAT_EQ(newWave->transform().LocalPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(newWave->transform().LocalScale().x, 5.0f);
  EXPECT_FLOAT_EQ(Alpha(*newWave), 0.0f);
  // While it moves, the notice is out of the layout, which would otherwise set its position.
  EXPECT_TRUE(newWave->GetComponent<engine::LayoutElement>()->IgnoreLayout());

  // ...is in its place at its size after 0.6 s...
  scene.RunFor(0.65);
  EXPECT_NEAR(newWave->transform().LocalPosition().y, rest.y, 0.5f);
  EXPECT_NEAR(newWave->transform().LocalScale().x, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Alpha(*newWave), 1.0f);
  // Now 2.45 s after the event: the drop takes 0.6 s and the hold 2 s, so the notice stays until
  // 2.6 s. The next wait ends at 3.05 s, after it has shrunk away.
  scene.RunFor(1.8);
  EXPECT_TRUE(newWave->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(*newWave), 1.0f);

  // ...and 2 s later shrinks away, switched off and back in the layout at scale 1.
  scene.RunFor(0.6);
  EXPECT_FALSE(newWave->ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(*newWave), 0.0f);
  EXPECT_FLOAT_EQ(newWave->transform().LocalScale().x, 1.0f);
  EXPECT_FALSE(newWave->GetComponent<engine::LayoutElement>()->IgnoreLayout());
  EXPECT_FALSE(cleared->ActiveSelf());
}

TEST_F(GameScreenTest, AClearedWaveAndTheLastWaveShowTheClearedNotice) {
  Open();
  spawner->currentWaveIndex = 1;
  // The event carries the wave that ended, the first one, while the index already counts it as
  // started.
  EnemySpawner::OnWaveEnded.Raise(spawner->waves[0]);
  EXPECT_TRUE(cleared->ActiveSelf());
  EXPECT_FALSE(newWave->ActiveSelf());
  // Long enough for the whole notice to pass, so the second event below has to bring it back by
  // itself.
  scene.RunFor(3.5);
  EXPECT_FALSE(cleared->ActiveSelf());
  // The last wave ends the list rather than raising a wave end.
  spawner->currentWaveIndex = 3;
  EnemySpawner::OnAllWaveFinished.Raise();
  EXPECT_TRUE(cleared->ActiveSelf());
}

TEST_F(GameScreenTest, ANoticeCutShortByClosingTheScreenComesBackToItsPlace) {
  Open();
  EnemySpawner::OnWaveStarted.Raise();
  scene.RunFor(0.2);  // half way down
  screen->CloseScreen();
  EXPECT_FALSE(newWave->ActiveSelf());
  // Closing puts the notice back exactly. A half-way position left behind could be taken for its
  // resting place by the next showing, which the second half of the test rules out.
  EXPECT_EQ(newWave->transform().LocalPosition(), rest);

  Open();
  EnemySpawner::OnWaveStarted.Raise();
  scene.RunFor(0.65);
  EXPECT_NEAR(newWave->transform().LocalPosition().y, rest.y, 0.5f);
}

TEST_F(GameScreenTest, AClosedScreenNoLongerHearsTheWaves) {
  Open();
  screen->CloseScreen();
  // A screen still listening would now write 3/3; the text keeps the 1/3 from its opening.
  spawner->currentWaveIndex = 3;
  EnemySpawner::OnWaveStarted.Raise();
  EnemySpawner::OnWaveEnded.Raise(spawner->waves[0]);
  EXPECT_FALSE(newWave->ActiveSelf());
  EXPECT_FALSE(cleared->ActiveSelf());
  EXPECT_EQ(waveText->GetText(), "Wave \n1/3");
}

}  // namespace
