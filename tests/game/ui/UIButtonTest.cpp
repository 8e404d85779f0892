/*
 * Presses a touch button with a simulated pointer and checks which events it raises, in what
 * order, and what happens to its size. The fixture builds a small canvas in code, and subscribers
 * write each event into a shared log that the tests compare whole. A pointer change takes effect
 * only when the scene steps, so the Pointer helper does both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIButton.h"
#include "tests/game/GameTestSupport.h"

namespace {

// One touch button in the middle of a screen-overlay canvas, pressed through the pointer.
class UIButtonTest : public ::testing::Test {
 protected:
  gametest::Services services;
  engine::Scene scene;
  engine::Input& input = engine::Input::Of(scene);
  game::UIButton* touch = nullptr;
  engine::Button* button = nullptr;
  std::vector<std::string> log;
  // Declared after the log and the scene, so they are destroyed before the log their callbacks
  // write to.
  engine::Subscription down, up, click;
  // Half of the 1080 by 1920 screen set in SetUp, where the button lies.
  const glm::vec2 centre{540.0f, 960.0f};

  void SetUp() override {
    input.SetScreenSize({1080.0f, 1920.0f});
    scene.Load([this](engine::Scene& s) {
      engine::EventSystem::Of(s);
      engine::GameObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      engine::GameObject& b = s.CreateObject("Play", &canvas.transform());
      engine::RectTransform::Of(b).SetSizeDelta({400.0f, 200.0f});
      // A scale other than 1 shows that the shrink is relative to the button's own size.
      b.transform().SetLocalScale(glm::vec3(2.0f));
      b.AddComponent<engine::Image>();
      button = &b.AddComponent<engine::Button>();
      touch = &b.AddComponent<game::UIButton>();
      touch->scaleFx = true;
      touch->scaleRatio = 0.9f;
    });
    down = touch->OnMouseDown.Subscribe([this](game::UIButton&) { log.push_back("down"); });
    up = touch->OnMouseUp.Subscribe([this](game::UIButton&) { log.push_back("up"); });
    click = touch->OnMouseClick.Subscribe([this](game::UIButton&) { log.push_back("click"); });
    scene.Step();
  }
  float Scale() const { return touch->transform().LocalScale().x; }
  void Pointer(bool pressed) {
    input.SetPointer(centre, pressed, true);
    scene.Step();
  }
};

TEST_F(UIButtonTest, ItShrinksWhileHeldAndAClickSpringsBack) {
  EXPECT_FLOAT_EQ(touch->initialScale.x, 2.0f);
  Pointer(true);
  EXPECT_EQ(log, std::vector<std::string>{"down"});
  // 2.0 times the ratio 0.9 is 1.8; a button that ignored its own scale would be at 0.9.
  EXPECT_FLOAT_EQ(Scale(), 1.8f);
  Pointer(false);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_LT(Scale(), 1.9f);  // the click's squeeze...
  scene.RunFor(0.2);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);  // ...springs back: the button does not stay small
}

TEST_F(UIButtonTest, ANotInteractableButtonIgnoresThePointerAndNeverStaysSmall) {
  struct Case {
    const char* what;
    bool own, buttons;
  };
  for (const Case& c : std::vector<Case>{{"its own switch off", false, true}, {"its button off", true, false}}) {
    SCOPED_TRACE(c.what);
    // Both cases share one button, so events from the first must not leak into the second.
    log.clear();
    touch->interactable = c.own;
    // Either switch alone is enough to block the pointer, so each case turns off just one.
    button->SetInteractable(c.buttons);
    Pointer(true);
    Pointer(false);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
  }
  // Held, then made not interactable (a level that locks under the finger): let go of, it is
  // its own size again.
  touch->interactable = true;
  button->SetInteractable(true);
  Pointer(true);
  button->SetInteractable(false);
  Pointer(false);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

TEST_F(UIButtonTest, SwitchedOnAgainItIsItsOwnSize) {
  Pointer(true);
  // Switched off while still held, so no release ever reaches it. The size must be right straight
  // after switching on, without a frame in between.
  touch->gameObject().SetActive(false);
  touch->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

}  // namespace
