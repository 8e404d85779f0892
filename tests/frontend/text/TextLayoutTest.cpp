/*
 * Lays out short strings with the default font and checks the returned block size and the placed
 * glyph rectangles against the box they were given. Layout fills a glyph list and returns the
 * size, while Measure gives the size alone, and the tests compare one with the other. They cover
 * alignment, wrapping, explicit newlines, scaling and overlong words. UTF-8 decoding needs no font
 * and is tested outside the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/text/FontAtlas.h"
#include "frontend/text/TextLayout.h"

namespace {

using frontend::FontAtlas;
using frontend::PlacedGlyph;
using frontend::TextAlignH;
using frontend::TextAlignV;
using frontend::TextLayout;
using frontend::TextStyle;

// Loaded on first use and kept until the process ends. The load result is dropped here; the
// fixture's SetUp checks Loaded() instead.
const FontAtlas& Font() {
  static FontAtlas* font = [] {
    auto* f = new FontAtlas();
    std::string error;
    f->Load(RAILGUARD_DEFAULT_FONT, error);
    return f;
  }();
  return *font;
}

// Starts inside out, so the first glyph replaces both corners; without glyphs, min stays above
// max.
struct Bounds {
  glm::vec2 min{1e9f}, max{-1e9f};
};

Bounds BoundsOf(const std::vector<PlacedGlyph>& glyphs) {
  Bounds b;
  for (const PlacedGlyph& g : glyphs) {
    b.min = glm::min(b.min, g.min);
    b.max = glm::max(b.max, g.max);
  }
  return b;
}

class TextLayoutTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Font().Loaded()); }
};

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
  struct Case {
    TextAlignH h;
    TextAlignV v;
    glm::vec2 expectedCenter;  // fraction of the box, from its top-left
  };
  const glm::vec2 box{600, 200};
  const Case cases[] = {
      {TextAlignH::Left, TextAlignV::Top, {0.0f, 0.0f}},
      {TextAlignH::Center, TextAlignV::Middle, {0.5f, 0.5f}},
      {TextAlignH::Right, TextAlignV::Bottom, {1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    TextStyle style;
    style.size = 40;
    style.alignH = c.h;
    style.alignV = c.v;
    std::vector<PlacedGlyph> glyphs;
    const glm::vec2 size = TextLayout::Layout(Font(), "Wave 12", box, style, glyphs);
    ASSERT_FALSE(glyphs.empty());
    const Bounds b = BoundsOf(glyphs);
    // The ink sits inside the box, on the side the alignment asks for.
    const float inkCenterX = 0.5f * (b.min.x + b.max.x);
    // Slack is the room the block leaves in the box. A block 200 wide in the 600 box leaves 400,
    // so the expected centres are 100, 300 and 500 for left, centre and right.
    const float slackX = box.x - size.x;
    EXPECT_NEAR(inkCenterX, c.expectedCenter.x * slackX + 0.5f * size.x, 0.1f * size.x);
    EXPECT_GE(b.min.y, c.expectedCenter.y * (box.y - size.y) - 1.0f);
    EXPECT_LE(b.max.y, c.expectedCenter.y * (box.y - size.y) + size.y + 1.0f);
  }
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesWithinTheWidth) {
  TextStyle style;
  style.size = 30;
  const std::string text = "Enemies come in waves and jump onto the wagons";
  const glm::vec2 oneLine = TextLayout::Measure(Font(), text, 0.0f, style);
  // At 0.4 of its one-line width the text needs about 1 / 0.4 = 2.5 lines, hence three or more.
  const float width = oneLine.x * 0.4f;
  std::vector<PlacedGlyph> glyphs;
  const glm::vec2 wrapped = TextLayout::Layout(Font(), text, {width, 1000}, style, glyphs);
  EXPECT_LE(wrapped.x, width + 0.5f);
  EXPECT_GT(wrapped.y, oneLine.y * 2.5f);  // at least three lines
  for (const PlacedGlyph& g : glyphs) EXPECT_LE(g.max.x, width + style.size * 0.2f);

  style.wrap = false;
  glyphs.clear();
  const glm::vec2 unwrapped = TextLayout::Layout(Font(), text, {width, 1000}, style, glyphs);
  EXPECT_NEAR(unwrapped.y, oneLine.y, 0.01f);
}

TEST_F(TextLayoutTest, NewlinesStartLinesAndSizeScalesEverything) {
  TextStyle small;
  small.size = 20;
  TextStyle large = small;
  large.size = 60;
  const glm::vec2 a = TextLayout::Measure(Font(), "Coins\n1,250", 0.0f, small);
  const glm::vec2 b = TextLayout::Measure(Font(), "Coins\n1,250", 0.0f, large);
  const glm::vec2 single = TextLayout::Measure(Font(), "Coins", 0.0f, small);
  EXPECT_GT(a.y, single.y * 1.8f);
  EXPECT_NEAR(b.x, a.x * 3.0f, a.x * 0.05f);
  EXPECT_NEAR(b.y, a.y * 3.0f, a.y * 0.05f);
}

TEST_F(TextLayoutTest, AWordLongerThanTheBoxIsBrokenInsteadOfLost) {
  TextStyle style;
  style.size = 30;
  std::vector<PlacedGlyph> glyphs;
  const glm::vec2 size = TextLayout::Layout(Font(), "Unbreakablewordofwagons", {120, 500}, style, glyphs);
  // One glyph for each of the 23 letters shows that breaking inside the word drops none.
  EXPECT_EQ(glyphs.size(), std::string("Unbreakablewordofwagons").size());
  EXPECT_LE(size.x, 120.5f);
}

TEST(TextLayoutUtf8, DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  // The \xFF literal is split because the hex escape would otherwise take the following b as
  // another digit. In the case cut short, the two bytes E2 80 give two replacement characters, one
  // per byte.
  const Case cases[] = {
      {"abc", U"abc"},
      {"\xC3\xA9t\xC3\xA9", U"été"},
      {"\xE2\x80\x94", U"—"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"a\xFF"
       "b",
       U"a\uFFFDb"},
      {"\xE2\x80", U"\uFFFD\uFFFD"},  // cut short
      {"", U""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextLayout::DecodeUtf8(c.bytes), c.expected);
}

}  // namespace
