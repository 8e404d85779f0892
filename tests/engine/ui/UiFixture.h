/*
 * Shared support for interface tests: it builds canvases and elements in a fresh scene, feeds in
 * pointer samples and compares the resulting geometry. The element builders stack on each other,
 * from a bare rectangle to one with an image to one with a button, and all place things by
 * lower-left corner and size. Pointer helpers set the input first and then step the scene, so the
 * events of a sample have been handled when the call returns. EventLog can be attached to objects
 * to record the order in which those events arrive.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// Records every pointer event its object gets, as "<object>.<event>".
class EventLog : public engine::Component,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
 public:
  // The vector is borrowed and has to outlive the component. Several logs may share one vector,
  // which then shows the order of events across objects.
  explicit EventLog(std::vector<std::string>* log) : log_(log) {}
  void OnPointerEnter(engine::PointerEventData&) override { Add("enter"); }
  void OnPointerExit(engine::PointerEventData&) override { Add("exit"); }
  void OnPointerDown(engine::PointerEventData&) override { Add("down"); }
  void OnPointerUp(engine::PointerEventData&) override { Add("up"); }
  void OnPointerClick(engine::PointerEventData&) override { Add("click"); }
  void OnBeginDrag(engine::PointerEventData&) override { Add("begin"); }
  void OnDrag(engine::PointerEventData&) override { Add("drag"); }
  void OnEndDrag(engine::PointerEventData&) override { Add("end"); }

 private:
  // The name is read when the event arrives; an object called "item0" that is pressed adds
  // "item0.down".
  void Add(const char* what) { log_->push_back(gameObject().Name() + "." + what); }
  std::vector<std::string>* log_;
};

// A scene with the interface systems and a 1080×1920 screen (canvas scale 1).
struct UiFixture : ::testing::Test {
  // Declared first because the references below are taken from it, and members are initialised in
  // order of declaration.
  engine::Scene scene;
  engine::EventSystem& events = engine::EventSystem::Of(scene);
  engine::Input& input = engine::Input::Of(scene);
  // The pointer is dereferenced right here, so the scene must already hold a CanvasSystem at this
  // point.
  engine::CanvasSystem& canvases = *scene.GetSystem<engine::CanvasSystem>();

  engine::Canvas& NewCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::GameObject& go = scene.CreateObject(name);
    engine::Canvas& c = go.AddComponent<engine::Canvas>();
    c.SetSortingOrder(sortingOrder);
    return c;
  }

  // An element whose lower-left corner sits `position` from its parent's lower-left corner.
  engine::RectTransform& Element(const std::string& name, engine::GameObject& parent, glm::vec2 position,
                                 glm::vec2 size) {
    engine::GameObject& go = scene.CreateObject(name, &parent.transform());
    engine::RectTransform& rt = go.AddComponent<engine::RectTransform>();
    // With both anchors on the parent's lower-left corner the size delta is the full size, and
    // with the pivot at zero the anchored position is the element's own lower-left corner. Size
    // 280 at x 10 thus covers 10 to 290 in the parent.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
  }

  engine::Image& Panel(const std::string& name, engine::GameObject& parent, glm::vec2 position, glm::vec2 size) {
    // The image sits on the same object as the RectTransform, so gameObject() of the result can
    // serve as the parent of further elements.
    return Element(name, parent, position, size).gameObject().AddComponent<engine::Image>();
  }

  engine::Button& MakeButton(const std::string& name, engine::GameObject& parent, glm::vec2 position,
                             glm::vec2 size) {
    engine::GameObject& go = Panel(name, parent, position, size).gameObject();
    return go.AddComponent<engine::Button>();
  }

  // One step with the finger at `position`, touching or lifted.
  void Touch(glm::vec2 position, bool down) {
    // The state is set before the step so that this very step handles it. A path of several points
    // takes one call, and so one step, per point.
    input.SetPointer(position, down, down);
    scene.Step();
  }
  void Tap(glm::vec2 position) {
    // Press and release are separate steps at the same point, so no movement can turn the tap into
    // a drag.
    Touch(position, true);
    Touch(position, false);
  }
};

// Inline because the header is included by several test files. A failure is reported at these
// lines, not at the caller's.
inline void ExpectVec(glm::vec2 actual, glm::vec2 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

// Compares the lower-left corner and the size, so the far edges may differ by up to twice eps.
inline void ExpectRect(const engine::UIRect& actual, const engine::UIRect& expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.XMin(), expected.XMin(), eps);
  EXPECT_NEAR(actual.YMin(), expected.YMin(), eps);
  EXPECT_NEAR(actual.Width(), expected.Width(), eps);
  EXPECT_NEAR(actual.Height(), expected.Height(), eps);
}

}  // namespace uitest
