#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace game {

// The rising number shown on hits.
//
// Placeholder: only the set-up that the health components call on a fresh copy of the template;
// it keeps what it was given. The effects subsystem replaces it with the text that rises, fades
// and removes itself.
class FloatingText : public engine::Component {
 public:
  std::string text;
  glm::vec4 color{1.0f};
  float scale = 1.0f;

  void SetUp(const std::string& value, const glm::vec4& textColor, float textScale) {
    text = value;
    color = textColor;
    scale = textScale;
  }
};

}  // namespace game
