/*
 * Paints the joystick as two tinted-white sprites, the base first so that the knob lies on top,
 * and nothing when the view is hidden.
 */
#include "frontend/ui/JoystickOverlay.h"

#include "frontend/ui/SpriteAtlas.h"
#include "frontend/ui/UiPainter.h"

namespace frontend {

void JoystickOverlay::Draw(UiPainter& painter, const SpriteAtlas& sprites, const JoystickView& view) {
  if (!view.visible) return;
  // A radius of 150 gives a base 330 across and a knob 135 across.
  const float base = view.radius * 2.0f * 1.1f;  // the ring sits just outside the knob's reach
  const float knob = view.radius * 0.9f;
  painter.Image(UiRect::FromCenter(view.center, {base, base}), sprites.FindOrWhite("JoystickBase"), glm::vec4(1.0f));
  painter.Image(UiRect::FromCenter(view.knob, {knob, knob}), sprites.FindOrWhite("JoystickKnob"), glm::vec4(1.0f));
}

}  // namespace frontend
