#pragma once

#include <glm/glm.hpp>

namespace frontend {

class SpriteAtlas;
class UiPainter;

// How the on-screen joystick looks this frame, in the painter's units.
struct JoystickView {
  bool visible = false;
  glm::vec2 center{0.0f};
  glm::vec2 knob{0.0f};
  float radius = 150.0f;
};

// Draws the joystick's base ring where the press began and its knob where the finger is.
class JoystickOverlay {
 public:
  static void Draw(UiPainter& painter, const SpriteAtlas& sprites, const JoystickView& view);
};

}  // namespace frontend
