/*
 * Compares the current pointer frame with the previous one, finds the graphic under the pointer
 * and turns the difference into handler calls. Process drives this: it updates pointer_, the event
 * data that handlers receive, and then calls the release, hover, press and drag methods. Targets
 * chosen at the press stay in pointer_ as references, and are fetched again after handlers have
 * run because a handler may have removed them. The same cached raycast answers Input when it asks
 * whether a point is covered.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

namespace {
GameObject* ParentOf(GameObject* go) {
  Transform* p = go->transform().Parent();
  return p ? &p->gameObject() : nullptr;
}
}  // namespace

EventSystem::EventSystem(Scene& scene)
    : SceneSystem(scene), input_(&Input::Of(scene)), canvases_(&scene.AddSystem<CanvasSystem>()) {
  // The scene tears its systems down in order; the blocker must not reach a dead system.
  std::weak_ptr<EventSystem*> self = alive_;
  // The weak pointer expires together with the member alive_, after which the blocker answers
  // false. Capturing "this" alone would leave Input holding a dangling pointer.
  input_->SetPointerBlocker([self](glm::vec2 p) {
    const auto system = self.lock();
    return system && (*system)->IsOverUI(p);
  });
}

EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Of(Scene& scene) { return scene.AddSystem<EventSystem>(); }

void EventSystem::SetDragThreshold(float pixels) {
  // NaN, infinite or negative values leave the old threshold. Zero is accepted and lets the first
  // movement start a drag.
  if (std::isfinite(pixels) && pixels >= 0.0f) dragThreshold_ = pixels;
}

void EventSystem::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!value) {
    // The press is closed before the hover, so the pressed object gets its up, and a running drag
    // its end, ahead of the exits. No click is sent.
    CancelPress();
    UpdateHover(nullptr);
    overUI_ = false;
  }
}

Graphic* EventSystem::RaycastCached(glm::vec2 screenPoint) {
  // Rectangles change between steps (game code, tweens): lay out before looking.
  canvases_->EnsureLayout();
  const std::int64_t frame = scene().time().frameCount;
  // A miss is cached like a hit. Reuse needs the same step and exactly the same point; outside a
  // step the stored frame is -1, so the next lookup casts again.
  if (scene().InStep() && raycastFrame_ == frame && raycastPoint_ == screenPoint) return raycastHit_.Get();
  Graphic* hit = canvases_->Raycast(screenPoint);
  raycastFrame_ = scene().InStep() ? frame : -1;
  raycastPoint_ = screenPoint;
  raycastHit_.Reset(hit);
  return hit;
}

bool EventSystem::IsOverUI(glm::vec2 screenPoint) { return enabled_ && RaycastCached(screenPoint) != nullptr; }

void EventSystem::Process() {
  if (!enabled_) return;
  const PointerState& now = input_->Frame().pointer;
  const PointerState& before = input_->PreviousFrame().pointer;
  const bool pressed = now.down && !before.down;
  const bool released = !now.down && before.down;
  // The step of a release still counts, even if a lifted finger is no longer present, because the
  // click test needs to know what lies under the release point.
  const bool tracked = now.down || now.present || released;

  Graphic* graphic = tracked ? RaycastCached(now.position) : nullptr;
  GameObject* hit = graphic ? &graphic->gameObject() : nullptr;
  // Must be computed before the position is overwritten. After a step without a pointer the delta
  // is zero, so a finger landing elsewhere does not appear to jump from the last place.
  pointer_.delta = tracked && hadPointer_ ? now.position - pointer_.position : glm::vec2(0.0f);
  if (tracked) pointer_.position = now.position;
  hadPointer_ = now.down || now.present;
  pointer_.currentRaycast.Reset(hit);
  overUI_ = hit && (now.down || now.present);

  // Runs before the hover update, so a lifted finger delivers its up and click before the exit.
  if (released) Release(hit);
  UpdateHover(now.down || now.present ? hit : nullptr);
  if (pressed) {
    Press(hit);
  } else if (now.down) {
    Drag();
  }
}

void EventSystem::UpdateHover(GameObject* target) {
  std::vector<GameObject*> chain;
  for (GameObject* go = target; go; go = ParentOf(go)) chain.push_back(go);
  const auto inChain = [&](const GameObject* go) { return std::find(chain.begin(), chain.end(), go) != chain.end(); };

  // The old list is kept aside to compare both ways: objects in both lists get no call, so moving
  // between two children of a button sends the button neither exit nor enter.
  std::vector<Ref<GameObject>> old = std::move(hovered_);
  hovered_.clear();
  for (Ref<GameObject>& r : old) {
    GameObject* go = r.Get();
    if (go && !inChain(go)) {
      PointerDispatch::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    }
  }
  const auto wasHovered = [&](const GameObject* go) {
    return std::any_of(old.begin(), old.end(), [&](const Ref<GameObject>& r) { return r == go; });
  };
  for (GameObject* go : chain) {
    if (!wasHovered(go)) {
      PointerDispatch::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    }
    hovered_.emplace_back(go);
  }
  pointer_.pointerEnter.Reset(target);
}

void EventSystem::Press(GameObject* hit) {
  pointer_.eligibleForClick = true;
  pointer_.delta = glm::vec2(0.0f);
  pointer_.dragging = false;
  pointer_.useDragThreshold = true;
  pointer_.pressPosition = pointer_.position;

  GameObject* press =
      PointerDispatch::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
  // Remembering the click handler as the pressed object lets a control without a down handler
  // still get its click on release.
  if (!press) press = PointerDispatch::FindHandler<IPointerClickHandler>(hit);
  pointer_.pointerPress.Reset(press);
  pointer_.rawPointerPress.Reset(hit);

  // Searched from the hit, independently of the pressed object, so the two may differ; Drag then
  // settles which one keeps the gesture.
  GameObject* drag = PointerDispatch::FindHandler<IDragHandler>(hit);
  pointer_.pointerDrag.Reset(drag);
  if (drag) {
    PointerDispatch::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(pointer_); });
  }
}

void EventSystem::Release(GameObject* hit) {
  GameObject* press = pointer_.pointerPress.Get();
  if (press) PointerDispatch::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  // The up handler may have switched things off; look for the click target afterwards.
  press = pointer_.pointerPress.Get();
  // The release point must lead to the same click handler as the press: pressing one button and
  // letting go over another clicks neither.
  if (press && pointer_.eligibleForClick && PointerDispatch::FindHandler<IPointerClickHandler>(hit) == press) {
    PointerDispatch::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  }
  if (pointer_.dragging) {
    if (GameObject* drag = pointer_.pointerDrag.Get()) {
      PointerDispatch::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
  }
  pointer_.eligibleForClick = false;
  pointer_.dragging = false;
  pointer_.pointerPress.Reset();
  pointer_.rawPointerPress.Reset();
  pointer_.pointerDrag.Reset();
}

void EventSystem::Drag() {
  GameObject* drag = pointer_.pointerDrag.Get();
  if (!drag || pointer_.delta == glm::vec2(0.0f)) return;
  if (!pointer_.dragging) {
    const glm::vec2 moved = pointer_.position - pointer_.pressPosition;
    // Compares squared lengths: with a threshold of 10, a move of (6, 7) gives 85 against 100 and
    // waits, while (6, 8) gives 100 and begins. Once dragging, returning near the press point does
    // not stop it.
    if (pointer_.useDragThreshold && glm::dot(moved, moved) < dragThreshold_ * dragThreshold_) return;
    PointerDispatch::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    pointer_.dragging = true;
  }
  // The drag takes over the press: the pressed object is released and gets no click.
  GameObject* press = pointer_.pointerPress.Get();
  if (press && press != drag) {
    PointerDispatch::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    pointer_.eligibleForClick = false;
    pointer_.pointerPress.Reset();
    pointer_.rawPointerPress.Reset();
  }
  // Fetched again because the begin-drag and up handlers may have removed the object. The first
  // drag call follows in the same step as the begin.
  if ((drag = pointer_.pointerDrag.Get())) {
    PointerDispatch::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(pointer_); });
  }
}

// Ends a press as Release does but without a click, and only resets the state when nothing is
// held.
void EventSystem::CancelPress() {
  if (GameObject* press = pointer_.pointerPress.Get()) {
    PointerDispatch::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  }
  if (pointer_.dragging) {
    if (GameObject* drag = pointer_.pointerDrag.Get()) {
      PointerDispatch::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
  }
  pointer_.eligibleForClick = false;
  pointer_.dragging = false;
  pointer_.pointerPress.Reset();
  pointer_.rawPointerPress.Reset();
  pointer_.pointerDrag.Reset();
}

}  // namespace engine
