/*
 * Turns a screen size into a canvas scale, either constant or relative to a reference resolution.
 * The relative result is cached for the last screen size, so setters that change its inputs must
 * reset that cache.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetConstantScaleFactor(float scale) {
  if (std::isfinite(scale) && scale > 0.0f) constantScale_ = scale;
  SettingsChanged();
}

void CanvasScaler::SetReferenceResolution(glm::vec2 resolution) {
  // Forces a recompute: ScaleFactorFor rejects negative sizes before it compares, so this never
  // matches.
  lastScreen_ = glm::vec2(-1.0f);
  if (std::isfinite(resolution.x) && std::isfinite(resolution.y) && resolution.x > 0.0f && resolution.y > 0.0f) {
    reference_ = resolution;
  }
  SettingsChanged();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  lastScreen_ = glm::vec2(-1.0f);
  if (std::isfinite(match)) match_ = std::clamp(match, 0.0f, 1.0f);
  SettingsChanged();
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screenSize) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
  // A window with no area (minimised) keeps a usable scale.
  if (!(screenSize.x > 0.0f && screenSize.y > 0.0f) || !std::isfinite(screenSize.x) || !std::isfinite(screenSize.y)) {
    return 1.0f;
  }
  if (screenSize == lastScreen_) return lastScale_;
  const float logWidth = std::log2(screenSize.x / reference_.x);
  const float logHeight = std::log2(screenSize.y / reference_.y);
  lastScreen_ = screenSize;
  // Blends in log space: 1600x600 against a reference of 800x600 gives logs 1 and 0, so match 0.5
  // yields about 1.41.
  lastScale_ = std::exp2(logWidth + (logHeight - logWidth) * match_);
  return lastScale_;
}

}  // namespace engine
