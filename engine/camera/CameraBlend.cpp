/*
 * Maps blend progress to the incoming camera's weight and converts blend styles to and from their
 * names.
 */
#include "engine/camera/CameraBlend.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
// Indexed by the enum's value, so the order must match CameraBlendStyle exactly.
constexpr std::array<std::string_view, 8> kNames = {"Cut",    "EaseInOut", "EaseIn", "EaseOut",
                                                    "HardIn", "HardOut",   "Linear", "Custom"};
}

float CameraBlendDefinition::Weight(float t) const {
  // Callers may pass progress beyond 1; clamping makes each curve end at exactly 1.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (style) {
    case CameraBlendStyle::Cut: return 1.0f;
    case CameraBlendStyle::Linear: return t;
    case CameraBlendStyle::EaseIn: return t * t;
    // Fast start, slow finish: t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375, where EaseIn gives 0.0625.
    case CameraBlendStyle::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case CameraBlendStyle::HardIn: return t * t * t;
    case CameraBlendStyle::HardOut: return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    case CameraBlendStyle::EaseInOut:
    case CameraBlendStyle::Custom: return t * t * (3.0f - 2.0f * t);
  }
  return t;
}

std::string_view CameraBlendStyleName(CameraBlendStyle style) { return kNames[static_cast<std::size_t>(style)]; }

std::optional<CameraBlendStyle> CameraBlendStyleFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<CameraBlendStyle>(i);
  }
  return std::nullopt;
}

}  // namespace engine
