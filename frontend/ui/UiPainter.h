#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/text/TextLayout.h"

namespace frontend {

class FontAtlas;
class SpriteAtlas;
class UiBatch;
struct SpriteInfo;

// A rectangle in a canvas's local space: units of the canvas, y up.
struct UiRect {
  glm::vec2 min{0.0f}, max{0.0f};
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return 0.5f * (min + max); }
  static UiRect FromCenter(glm::vec2 center, glm::vec2 size) { return {center - 0.5f * size, center + 0.5f * size}; }
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// How much of a filled image shows. Origins: horizontal 0 left, 1 right; vertical 0 bottom,
// 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
struct FillSettings {
  FillMethod method = FillMethod::Horizontal;
  int origin = 0;
  float amount = 1.0f;
  bool clockwise = true;
};

// Turns the interface's drawing requests (plain rectangles, images stretched, nine-sliced or
// partly filled, and text) into triangles of a UiBatch. A transform takes canvas-local
// coordinates into the batch's space: drawable pixels for the screen canvas, world units for
// world-space canvases. CPU only.
class UiPainter {
 public:
  // Either font may be null (then text in it draws nothing; bold falls back to regular).
  UiPainter(UiBatch& batch, const SpriteAtlas& sprites, const FontAtlas* font, const FontAtlas* bold = nullptr);

  void SetTransform(const glm::mat4& localToOutput) { transform_ = localToOutput; }
  const glm::mat4& Transform() const { return transform_; }

  void Rect(const UiRect& r, const glm::vec4& color);
  void Image(const UiRect& r, const SpriteInfo& sprite, const glm::vec4& color);
  // Corners keep their size (border pixels × `unitsPerPixel`) and the middle stretches.
  void SlicedImage(const UiRect& r, const SpriteInfo& sprite, const glm::vec4& color, float unitsPerPixel = 1.0f);
  void FilledImage(const UiRect& r, const SpriteInfo& sprite, const glm::vec4& color, const FillSettings& fill);
  // Returns the size of the laid-out text (in the bold face when the style asks and one is
  // loaded).
  glm::vec2 Text(const UiRect& box, std::string_view text, const TextStyle& style, const glm::vec4& color);
  // The same text over a rim of `outlineWidth` local units in `outlineColor`: the glyphs drawn
  // shifted in eight directions first, then the text itself.
  glm::vec2 OutlinedText(const UiRect& box, std::string_view text, const TextStyle& style, const glm::vec4& color,
                         const glm::vec4& outlineColor, float outlineWidth);

 private:
  void Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, std::uint32_t color, float mode);
  glm::vec3 Out(glm::vec2 p) const;
  // Lays the text out into glyphs_; the face used, or null when nothing is to be drawn.
  const FontAtlas* LayOut(const UiRect& box, std::string_view text, const TextStyle& style, glm::vec2& size);
  void Glyphs(const UiRect& box, glm::vec2 offset, std::uint32_t color, float mode);

  UiBatch& batch_;
  const SpriteAtlas& sprites_;
  const FontAtlas* font_;
  const FontAtlas* bold_;
  glm::mat4 transform_{1.0f};
  std::vector<PlacedGlyph> glyphs_;  // reused between calls
};

}  // namespace frontend
