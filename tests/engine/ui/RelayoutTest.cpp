// A canvas that sizes itself is laid out again only when something in it changed. Each case
// changes one thing in a settled world-space bar and checks it against the same bar laid out
// by hand before every step, as if no pass were ever skipped: a pass skipped when it was needed
// shows as a difference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Canvas;
using engine::ContentSizeFitter;
using engine::GameObject;
using engine::HorizontalLayoutGroup;
using engine::LayoutElement;
using engine::RectTransform;

namespace {

// An enemy with a world-space bar: a row that fits its items (two fixed, a label that fits its
// text, one sized by a layout element), laid out by a horizontal group.
struct Bar {
  engine::Scene scene;
  engine::EventSystem& events = engine::EventSystem::Of(scene);
  GameObject& enemy = scene.CreateObject("enemy");
  Canvas* canvas = nullptr;
  RectTransform* row = nullptr;
  HorizontalLayoutGroup* group = nullptr;
  engine::Text* label = nullptr;
  LayoutElement* element = nullptr;
  std::vector<RectTransform*> items;

  Bar() {
    GameObject& c = scene.CreateObject("bar", &enemy.transform());
    canvas = &c.AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    canvas->rectTransform().SetSizeDelta({400, 40});
    row = &Item("row", c, {10, 10});
    group = &row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(5);
    row->gameObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    items.push_back(&Item("a", row->gameObject(), {30, 20}));
    items.push_back(&Item("b", row->gameObject(), {40, 20}));
    RectTransform& text = Item("label", row->gameObject(), {10, 20});
    label = &text.gameObject().AddComponent<engine::Text>();
    label->SetText("hp");
    // Sized by its text, after the row has placed it: two passes to settle.
    text.gameObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    items.push_back(&text);
    RectTransform& sized = Item("sized", row->gameObject(), {10, 20});
    element = &sized.gameObject().AddComponent<LayoutElement>();
    element->SetPreferredWidth(50);
    items.push_back(&sized);
  }
  RectTransform& Item(const std::string& name, GameObject& parent, glm::vec2 size) {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    return rt;
  }
  // With `everyStep`, a full layout pass runs before each step whatever the canvas system
  // decides.
  void Steps(int n, bool everyStep) {
    for (int i = 0; i < n; ++i) {
      if (everyStep) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
      scene.Step();
    }
  }
  // Sizes and places of every element, as the layout left them.
  std::vector<float> Layout() {
    std::vector<float> out;
    for (RectTransform* r : {row, items[0], items[1], items[2], items[3]}) {
      const glm::vec3 p = r->transform().LocalPosition();
      const glm::vec2 s = r->SizeDelta();
      out.insert(out.end(), {p.x, p.y, s.x, s.y});
    }
    return out;
  }
};

struct Change {
  const char* what;
  std::function<void(Bar&)> apply;
};

}  // namespace

TEST(Relayout, AChangeInsideASettledCanvasIsLaidOutAsAPassBeforeEveryStepWouldLayItOut) {
  const Change changes[] = {
      {"nothing", [](Bar&) {}},
      {"the enemy moves and turns",
       [](Bar& b) {
         b.enemy.transform().SetPositionAndRotation({5, 0, 3}, glm::quat(0.7071f, 0, 0.7071f, 0));
       }},
      {"the bar turns to the camera",
       [](Bar& b) { b.canvas->transform().SetLocalRotation(glm::quat(0.9f, 0.1f, 0, 0)); }},
      {"a longer text", [](Bar& b) { b.label->SetText("hp 1000 / 1000"); }},
      {"a bigger font", [](Bar& b) { b.label->SetFontSize(60); }},
      {"a preferred width", [](Bar& b) { b.element->SetPreferredWidth(120); }},
      {"the element switched off", [](Bar& b) { b.element->SetEnabled(false); }},
      {"an item switched off", [](Bar& b) { b.items[1]->gameObject().SetActive(false); }},
      {"more spacing", [](Bar& b) { b.group->SetSpacing(25); }},
      {"a resized item",
       [](Bar& b) {
         b.items[0]->SetSizeDelta({70, 20});
       }},
      {"an item added",
       [](Bar& b) {
         b.Item("extra", b.row->gameObject(), {33, 20});
       }},
      {"an item moved first", [](Bar& b) { b.items[3]->transform().SetAsFirstSibling(); }},
      {"an item moved out", [](Bar& b) { b.items[0]->transform().SetParent(&b.canvas->transform(), false); }},
      {"an item moved by hand",
       [](Bar& b) {
         b.row->transform().SetLocalPosition({7, 9, 0});
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    Bar skipping, reference;
    for (int round = 0; round < 2; ++round) {
      skipping.Steps(3, false);  // settled: the canvas is skipped from here on
      reference.Steps(3, true);
      c.apply(skipping);
      c.apply(reference);
    }
    skipping.Steps(3, false);
    reference.Steps(3, true);
    EXPECT_EQ(skipping.Layout(), reference.Layout());
  }
}
