/*
 * Bakes the wanted characters of a TrueType font into one square coverage bitmap and answers glyph
 * and kerning queries from it. Load reads the file and passes its bytes to LoadFromMemory, which
 * packs the glyphs and fills the members in its last steps, when nothing can fail any more. Before
 * a successful load, Find returns null and Kerning returns 0.
 */
#include "frontend/text/FontAtlas.h"

#include <fstream>
#include <iterator>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace frontend {

namespace {

// The characters worth baking: printable ASCII, Latin-1, and typographic symbols (dashes,
// quotes, bullet, ellipsis, arrows, euro, multiplication, stars, hearts, check marks).
std::vector<int> WantedCodepoints() {
  std::vector<int> out;
  for (int c = 32; c <= 126; ++c) out.push_back(c);
  for (int c = 160; c <= 255; ++c) out.push_back(c);
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x2190, 0x2191, 0x2192, 0x2193,
                0x20AC, 0x2605, 0x2606, 0x2665, 0x2713, 0x2714, 0x2715, 0x221E, 0x25B6, 0x25C0, 0xFFFD}) {
    out.push_back(c);
  }
  return out;
}

}  // namespace

// stbtt_fontinfo keeps a raw pointer into the font bytes, so the two live together and `data` must
// not change while `info` is in use.
struct FontAtlas::FontState {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

FontAtlas::FontAtlas() = default;
// Defined here because the unique_ptr needs the complete FontState to delete it.
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::string& path, std::string& error, float pixelHeight) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "font not found: " + path;
    return false;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.empty()) {
    error = "font file is empty: " + path;
    return false;
  }
  if (!LoadFromMemory(std::move(data), error, pixelHeight)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool FontAtlas::LoadFromMemory(std::vector<unsigned char> fontData, std::string& error, float pixelHeight) {
  auto state = std::make_unique<FontState>();
  // The bytes reach their final place before stbtt_InitFont stores a pointer to them.
  state->data = std::move(fontData);
  const int offset = stbtt_GetFontOffsetForIndex(state->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&state->info, state->data.data(), offset)) {
    error = "not a TrueType font";
    return false;
  }

  std::vector<int> codepoints;
  for (int c : WantedCodepoints()) {
    // Index 0 is the font's missing-glyph box; leaving such characters out lets FindOrFallback
    // choose the substitute.
    if (stbtt_FindGlyphIndex(&state->info, c) != 0) codepoints.push_back(c);
  }
  if (codepoints.empty()) {
    error = "the font has none of the needed characters";
    return false;
  }

  // Grow the atlas until everything fits.
  std::vector<stbtt_packedchar> packed(codepoints.size());
  std::vector<std::uint8_t> pixels;
  int size = 512;
  bool ok = false;
  // Each pass packs from scratch into a cleared bitmap twice as wide and high: 512, 1024, 2048,
  // then 4096.
  for (; size <= 4096 && !ok; size *= 2) {
    pixels.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
    stbtt_pack_context pack;
    // Padding of 4 keeps glyphs apart down to the second mip level.
    if (!stbtt_PackBegin(&pack, pixels.data(), size, size, 0, 4, nullptr)) break;
    stbtt_PackSetOversampling(&pack, 2, 2);
    stbtt_pack_range range{};
    range.font_size = pixelHeight;
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();
    ok = stbtt_PackFontRanges(&pack, state->data.data(), 0, &range, 1) != 0;
    stbtt_PackEnd(&pack);
    // Leaves before `size *= 2` runs, because the quads and the atlas dimensions below need the
    // size that was packed.
    if (ok) break;
  }
  if (!ok) {
    error = "glyphs do not fit a 4096 × 4096 atlas";
    return false;
  }

  // No failure can follow, so a failed load leaves the previously baked font untouched.
  glyphs_.clear();
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    float x = 0.0f, y = 0.0f;
    stbtt_aligned_quad q;
    // With the pen at 0,0 the quad's corners are offsets from the pen; the final 0 turns off
    // rounding to whole pixels.
    stbtt_GetPackedQuad(packed.data(), size, size, static_cast<int>(i), &x, &y, &q, 0);
    GlyphInfo g;
    g.uv0 = {q.s0, q.t0};
    g.uv1 = {q.s1, q.t1};
    g.offset0 = {q.x0, q.y0};
    g.offset1 = {q.x1, q.y1};
    g.advance = packed[i].xadvance;
    glyphs_.emplace(static_cast<char32_t>(codepoints[i]), g);
  }

  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&state->info, &ascent, &descent, &lineGap);
  // Converts font units to baked pixels; Kerning uses the same factor later, so it must belong to
  // this font and height.
  scale_ = stbtt_ScaleForPixelHeight(&state->info, pixelHeight);
  ascent_ = static_cast<float>(ascent) * scale_;
  descent_ = static_cast<float>(descent) * scale_;
  lineGap_ = static_cast<float>(lineGap) * scale_;
  bakeHeight_ = pixelHeight;
  width_ = height_ = size;
  pixels_ = std::move(pixels);
  font_ = std::move(state);
  return true;
}

const GlyphInfo* FontAtlas::Find(char32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  return it == glyphs_.end() ? nullptr : &it->second;
}

// Tries the character, then U+FFFD, then '?', and returns null if the atlas has none of them.
const GlyphInfo* FontAtlas::FindOrFallback(char32_t codepoint) const {
  if (const GlyphInfo* g = Find(codepoint)) return g;
  if (const GlyphInfo* g = Find(U'\uFFFD')) return g;
  return Find(U'?');
}

float FontAtlas::Kerning(char32_t left, char32_t right) const {
  if (!font_) return 0.0f;
  return static_cast<float>(
             stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left), static_cast<int>(right))) *
         scale_;
}

std::vector<char32_t> FontAtlas::Codepoints() const {
  std::vector<char32_t> out;
  out.reserve(glyphs_.size());
  for (const auto& [c, g] : glyphs_) out.push_back(c);
  return out;
}

}  // namespace frontend
