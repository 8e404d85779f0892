/*
 * Turns UTF-8 text into positioned glyph quads, or just the size they would take. Both Measure and
 * Layout decode the text, split it with BreakLines and size it with BlockSize, so they agree on
 * where lines end. Layout then aligns the block and walks a pen along each line. Font metrics are
 * in baked pixels and are multiplied by style size over bake height.
 */
#include "frontend/text/TextLayout.h"

#include <algorithm>

#include "frontend/text/FontAtlas.h"

namespace frontend {

namespace {

struct Line {
  std::size_t begin, end;  // codepoint range, end exclusive, without the break
  float width;
};

// Pen movement for one character, including kerning toward `next`; a `next` of 0 means the line
// ends here and no kerning applies.
float Advance(const FontAtlas& font, char32_t c, char32_t next, float scale) {
  const GlyphInfo* g = font.FindOrFallback(c);
  float a = g ? g->advance : 0.0f;
  if (next) a += font.Kerning(c, next);
  return a * scale;
}

float RangeWidth(const FontAtlas& font, const std::u32string& s, std::size_t begin, std::size_t end, float scale) {
  // Trailing spaces do not count toward alignment.
  while (end > begin && s[end - 1] == U' ') --end;
  float w = 0.0f;
  // The last counted character gets 0 as its neighbour, so no kerning leaks in from beyond the
  // range.
  for (std::size_t i = begin; i < end; ++i) w += Advance(font, s[i], i + 1 < end ? s[i + 1] : 0, scale);
  return w;
}

std::vector<Line> BreakLines(const FontAtlas& font, const std::u32string& s, float boxWidth, const TextStyle& style,
                             float scale) {
  std::vector<Line> lines;
  std::size_t lineStart = 0;
  const bool wrap = style.wrap && boxWidth > 0.0f;
  // The `<=` admits an empty last line: "a\n" gives one line for "a" and an empty one after the
  // break, and an empty string gives one empty line.
  while (lineStart <= s.size()) {
    std::size_t hardEnd = s.find(U'\n', lineStart);
    if (hardEnd == std::u32string::npos) hardEnd = s.size();
    if (!wrap) {
      lines.push_back({lineStart, hardEnd, RangeWidth(font, s, lineStart, hardEnd, scale)});
    } else {
      // Greedy: take words while they fit; a word longer than the box is broken by character.
      std::size_t begin = lineStart;
      while (true) {
        float width = 0.0f;
        std::size_t lastBreak = std::u32string::npos;
        std::size_t i = begin;
        for (; i < hardEnd; ++i) {
          if (s[i] == U' ') lastBreak = i;
          const float next = width + Advance(font, s[i], i + 1 < hardEnd ? s[i + 1] : 0, scale);
          // The 0.01 absorbs rounding when a text is laid out in a box of its own measured width.
          // Spaces may overhang, and `i > begin` keeps at least one character per line, so the
          // loop always advances.
          if (next > boxWidth + 0.01f && s[i] != U' ' && i > begin) break;
          width = next;
        }
        if (i >= hardEnd) {
          lines.push_back({begin, hardEnd, RangeWidth(font, s, begin, hardEnd, scale)});
          break;
        }
        // Breaks at the last space, or inside the word if there is none. With 10-pixel characters
        // and a 35-pixel box, "ab cd" overflows at 'c' (40), so the line is "ab" and the next
        // starts at 'c'.
        std::size_t end = (lastBreak != std::u32string::npos && lastBreak > begin) ? lastBreak : i;
        lines.push_back({begin, end, RangeWidth(font, s, begin, end, scale)});
        begin = end;
        while (begin < hardEnd && s[begin] == U' ') ++begin;
        if (begin >= hardEnd) break;
      }
    }
    if (hardEnd >= s.size()) break;
    lineStart = hardEnd + 1;
  }
  return lines;
}

// The first line takes ascent minus descent, without line gap or spacing; each further line adds
// one full line step, so three lines are `first` plus two steps.
glm::vec2 BlockSize(const FontAtlas& font, const std::vector<Line>& lines, const TextStyle& style, float scale) {
  float widest = 0.0f;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  const float lineHeight = font.LineHeight() * scale * style.lineSpacing;
  const float first = (font.Ascent() - font.Descent()) * scale;
  const float height = lines.empty() ? 0.0f : first + lineHeight * static_cast<float>(lines.size() - 1);
  return {widest, height};
}

}  // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view text) {
  std::u32string out;
  // A codepoint takes at least one byte, so the byte count is an upper bound.
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      // The lead byte's low bits start the value and each continuation byte adds six: C3 A9 gives
      // 3, then 3 * 64 + 0x29 = 0xE9.
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      // The bounds test comes first, so a sequence cut off by the end of the text is never read
      // past it.
      if (i + static_cast<std::size_t>(k) >= n || (p[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (p[i + static_cast<std::size_t>(k)] & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Skips just the lead byte, so a valid character right after a broken sequence is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// An empty string measures one line high, since BreakLines returns one empty line for it; an atlas
// that is not loaded gives zero.
glm::vec2 TextLayout::Measure(const FontAtlas& font, std::string_view text, float boxWidth, const TextStyle& style) {
  if (!font.Loaded()) return glm::vec2(0.0f);
  const float scale = style.size / font.BakeHeight();
  const std::u32string s = DecodeUtf8(text);
  return BlockSize(font, BreakLines(font, s, boxWidth, style, scale), style, scale);
}

glm::vec2 TextLayout::Layout(const FontAtlas& font, std::string_view text, glm::vec2 box, const TextStyle& style,
                             std::vector<PlacedGlyph>& out) {
  if (!font.Loaded() || text.empty()) return glm::vec2(0.0f);
  const float scale = style.size / font.BakeHeight();
  const std::u32string s = DecodeUtf8(text);
  const std::vector<Line> lines = BreakLines(font, s, box.x, style, scale);
  const glm::vec2 size = BlockSize(font, lines, style, scale);
  const float lineHeight = font.LineHeight() * scale * style.lineSpacing;

  // A block taller than its box gets a negative top: 140 in a box of 100 starts at -20 when
  // centred, overflowing equally on both sides.
  float top = 0.0f;
  if (style.alignV == TextAlignV::Middle) top = 0.5f * (box.y - size.y);
  if (style.alignV == TextAlignV::Bottom) top = box.y - size.y;

  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float x = 0.0f;
    if (style.alignH == TextAlignH::Center) x = 0.5f * (box.x - line.width);
    if (style.alignH == TextAlignH::Right) x = box.x - line.width;
    // With y pointing down, the baseline lies one ascent below the line's top, and glyph offsets
    // are relative to it.
    const float baseline = top + font.Ascent() * scale + lineHeight * static_cast<float>(li);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const char32_t c = s[i];
      const GlyphInfo* g = font.FindOrFallback(c);
      // Spaces and glyphs with an empty box produce no quad, but the pen still moves past them
      // below.
      if (g && c != U' ' && g->offset1.x > g->offset0.x) {
        out.push_back({{x + g->offset0.x * scale, baseline + g->offset0.y * scale},
                       {x + g->offset1.x * scale, baseline + g->offset1.y * scale},
                       g->uv0,
                       g->uv1});
      }
      x += Advance(font, c, i + 1 < line.end ? s[i + 1] : 0, scale);
    }
  }
  return size;
}

}  // namespace frontend
