/*
 * Pointer clicks and calls from code pass the same check in Press.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (IsActiveAndEnabled() && IsInteractable()) onClick_.Raise();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine
