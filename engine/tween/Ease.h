#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The easing functions a tween can use: progress t in [0, 1] maps to an eased fraction that
// starts at 0 and ends at 1 (back and elastic overshoot in between). Standard forms; the names
// are the ones content files use ("OutQuint", "InOutSine", ...).
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuint, OutQuint, InOutQuint,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased fraction for progress t; t is clamped to [0, 1] first.
float ApplyEase(Ease ease, float t);

std::string_view EaseName(Ease ease);
// The ease with that exact name, or none.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
