#pragma once

#include <glm/glm.hpp>

namespace frontend {

// Scales a screen canvas authored at a reference resolution to the drawable: the geometric
// blend of the width and height ratios (`match` 0 follows the width, 1 the height).
class ScreenScaler {
 public:
  static constexpr glm::vec2 kReference{1080.0f, 1920.0f};

  static float Scale(glm::vec2 drawable, glm::vec2 reference = kReference, float match = 0.5f);
  // The canvas size in canvas units for that drawable.
  static glm::vec2 CanvasSize(glm::vec2 drawable, glm::vec2 reference = kReference, float match = 0.5f) {
    return drawable / Scale(drawable, reference, match);
  }
};

}  // namespace frontend
