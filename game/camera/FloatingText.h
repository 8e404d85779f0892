#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

// The rising number shown on hits.
//
// Placeholder: the set-up that the enemies call on a fresh copy of the floating-text template.
// The effects subsystem completes it.
class FloatingText : public engine::Component {
 public:
  engine::Ref<engine::Text> _text;

  // Shows `text` in `color`, rising 7 units over 2 s while it fades out over 1 s, its scale
  // punched by 2 × `scale`, and removes itself after 2 s.
  void SetUp(const std::string& text, const glm::vec4& color, float scale);

  // What the last SetUp asked for (read by tests and tools).
  float SetUpScale() const { return scale_; }

 private:
  float scale_ = 1.0f;
};

}  // namespace game
