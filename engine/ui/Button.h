#pragma once

#include "engine/event/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that raises OnClick when pressed and released on it while interactable (a drag
// that takes over the press, as in a scroll view, is no click).
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<>& OnClick() { return onClick_; }
  // Clicks it from code (an autopilot, a key): raises OnClick when active and interactable.
  void Press();

  void OnPointerClick(PointerEventData& eventData) override;

 private:
  Event<> onClick_;
};

}  // namespace engine
