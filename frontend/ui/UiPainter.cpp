/*
 * Turns rectangles, sprites and text into textured quads and triangles for a UiBatch, in local
 * canvas units with y running up. Every vertex goes through Out, which applies the current
 * transform. Text is first laid out into glyphs_, a scratch list reused between calls, and then
 * drawn from it, once or, for an outline, several times.
 */
#include "frontend/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "frontend/render/UiBatch.h"
#include "frontend/text/FontAtlas.h"
#include "frontend/ui/SpriteAtlas.h"

namespace frontend {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kSpriteMode = kUiSpriteMode;

// Atlas v runs downward while local y runs up: the bottom edge of a rect maps to uv1.y.
glm::vec2 SpriteUv(const SpriteInfo& s, glm::vec2 t) {
  return {s.uv0.x + (s.uv1.x - s.uv0.x) * t.x, s.uv1.y + (s.uv0.y - s.uv1.y) * t.y};
}
}  // namespace

UiPainter::UiPainter(UiBatch& batch, const SpriteAtlas& sprites, const FontAtlas* font, const FontAtlas* bold)
    : batch_(batch), sprites_(sprites), font_(font), bold_(bold) {}

glm::vec3 UiPainter::Out(glm::vec2 p) const { return glm::vec3(transform_ * glm::vec4(p, 0.0f, 1.0f)); }

// uvMin belongs to the lower left corner and need not be the smaller value: for sprites its v is
// the larger one, as atlas rows run down.
void UiPainter::Quad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, std::uint32_t color, float mode) {
  const glm::vec3 corners[4] = {Out(min), Out({max.x, min.y}), Out(max), Out({min.x, max.y})};
  const glm::vec2 uv[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  batch_.AddQuad(corners, uv, color, mode);
}

void UiPainter::Rect(const UiRect& r, const glm::vec4& color) {
  if (color.a <= 0.0f) return;
  const SpriteInfo& w = sprites_.White();
  Quad(r.min, r.max, w.uv0, w.uv0, PackColor(color), kSpriteMode);
}

void UiPainter::Image(const UiRect& r, const SpriteInfo& s, const glm::vec4& color) {
  if (color.a <= 0.0f) return;
  Quad(r.min, r.max, SpriteUv(s, {0, 0}), SpriteUv(s, {1, 1}), PackColor(color), kSpriteMode);
}

void UiPainter::SlicedImage(const UiRect& r, const SpriteInfo& s, const glm::vec4& color, float unitsPerPixel) {
  if (color.a <= 0.0f) return;
  if (s.border == glm::vec4(0.0f)) {
    Image(r, s, color);
    return;
  }
  const glm::vec2 size = r.Size();
  // Borders in local units, shrunk evenly when the rect is smaller than both together.
  glm::vec2 lo{s.border.x * unitsPerPixel, s.border.y * unitsPerPixel};
  glm::vec2 hi{s.border.z * unitsPerPixel, s.border.w * unitsPerPixel};
  for (int axis = 0; axis < 2; ++axis) {
    const float sum = lo[axis] + hi[axis];
    if (sum > size[axis] && sum > 0.0f) {
      // Two borders of 30 in a rect 40 wide shrink by 40/60 to 20 each; the middle column is then
      // empty and skipped below. Texture cuts stay at the full border, so the corners are
      // squeezed, not cropped.
      const float k = size[axis] / sum;
      lo[axis] *= k;
      hi[axis] *= k;
    }
  }
  const float xs[4] = {r.min.x, r.min.x + lo.x, r.max.x - hi.x, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + lo.y, r.max.y - hi.y, r.max.y};
  const glm::vec2 px(static_cast<float>(s.size.x), static_cast<float>(s.size.y));
  const float ts[4] = {0.0f, s.border.x / px.x, 1.0f - s.border.z / px.x, 1.0f};
  const float tt[4] = {0.0f, s.border.y / px.y, 1.0f - s.border.w / px.y, 1.0f};
  const std::uint32_t c = PackColor(color);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, SpriteUv(s, {ts[i], tt[j]}), SpriteUv(s, {ts[i + 1], tt[j + 1]}), c,
           kSpriteMode);
    }
  }
}

void UiPainter::FilledImage(const UiRect& r, const SpriteInfo& s, const glm::vec4& color, const FillSettings& fill) {
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0.0f || color.a <= 0.0f) return;
  const std::uint32_t c = PackColor(color);
  const glm::vec2 size = r.Size();
  auto uvAt = [&](glm::vec2 p) {
    const glm::vec2 t{size.x > 0 ? (p.x - r.min.x) / size.x : 0.0f, size.y > 0 ? (p.y - r.min.y) / size.y : 0.0f};
    return SpriteUv(s, t);
  };

  if (fill.method != FillMethod::Radial360) {
    glm::vec2 lo = r.min, hi = r.max;
    const int axis = fill.method == FillMethod::Horizontal ? 0 : 1;
    // Texture coordinates follow the shortened rect, so the picture is uncovered, not stretched:
    // at amount 0.25 a quarter of the sprite shows. Origin 0 keeps the left or bottom edge fixed,
    // other values the right or top.
    if (fill.origin == 0) {
      hi[axis] = r.min[axis] + size[axis] * amount;
    } else {
      lo[axis] = r.max[axis] - size[axis] * amount;
    }
    Quad(lo, hi, uvAt(lo), uvAt(hi), c, kSpriteMode);
    return;
  }

  // Radial: a fan from the centre, swept from the origin side. Angles are taken in the rect
  // stretched to a square, so the sweep reaches each corner at a multiple of one eighth
  // whatever the rect's shape; the corners are extra break points so edges stay straight.
  const glm::vec2 center = r.Center(), half = 0.5f * size;
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  const float startAngles[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // bottom, right, top, left
  const float start = startAngles[std::clamp(fill.origin, 0, 3)];
  const float sweep = 2.0f * kPi * amount * (fill.clockwise ? -1.0f : 1.0f);
  auto edgePoint = [&](float a) {
    // Dividing by the larger component pushes the point from the unit circle out to the square: 30
    // degrees gives (0.87, 0.5), then (1, 0.58), a point on the right edge.
    const glm::vec2 d{std::cos(a), std::sin(a)};
    return center + d / std::max(std::abs(d.x), std::abs(d.y)) * half;
  };
  std::vector<float> cuts;
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 24.0f))));
  for (int i = 0; i <= steps; ++i) cuts.push_back(static_cast<float>(i) / static_cast<float>(steps));
  // Corners sit at odd multiples of 45 degrees. Start plus sweep can span -450 to 540 degrees, and
  // -11 to 11 covers the corners in that range. A quarter sweep counterclockwise from the bottom
  // meets one at t = (-45 + 90) / 90 = 0.5.
  for (int corner = -11; corner <= 11; corner += 2) {
    const float t = (0.25f * kPi * static_cast<float>(corner) - start) / sweep;
    if (t > 0.0f && t < 1.0f) cuts.push_back(t);
  }
  std::sort(cuts.begin(), cuts.end());
  const glm::vec3 centerOut = Out(center);
  const glm::vec2 centerUv = uvAt(center);
  glm::vec2 prev = edgePoint(start);
  for (std::size_t i = 1; i < cuts.size(); ++i) {
    const glm::vec2 next = edgePoint(start + sweep * cuts[i]);
    const glm::vec3 tri[3] = {centerOut, Out(prev), Out(next)};
    const glm::vec2 uv[3] = {centerUv, uvAt(prev), uvAt(next)};
    batch_.AddTriangle(tri, uv, c, kSpriteMode);
    prev = next;
  }
}

const FontAtlas* UiPainter::LayOut(const UiRect& box, std::string_view text, const TextStyle& style, glm::vec2& size) {
  // Falls back to the regular font when bold is absent or not loaded. The caller gets the font
  // used, or null when there is nothing to draw, and then glyphs_ may still hold older text.
  const bool useBold = style.bold && bold_ && bold_->Loaded();
  const FontAtlas* font = useBold ? bold_ : font_;
  size = glm::vec2(0.0f);
  if (!font || !font->Loaded() || text.empty()) return nullptr;
  glyphs_.clear();
  size = TextLayout::Layout(*font, text, box.Size(), style, glyphs_);
  return font;
}

void UiPainter::Glyphs(const UiRect& box, glm::vec2 offset, std::uint32_t color, float mode) {
  for (const PlacedGlyph& g : glyphs_) {
    // Layout runs y down from the top-left; the canvas runs y up.
    const glm::vec2 lo{box.min.x + g.min.x + offset.x, box.max.y - g.max.y + offset.y};
    // A glyph from layout y 0 to 20 in a box whose top is 100 spans 80 to 100, and the v values
    // swap to match.
    const glm::vec2 hi{box.min.x + g.max.x + offset.x, box.max.y - g.min.y + offset.y};
    Quad(lo, hi, {g.uv0.x, g.uv1.y}, {g.uv1.x, g.uv0.y}, color, mode);
  }
}

glm::vec2 UiPainter::Text(const UiRect& box, std::string_view text, const TextStyle& style, const glm::vec4& color) {
  return OutlinedText(box, text, style, color, glm::vec4(0.0f), 0.0f);
}

glm::vec2 UiPainter::OutlinedText(const UiRect& box, std::string_view text, const TextStyle& style,
                                  const glm::vec4& color, const glm::vec4& outlineColor, float outlineWidth) {
  if (color.a <= 0.0f) return glm::vec2(0.0f);
  glm::vec2 size;
  const FontAtlas* font = LayOut(box, text, style, size);
  if (!font) return size;
  // Chosen by the font LayOut returned, not by style.bold, so a fallback to the regular font also
  // gets the regular mode.
  const float mode = font == bold_ ? kUiBoldTextMode : kUiTextMode;
  if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
    const std::uint32_t rim = PackColor(outlineColor);
    // Eight copies at 45 degree steps go down first, so the text drawn after the loop covers their
    // middles and leaves the rim showing. All reuse the one layout.
    for (int i = 0; i < 8; ++i) {
      const float a = 0.25f * kPi * static_cast<float>(i);
      Glyphs(box, outlineWidth * glm::vec2(std::cos(a), std::sin(a)), rim, mode);
    }
  }
  Glyphs(box, glm::vec2(0.0f), PackColor(color), mode);
  return size;
}

}  // namespace frontend
