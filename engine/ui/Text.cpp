/*
 * Keeps a text's font size and outline width in usable ranges, and measures the text through the
 * scene's CanvasSystem, or by a static estimate when there is none.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

void Text::SetFontSize(int size) { fontSize_ = std::max(1, size); }

void Text::SetOutline(glm::vec4 color, float width) {
  outlineColor_ = color;
  // The finite test turns an infinite width into 0, which the comparison alone would let through.
  outlineWidth_ = std::isfinite(width) && width > 0.0f ? width : 0.0f;
}

glm::vec2 Text::PreferredSize(float maxWidth) const {
  if (const CanvasSystem* system = scene().GetSystem<CanvasSystem>()) return system->MeasureText(*this, maxWidth);
  return CanvasSystem::EstimateText(*this, maxWidth);
}

}  // namespace engine
