#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace frontend {

class FontAtlas;

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
  float size = 36.0f;  // pixel height of a line's em box, in the space of the box
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool wrap = true;  // break lines at spaces to fit the box width
  float lineSpacing = 1.0f;
  bool bold = false;  // drawn with the bold face where there is one
};

// A glyph placed in its box: `min` and `max` from the box's top-left corner, y down.
struct PlacedGlyph {
  glm::vec2 min, max;
  glm::vec2 uv0, uv1;
};

// Lays a UTF-8 string out in a box with the atlas's metrics: line breaks at '\n', word wrap,
// kerning and alignment. Pure arithmetic, so it is testable without a GPU.
class TextLayout {
 public:
  // Appends the glyphs to `out` and returns the size of the laid-out block.
  static glm::vec2 Layout(const FontAtlas& font, std::string_view text, glm::vec2 box, const TextStyle& style,
                          std::vector<PlacedGlyph>& out);
  // Size of the block without placing anything (no wrapping when box width is 0).
  static glm::vec2 Measure(const FontAtlas& font, std::string_view text, float boxWidth, const TextStyle& style);
  // Codepoints of a UTF-8 string; malformed bytes read as U+FFFD.
  static std::u32string DecodeUtf8(std::string_view text);
};

}  // namespace frontend
