/*
 * Checks the built sprite atlas from several sides: the pixels of its sprites, their places in the
 * texture, the agreement of its names with the content's lists, and the fallback for names it
 * lacks. The tests share one atlas, built on first use, and look sprites up by name to reach their
 * SpriteInfo.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "frontend/platform/Log.h"
#include "frontend/ui/SpriteAtlas.h"
#include "game/scene/ContentPaths.h"
#include "game/ui/SpriteCatalogue.h"

namespace {

using frontend::SpriteAtlas;
using frontend::SpriteInfo;

const SpriteAtlas& Atlas() {
  static SpriteAtlas* atlas = [] {
    auto* a = new SpriteAtlas();
    a->Build();
    return a;
  }();
  return *atlas;
}

// Counts pixels with alpha above 200, so the faint pixels of a soft edge are not taken as solid.
// Coordinates are relative to the sprite, not the atlas.
int OpaquePixels(const SpriteInfo& s) {
  int n = 0;
  for (int y = 0; y < s.size.y; ++y) {
    for (int x = 0; x < s.size.x; ++x) n += Atlas().AlphaAt(s, x, y) > 200;
  }
  return n;
}

TEST(SpriteAtlas, EverySpriteIsDrawn) {
  const std::vector<std::string> names = Atlas().Names();
  ASSERT_GE(names.size(), 30u);
  for (const std::string& name : names) {
    const SpriteInfo* s = Atlas().Find(name);
    ASSERT_NE(s, nullptr) << name;
    // Something solid, but not a filled square: a shape with some edge to it (the vignette is
    // clear in the middle instead).
    const int opaque = OpaquePixels(*s);
    EXPECT_GT(opaque, 0) << name;
    if (name != "White" && name != "Vignette") {
      EXPECT_LT(opaque, s->size.x * s->size.y) << name << " fills its whole square";
    }
  }
}

TEST(SpriteAtlas, IconsAreClearAtTheCornersAndTheVignetteInTheMiddle) {
  for (const char* name : {"Coin", "Gem", "Heart", "Circle", "JoystickBase", "Skull"}) {
    const SpriteInfo* s = Atlas().Find(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(Atlas().AlphaAt(*s, 0, 0), 0) << name;
    EXPECT_EQ(Atlas().AlphaAt(*s, s->size.x - 1, s->size.y - 1), 0) << name;
  }
  const SpriteInfo* v = Atlas().Find("Vignette");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Atlas().AlphaAt(*v, v->size.x / 2, v->size.y / 2), 0);
  EXPECT_GT(Atlas().AlphaAt(*v, 0, 0), 240);
}

TEST(SpriteAtlas, SpritesDoNotOverlap) {
  const std::vector<std::string> names = Atlas().Names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      const SpriteInfo& a = *Atlas().Find(names[i]);
      const SpriteInfo& b = *Atlas().Find(names[j]);
      // Two rectangles are apart when, on at least one axis, one ends before or exactly where the
      // other begins. Sprites that only share an edge therefore pass.
      const bool apart = a.uv1.x <= b.uv0.x || b.uv1.x <= a.uv0.x || a.uv1.y <= b.uv0.y || b.uv1.y <= a.uv0.y;
      EXPECT_TRUE(apart || names[i] == "White" || names[j] == "White") << names[i] << " overlaps " << names[j];
    }
  }
}

// Content is checked against content/ui/sprites/ (the headless validation has no atlas): the
// lists must name exactly what the atlas draws. A new family of sprites adds its list there.
TEST(SpriteAtlas, TheContentsListsOfSpriteNamesAreWhatIsDrawn) {
  game::SpriteCatalogue catalogue;
  engine::content::ContentDiagnostics d;
  ASSERT_TRUE(catalogue.Load(game::DefaultContentDir(), d)) << d.Report();
  // The check runs both ways: this loop finds sprites that are drawn but not listed, the next one
  // names that are listed but not drawn.
  for (const std::string& name : Atlas().Names()) {
    EXPECT_TRUE(catalogue.Has(name)) << "\"" << name << "\" is drawn but no list in content/ui/sprites/ names it";
  }
  for (const std::string& name : catalogue.Names()) {
    EXPECT_NE(Atlas().Find(name), nullptr) << catalogue.FileOf(name) << " lists \"" << name << "\", which is not drawn";
  }
}

TEST(SpriteAtlas, UnknownNamesDrawPlainAndAreReportedOnce) {
  std::vector<std::string> lines;
  frontend::ScopedLogSink sink([&](std::string_view line) { lines.emplace_back(line); });
  // Forgets what was already reported, so an earlier report of the same name in this process
  // cannot swallow the line expected below.
  frontend::Log::ResetOnce();
  const SpriteInfo& a = Atlas().FindOrWhite("NoSuchIcon");
  const SpriteInfo& b = Atlas().FindOrWhite("NoSuchIcon");
  // Comparing addresses shows that the fallback is the atlas's own White entry, not a copy of it.
  EXPECT_EQ(&a, &Atlas().White());
  EXPECT_EQ(&b, &Atlas().White());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("NoSuchIcon"), std::string::npos);
  // An empty name means "no sprite": plain, and nothing to report.
  Atlas().FindOrWhite("");
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
