#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Material;
class TweenSystem;

// Tweens of a material's named properties (target: the material, so they die with it and
// TweenSystem::Kill(material) stops them). A material without the property gives an invalid
// handle and an error on the tween system.
class MaterialTweens {
 public:
  static Tween Color(TweenSystem& tweens, Material& material, std::string_view property, const glm::vec4& end,
                     float duration);
  // Only the alpha of a colour property.
  static Tween Fade(TweenSystem& tweens, Material& material, std::string_view property, float endAlpha,
                    float duration);
  static Tween Float(TweenSystem& tweens, Material& material, std::string_view property, float end, float duration);

  // "_BaseColor" and "_EmissionColor".
  static Tween BaseColor(TweenSystem& tweens, Material& material, const glm::vec4& end, float duration) {
    return Color(tweens, material, "_BaseColor", end, duration);
  }
  static Tween Alpha(TweenSystem& tweens, Material& material, float endAlpha, float duration) {
    return Fade(tweens, material, "_BaseColor", endAlpha, duration);
  }
  static Tween Emission(TweenSystem& tweens, Material& material, const glm::vec4& end, float duration) {
    return Color(tweens, material, "_EmissionColor", end, duration);
  }
};

}  // namespace engine
