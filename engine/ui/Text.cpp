#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/CanvasSystem.h"

namespace engine {

void Text::SetFontSize(int size) {
  fontSize_ = std::max(1, size);
  SettingsChanged();
}

glm::vec2 Text::PreferredSize(float maxWidth) const {
  if (const CanvasSystem* system = scene().GetSystem<CanvasSystem>()) return system->MeasureText(*this, maxWidth);
  return CanvasSystem::EstimateText(*this, maxWidth);
}

}  // namespace engine
