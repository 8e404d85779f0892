/*
 * Loads the default game content, collects the icon names given by room identities, catalogue
 * rooms and weapons, and checks that the sprite atlas finds each of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "frontend/ui/SpriteAtlas.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameContent.h"

TEST(RoomIcons, EveryIconTheRoomsAndWeaponsNameIsDrawn) {
  engine::content::ContentDiagnostics d;
  game::GameContent content;
  ASSERT_TRUE(content.Load(game::DefaultContentDir(), d)) << d.Report();
  frontend::SpriteAtlas atlas;
  atlas.Build();

  std::vector<std::string> names;
  for (const game::RoomIdentity& identity : content.rooms.RoomIdentities) names.push_back(identity.roomIcon);
  for (const auto& room : content.roomCatalog.Rooms()) names.push_back(room->roomIcon);
  for (const auto& weapon : content.weapons) names.push_back(weapon->weaponData.weaponIcon);
  // Guards against lists that loaded empty, where the loop below would pass without checking
  // anything.
  ASSERT_GE(names.size(), 7u);
  for (const std::string& name : names) EXPECT_NE(atlas.Find(name), nullptr) << name;
}
