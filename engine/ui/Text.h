#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

// Where content sits inside a rectangle (texts; the children of a layout group).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A text in the element's rectangle, drawn and measured by the front end. "\n" breaks lines;
// with word wrap on, lines also break at spaces to fit the rectangle's width. The font size is
// in canvas units.
class Text final : public Graphic {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int FontSize() const { return fontSize_; }
  // At least 1.
  void SetFontSize(int size);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value) { wordWrap_ = value; }
  bool Bold() const { return bold_; }
  void SetBold(bool value) { bold_ = value; }
  // A rim of `width` canvas units drawn under every glyph, so the text reads over any
  // background; none while the width or the colour's alpha is 0. The rim fades with the text.
  glm::vec4 OutlineColor() const { return outlineColor_; }
  float OutlineWidth() const { return outlineWidth_; }
  // A negative or non-finite width counts as 0.
  void SetOutline(glm::vec4 color, float width);
  bool HasOutline() const { return outlineWidth_ > 0.0f && outlineColor_.a > 0.0f; }

  // Size the text needs, as the scene's text measurer says (see CanvasSystem); wrapped at
  // `maxWidth` when word wrap is on and maxWidth > 0.
  glm::vec2 PreferredSize(float maxWidth = 0.0f) const;

 private:
  std::string text_;
  int fontSize_ = 36;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wordWrap_ = true;
  bool bold_ = false;
  glm::vec4 outlineColor_{0.0f};
  float outlineWidth_ = 0.0f;
};

}  // namespace engine
