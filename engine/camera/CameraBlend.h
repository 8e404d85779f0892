#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How a live virtual camera takes over from the previous one.
enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };

struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float duration = 2.0f;  // seconds of game time

  // Blend weight of the incoming camera for progress t in [0, 1].
  float Weight(float t) const;
  bool IsCut() const { return style == CameraBlendStyle::Cut || duration <= 0.0f; }
};

std::string_view CameraBlendStyleName(CameraBlendStyle style);
std::optional<CameraBlendStyle> CameraBlendStyleFromName(std::string_view name);

}  // namespace engine
