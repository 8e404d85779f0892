#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class CanvasSystem;
class Graphic;
class Input;
class Scene;

// Routes the pointer to the interface, once per step, right after Input has sampled it. Add it
// while building the scene (it brings CanvasSystem and Input along).
//
// The pointer acts on the topmost raycast target under it (see CanvasSystem::RaycastAll: by
// canvas order, then tree order, later siblings on top; canvas groups that do not block
// raycasts let it through). From that element each event goes up the hierarchy to the first
// object with a handler for it (PointerHandlers.h), so a press on a button's label reaches the
// button and a drag on an item reaches the scroll view that holds it. What lies under another
// element gets nothing.
//
// Per step, in order:
//   release: up to the object that took the press; click when released over that same object
//            and no drag took the press over; end of drag;
//   hover:   exit for objects the pointer left, enter for objects it now is over (the element
//            and its ancestors, deepest first); a pointer that is neither down nor present
//            (a lifted finger) is over nothing;
//   press:   down (up the hierarchy; a press with no down handler goes to a click handler),
//            then initialize-potential-drag to the object that would get the drag;
//   held:    once the pointer has moved DragThreshold pixels from the press, begin drag (the
//            pressed object, if another, gets up and loses its click), then drag on every move.
//
// It also tells Input where the pointer is over the interface, so the joystick does not start
// under a button.
class EventSystem final : public SceneSystem {
 public:
  explicit EventSystem(Scene& scene);
  ~EventSystem() override;

  static EventSystem& Of(Scene& scene);

  int Order() const override { return -900; }
  void EarlyUpdate() override { Process(); }

  // Whether the pointer is over a raycast target this step.
  bool IsPointerOverUI() const { return overUI_; }
  // Whether a screen point lies on a raycast target (lays out first if needed this step).
  bool IsOverUI(glm::vec2 screenPoint);
  GameObject* CurrentRaycast() const { return pointer_.currentRaycast.Get(); }
  const PointerEventData& Pointer() const { return pointer_; }

  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels);

  // Switched off, it routes nothing (the pointer leaves whatever it was over) and nothing counts
  // as over the interface.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);

  // Routes the current input frame. The scene calls it at the start of each step.
  void Process();

 private:
  Graphic* RaycastCached(glm::vec2 screenPoint);
  void UpdateHover(GameObject* target);
  void Press(GameObject* hit);
  void Release(GameObject* hit);
  void Drag();
  void CancelPress();

  Input* input_;
  CanvasSystem* canvases_;
  PointerEventData pointer_;
  std::vector<Ref<GameObject>> hovered_;  // deepest first
  bool overUI_ = false;
  bool enabled_ = true;
  float dragThreshold_ = 10.0f;
  // The last raycast of this step: Input asks first, routing asks again at the same point.
  std::int64_t raycastFrame_ = -1;
  glm::vec2 raycastPoint_{0.0f};
  Ref<Graphic> raycastHit_;
  bool hadPointer_ = false;
  std::shared_ptr<EventSystem*> alive_ = std::make_shared<EventSystem*>(this);
};

}  // namespace engine
