/*
 * Blends the width and height ratios in log space, so doubling one and halving the other cancel
 * out at match 0.5.
 */
#include "frontend/ui/ScreenScaler.h"

#include <algorithm>
#include <cmath>

namespace frontend {

float ScreenScaler::Scale(glm::vec2 drawable, glm::vec2 reference, float match) {
  // Non-positive sizes have no usable logarithm; 1 also keeps CanvasSize's division valid.
  if (drawable.x <= 0 || drawable.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
  const float m = std::clamp(match, 0.0f, 1.0f);
  const float logW = std::log2(drawable.x / reference.x);
  const float logH = std::log2(drawable.y / reference.y);
  // Ratios 2 and 1 at match 0.5 give 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * m);
}

}  // namespace frontend
