#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string_view>

#include "engine/core/Component.h"
#include "game/core/EnumNames.h"

namespace game {

// The full-screen effects the game drives by intensity.
enum class PostEffectKind : std::int32_t { ChromaticAberration = 0, LensDistortion = 1 };

template <>
struct EnumTraits<PostEffectKind> {
  static constexpr std::array<std::string_view, 2> names{"ChromaticAberration", "LensDistortion"};
};

// One effect of a volume: 0 leaves the picture as it is; the front end draws the effect with
// this strength (colour fringes pushed apart for the aberration, a barrel bend for the lens).
struct PostEffectSetting {
  PostEffectKind kind = PostEffectKind::ChromaticAberration;
  bool active = true;
  float intensity = 0.0f;
};

// The screen-wide effects over the main camera's picture. Settings are added when the volume is
// built and stay at their address for its lifetime (a deque), so others may hold them.
class PostProcessVolume : public engine::Component {
 public:
  std::deque<PostEffectSetting> effects;

  // Adds an effect of that kind (or returns the one it has).
  PostEffectSetting& Add(PostEffectKind kind);
  // The first setting of that kind, or none.
  PostEffectSetting* TryGet(PostEffectKind kind);
  const PostEffectSetting* TryGet(PostEffectKind kind) const;
  // The strength to draw: the intensity of an active setting, else 0.
  float Intensity(PostEffectKind kind) const;
};

}  // namespace game
