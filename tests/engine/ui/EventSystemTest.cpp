#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Button;
using engine::Canvas;
using engine::CanvasGroup;
using engine::GameObject;
using engine::Image;
using uitest::EventLog;
using uitest::UiFixture;
using Log = std::vector<std::string>;

namespace {

// A screen canvas with one 200×100 button at (100, 100) and a click counter.
struct ButtonFixture : UiFixture {
  Canvas& canvas = NewCanvas();
  Button& button = MakeButton("button", canvas.gameObject(), {100, 100}, {200, 100});
  int clicks = 0;
  engine::Subscription sub = button.OnClick().Subscribe([this] { ++clicks; });
};

}  // namespace

TEST_F(ButtonFixture, TapClicksOnce) {
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  Tap({50, 50});  // beside it
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, PressOnOneReleaseElsewhereIsNoClick) {
  Touch({150, 150}, true);
  Touch({400, 400}, true);
  Touch({400, 400}, false);
  EXPECT_EQ(clicks, 0);
  // Sliding off and back on before the release still clicks.
  Touch({150, 150}, true);
  Touch({105, 105}, true);  // small move: no drag handler here anyway
  Touch({160, 160}, false);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, LabelOnTheButtonPassesThePressOn) {
  Panel("label", button.gameObject(), {10, 10}, {50, 20});  // a raycast target on top
  Tap({115, 115});
  EXPECT_EQ(clicks, 1);
}

// What keeps a button from being clicked, each on its own.
struct BlockCase {
  const char* name;
  void (*setUp)(ButtonFixture&);
  int clicks;
  bool overUI;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class ButtonBlockTest : public ButtonFixture, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ButtonBlockTest, Clicks) {
  GetParam().setUp(*this);
  Touch({150, 150}, true);
  EXPECT_EQ(events.IsPointerOverUI(), GetParam().overUI);
  Touch({150, 150}, false);
  EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonBlockTest,
    ::testing::Values(
        BlockCase{"plain", [](ButtonFixture&) {}, 1, true},
        BlockCase{"notInteractable", [](ButtonFixture& f) { f.button.SetInteractable(false); }, 0, true},
        BlockCase{"groupNotInteractable",
                  [](ButtonFixture& f) { f.canvas.gameObject().AddComponent<CanvasGroup>().SetInteractable(false); }, 0,
                  true},
        BlockCase{"groupPassesRaycasts",
                  [](ButtonFixture& f) { f.canvas.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
                  0, false},
        BlockCase{"coveredByLaterSibling",
                  [](ButtonFixture& f) { f.Panel("cover", f.canvas.gameObject(), {0, 0}, {1080, 1920}); }, 0, true},
        BlockCase{"coveredByHigherCanvas",
                  [](ButtonFixture& f) {
                    Canvas& popup = f.NewCanvas("popup", 10);
                    f.Panel("dim", popup.gameObject(), {0, 0}, {1080, 1920});
                  },
                  0, true},
        BlockCase{"coverPassesRaycasts",
                  [](ButtonFixture& f) {
                    f.Panel("cover", f.canvas.gameObject(), {0, 0}, {1080, 1920}).SetRaycastTarget(false);
                  },
                  1, true},
        BlockCase{"coverInTransparentGroupStillBlocks",
                  [](ButtonFixture& f) {
                    Image& cover = f.Panel("cover", f.canvas.gameObject(), {0, 0}, {1080, 1920});
                    cover.gameObject().AddComponent<CanvasGroup>().SetAlpha(0.0f);
                  },
                  0, true},
        BlockCase{"lowerCanvasCover",
                  [](ButtonFixture& f) {
                    Canvas& backdrop = f.NewCanvas("backdrop", -1);
                    f.Panel("back", backdrop.gameObject(), {0, 0}, {1080, 1920});
                  },
                  1, true},
        BlockCase{"canvasOff", [](ButtonFixture& f) { f.canvas.gameObject().SetActive(false); }, 0, false},
        BlockCase{"buttonDisabled", [](ButtonFixture& f) { f.button.SetEnabled(false); }, 0, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UiFixture, EnterAndExitFollowTheHierarchy) {
  Log log;
  Canvas& canvas = NewCanvas();
  Image& card = Panel("card", canvas.gameObject(), {100, 100}, {300, 400});
  card.gameObject().AddComponent<EventLog>(&log);
  Image& icon = Panel("icon", card.gameObject(), {10, 10}, {100, 100});
  icon.gameObject().AddComponent<EventLog>(&log);
  Image& other = Panel("other", canvas.gameObject(), {600, 100}, {100, 100});
  other.gameObject().AddComponent<EventLog>(&log);

  // A mouse hovering: over the card, onto its icon (the card stays entered), off again.
  input.SetPointer({300, 400}, false, true);
  scene.Step();
  input.SetPointer({50, 50}, false, true);
  input.SetPointer({20, 20}, false, true);  // only the last position of a step counts
  input.SetPointer({150, 150}, false, true);
  scene.Step();
  input.SetPointer({300, 400}, false, true);
  scene.Step();
  input.SetPointer({650, 150}, false, true);
  scene.Step();
  EXPECT_EQ(log, (Log{"card.enter", "icon.enter", "icon.exit", "card.exit", "other.enter"}));

  // A finger: enter on touch, exit when lifted, after the click.
  log.clear();
  input.SetPointer({650, 150}, false, false);
  scene.Step();
  Tap({150, 150});
  EXPECT_EQ(log, (Log{"other.exit", "icon.enter", "card.enter", "icon.down", "icon.up", "icon.click", "icon.exit",
                      "card.exit"}));
  EXPECT_FALSE(events.IsPointerOverUI());
}

TEST_F(ButtonFixture, HandlersMayCloseTheScreenDuringAClick) {
  // The click hides the whole canvas and destroys the button (as choosing a card closes the
  // screen and destroys the cards); routing copes, and nothing is left pressed.
  Log log;
  button.gameObject().AddComponent<EventLog>(&log);
  engine::Subscription closer = button.OnClick().Subscribe([this] {
    canvas.gameObject().SetActive(false);
    scene.Destroy(button.gameObject());
  });
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  // The log comes after the Button on the object: switched off by then, it gets no click.
  EXPECT_EQ(log, (Log{"button.enter", "button.down", "button.up"}));
  EXPECT_FALSE(events.IsPointerOverUI());
  scene.Step();
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, DragTakesThePressFromTheButton) {
  Log log;
  Canvas& canvas = NewCanvas();
  Image& list = Panel("list", canvas.gameObject(), {0, 0}, {1080, 500});
  list.gameObject().AddComponent<EventLog>(&log);
  Button& item = MakeButton("item", list.gameObject(), {100, 100}, {200, 200});
  int clicks = 0;
  engine::Subscription sub = item.OnClick().Subscribe([&] { ++clicks; });

  Touch({200, 200}, true);
  Touch({205, 200}, true);  // within the threshold: still a press
  EXPECT_EQ(log, (Log{"list.enter"}));
  Touch({230, 200}, true);  // past it: the list drags
  Touch({260, 200}, true);
  Touch({260, 200}, false);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log, (Log{"list.enter", "list.begin", "list.drag", "list.drag", "list.end", "list.exit"}));
  EXPECT_FALSE(item.IsPointerDown());

  // A press and release without moving past the threshold is a click.
  Touch({200, 200}, true);
  Touch({204, 203}, true);
  Touch({204, 203}, false);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, SwitchingTheEventSystemOffReleasesEverything) {
  Touch({150, 150}, true);
  EXPECT_TRUE(button.IsPointerDown());
  events.SetEnabled(false);
  EXPECT_FALSE(button.IsPointerDown());
  EXPECT_FALSE(button.IsPointerInside());
  Touch({150, 150}, false);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(events.IsOverUI({150, 150}));
}
