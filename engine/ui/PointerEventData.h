#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// The pointer as the interface's handlers see it. Positions are screen pixels.
struct PointerEventData {
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // since the previous step
  glm::vec2 pressPosition{0.0f};

  Ref<GameObject> currentRaycast;  // topmost element under the pointer this step
  Ref<GameObject> pointerEnter;    // the element the pointer entered last
  Ref<GameObject> pointerPress;    // the element that took the press (gets up and click)
  Ref<GameObject> rawPointerPress; // the element hit by the press
  Ref<GameObject> pointerDrag;     // the element that gets the drag events of this press

  bool eligibleForClick = false;   // cleared once a drag takes over the press
  bool dragging = false;
  // A drag begins after the pointer moved the event system's threshold from the press; a
  // handler may clear this in OnInitializePotentialDrag to begin at the first movement.
  bool useDragThreshold = true;
};

}  // namespace engine
