#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace frontend {

// One glyph of the atlas: where it sits in the bitmap and how it stands on the baseline.
struct GlyphInfo {
  glm::vec2 uv0{0.0f}, uv1{0.0f};          // top-left and bottom-right in the atlas, 0..1
  glm::vec2 offset0{0.0f}, offset1{0.0f};  // its box from the pen at the baseline, y down, pixels
  float advance = 0.0f;                    // pen movement, pixels
};

// A glyph atlas baked from a TrueType font with stb_truetype: ASCII, Latin-1 and the few
// symbols the game's texts use, at one pixel height with 2× oversampling so that it scales
// down cleanly. All metrics are in pixels of that bake height.
class FontAtlas {
 public:
  static constexpr float kBakeHeight = 48.0f;

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads and bakes a font file; on failure says why (missing file, not a font, atlas full).
  bool Load(const std::string& path, std::string& error, float pixelHeight = kBakeHeight);
  bool LoadFromMemory(std::vector<unsigned char> fontData, std::string& error, float pixelHeight = kBakeHeight);
  bool Loaded() const { return !pixels_.empty(); }

  // Null when the font has no such glyph.
  const GlyphInfo* Find(char32_t codepoint) const;
  // The glyph, or the font's question mark when it is missing (so text never silently shrinks).
  const GlyphInfo* FindOrFallback(char32_t codepoint) const;
  float Kerning(char32_t left, char32_t right) const;

  float BakeHeight() const { return bakeHeight_; }
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }  // negative: below the baseline
  float LineGap() const { return lineGap_; }
  float LineHeight() const { return ascent_ - descent_ + lineGap_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }  // one coverage byte per pixel
  std::size_t GlyphCount() const { return glyphs_.size(); }
  // Codepoints baked, for checks and tools.
  std::vector<char32_t> Codepoints() const;

 private:
  struct FontState;
  std::unique_ptr<FontState> font_;
  std::unordered_map<char32_t, GlyphInfo> glyphs_;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
  float bakeHeight_ = kBakeHeight;
  float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
  float scale_ = 1.0f;
};

}  // namespace frontend
