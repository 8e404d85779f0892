/*
 * Loads the default font into an atlas and checks its glyph records against the baked pixels. One
 * atlas is loaded for the fixture's suite and shared through static members, so the tests read it
 * without changing it. They look characters up with Find, turn texture coordinates back into pixel
 * ranges to count ink, and compare metrics with the baseline. Failed loads are tried outside the
 * fixture, on atlases of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/text/FontAtlas.h"

namespace {

using frontend::FontAtlas;
using frontend::GlyphInfo;

class FontAtlasTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    atlas_ = new FontAtlas();
    std::string error;
    // The result is kept rather than asserted here, so that SetUp can stop each test with the
    // loader's own message before the body uses the atlas.
    loaded_ = atlas_->Load(RAILGUARD_DEFAULT_FONT, error);
    error_ = error;
  }
  static void TearDownTestSuite() {
    delete atlas_;
    atlas_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(loaded_) << error_; }

  // Coverage bytes inside a glyph's rectangle of the atlas.
  static int InkOf(const GlyphInfo& g) {
    // Texture coordinates are fractions of the atlas: 0.25 of a 512 pixel width is column 128. The
    // end column and row are excluded, so a rectangle without area counts zero ink.
    const int x0 = static_cast<int>(g.uv0.x * static_cast<float>(atlas_->Width()));
    const int x1 = static_cast<int>(g.uv1.x * static_cast<float>(atlas_->Width()));
    const int y0 = static_cast<int>(g.uv0.y * static_cast<float>(atlas_->Height()));
    const int y1 = static_cast<int>(g.uv1.y * static_cast<float>(atlas_->Height()));
    int ink = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) ink += atlas_->Pixels()[static_cast<std::size_t>(y * atlas_->Width() + x)] > 128;
    }
    return ink;
  }

  static FontAtlas* atlas_;
  static bool loaded_;
  static std::string error_;
};

FontAtlas* FontAtlasTest::atlas_ = nullptr;
bool FontAtlasTest::loaded_ = false;
std::string FontAtlasTest::error_;

TEST_F(FontAtlasTest, HoldsInkedGlyphsForTheGamesCharacters) {
  // Digits and signs of counters, letters of every case, Latin-1 accents, typographic marks.
  const std::u32string wanted = U"0123456789+-%,.:/!?ABCXYZabcxyzÀÉÖßçñ×—…•€★♥→";
  for (char32_t c : wanted) {
    const GlyphInfo* g = atlas_->Find(c);
    ASSERT_NE(g, nullptr) << "missing U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_GT(g->advance, 0.0f);
    EXPECT_GT(InkOf(*g), 0) << "no ink for U+" << std::hex << static_cast<unsigned>(c);
  }
}

TEST_F(FontAtlasTest, SpaceAdvancesWithoutInk) {
  const GlyphInfo* space = atlas_->Find(U' ');
  ASSERT_NE(space, nullptr);
  EXPECT_GT(space->advance, 0.0f);
  EXPECT_EQ(InkOf(*space), 0);
}

TEST_F(FontAtlasTest, GlyphsDoNotOverlapInTheAtlas) {
  std::vector<const GlyphInfo*> glyphs;
  for (char32_t c : atlas_->Codepoints()) glyphs.push_back(atlas_->Find(c));
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
      const GlyphInfo& a = *glyphs[i];
      const GlyphInfo& b = *glyphs[j];
      // Two rectangles are apart when one ends before the other starts on either axis; sharing an
      // edge still counts as apart.
      const bool apart = a.uv1.x <= b.uv0.x || b.uv1.x <= a.uv0.x || a.uv1.y <= b.uv0.y || b.uv1.y <= a.uv0.y;
      // A glyph without width covers no pixels, so its place in the atlas cannot clash with
      // another.
      const bool emptyA = a.uv1.x <= a.uv0.x, emptyB = b.uv1.x <= b.uv0.x;
      ASSERT_TRUE(apart || emptyA || emptyB);
    }
  }
}

TEST_F(FontAtlasTest, MissingCharactersFallBackToAReplacement) {
  EXPECT_EQ(atlas_->Find(U'\U0001F600'), nullptr);  // no emoji in DejaVu Sans
  const GlyphInfo* fallback = atlas_->FindOrFallback(U'\U0001F600');
  ASSERT_NE(fallback, nullptr);
  EXPECT_GT(fallback->advance, 0.0f);
}

TEST_F(FontAtlasTest, CapitalsRiseAboveTheBaselineAndDescendersBelow) {
  const GlyphInfo* h = atlas_->Find(U'H');
  const GlyphInfo* g = atlas_->Find(U'g');
  ASSERT_TRUE(h && g);
  EXPECT_LT(h->offset0.y, -0.5f * atlas_->BakeHeight());  // y runs down: above means negative
  EXPECT_NEAR(h->offset1.y, 0.0f, 2.0f);
  EXPECT_GT(g->offset1.y, 2.0f);
  // Ascent and Descent count upward from the baseline, opposite to the glyph offsets above, hence
  // the reversed signs.
  EXPECT_GT(atlas_->Ascent(), 0.0f);
  EXPECT_LT(atlas_->Descent(), 0.0f);
}

TEST(FontAtlasErrors, BadFontsAreReportedNotFatal) {
  struct Case {
    const char* what;
    std::string path;
    const char* mentions;
  };
  // This file exists but holds no font, so the error has to speak of the content, where the
  // missing file's error names the path.
  const std::string notAFont = std::string(RAILGUARD_SOURCE_DIR) + "/CMakeLists.txt";
  const Case cases[] = {
      {"missing file", "/no/such/font.ttf", "/no/such/font.ttf"},
      {"not a font", notAFont, "not a TrueType font"},
  };
  for (const Case& c : cases) {
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.Load(c.path, error)) << c.what;
    EXPECT_FALSE(atlas.Loaded()) << c.what;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(atlas.Find(U'A'), nullptr) << c.what;
  }
}

}  // namespace
