#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/ui/UIRect.h"

namespace engine {

class Canvas;
class Graphic;
class Image;
class Text;

// One graphic to draw, as CanvasSystem lists them: in draw order, everything needed to draw it
// without walking the tree again. Read the image's sprite and fill, or the text's string, size
// and alignment, from `image` or `text`.
struct UIDrawItem {
  const Canvas* canvas = nullptr;
  const Graphic* graphic = nullptr;
  const Image* image = nullptr;  // exactly one of image and text is set
  const Text* text = nullptr;
  // Lower-left, upper-left, upper-right, lower-right, in world space: screen pixels on
  // screen-overlay canvases, world units (to project with the camera) on world-space ones.
  std::array<glm::vec3, 4> corners{};
  // The rectangle in the element's own space and the matrix to world space (for fills and text
  // layout: world size of a canvas unit).
  UIRect rect;
  glm::mat4 localToWorld{1.0f};
  // The graphic's colour × its control's tint, alpha × the canvas groups above.
  glm::vec4 color{1.0f};
  float greyScale = 0.0f;
  // Scissor rectangle in screen pixels from the masks above (screen-overlay canvases).
  bool clipped = false;
  UIRect clipRect;
};

}  // namespace engine
