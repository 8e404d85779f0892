#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/content/ContentDiagnostics.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "frontend/ui/SpriteAtlas.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameContent.h"

namespace {

void Collect(const game::UiElement& e, std::set<std::string>& out) {
  if (e.image && !e.image->sprite.empty()) out.insert(e.image->sprite);
  for (const game::UiElement& c : e.children) Collect(c, out);
}

}  // namespace

// Every picture the perk offers name (perk icons, card faces, the screens' and deals' images)
// is drawn by the atlas, so no card shows a plain rectangle.
TEST(PerkSprites, EverySpriteThePerkOffersNameIsInTheAtlas) {
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs(store);
  game::GameContent content;
  engine::content::ContentDiagnostics d;
  ASSERT_TRUE(content.Load(game::DefaultContentDir(), d)) << d.Report();
  std::set<std::string> names;
  for (const game::PerkData& p : content.perks.allPerks) names.insert(p.icon);
  for (int r = 0; r < 5; ++r) names.insert(content.perks.GetPerkBackgroundSprite(static_cast<game::PerkRarity>(r)));
  Collect(content.perkOffers.cardLayout, names);
  Collect(content.perkOffers.selectionScreen.layout, names);
  Collect(content.perkOffers.checkpointScreen.layout, names);
  EXPECT_GE(names.size(), 33u + 5u + 6u);
  frontend::SpriteAtlas atlas;
  atlas.Build();
  for (const std::string& name : names) EXPECT_NE(atlas.Find(name), nullptr) << name;
}
