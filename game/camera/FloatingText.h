#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The rising number shown on hits, on a fresh copy of the floating-text template: SetUp writes
// the text in its colour, fades it out, lifts it, punches its scale and removes it. While it
// lives it turns to face the main camera (with faceCamera).
class FloatingText : public engine::Component {
 public:
  engine::Ref<engine::Text> _text;

  // Set on the template.
  float fadeDuration = 1.0f;   // opacity 1 → 0
  float riseHeight = 7.0f;     // units up...
  float riseDuration = 2.0f;   // ...over this time
  float punchDuration = 0.5f;  // the scale punch of 2 × scale
  float lifetime = 2.0f;       // removed after this
  bool faceCamera = true;

  // What the last SetUp was given.
  std::string text;
  glm::vec4 color{1.0f};
  float scale = 1.0f;

  void SetUp(const std::string& value, const glm::vec4& textColor, float textScale);
  float SetUpScale() const { return scale; }

 protected:
  void LateUpdate() override;
};

}  // namespace game
