/*
 * Loads the content directory the game ships with and checks that it is complete enough to play.
 * Each test builds its own GameContent and diagnostics, so no loaded data passes from one test to
 * the next. The middle tests walk the enums rather than the loaded rows, which turns a missing row
 * into a failure. The last one builds the game scene from the content and looks at what
 * DataManager then hands out; the content is declared before the scene and so outlives it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "game/core/DataManager.h"
#include "game/enemies/EnemiesData.h"
#include "game/scene/ContentPaths.h"
#include "game/scene/GameContent.h"
#include "game/scene/GameSceneBuilder.h"
#include "tests/game/GameTestSupport.h"

using namespace game;

// The content the game ships with loads without a single problem, and the room and enemy assets
// are what the node flow needs.
TEST(ShippedContent, LoadsWithoutProblems) {
  gametest::Services services;
  GameContent content;
  engine::content::ContentDiagnostics diagnostics;
  EXPECT_TRUE(content.Load(DefaultContentDir(), diagnostics)) << diagnostics.Report();
}

TEST(ShippedContent, CataloguesEveryVariantAndBehaviour) {
  gametest::Services services;
  GameContent content;
  engine::content::ContentDiagnostics diagnostics;
  content.Load(DefaultContentDir(), diagnostics);
  std::set<EnemyBehavior> behaviours;
  for (std::size_t i = 0; i < EnumCount<EnemyVariant>(); ++i) {
    const auto variant = static_cast<EnemyVariant>(i);
    const EnemyData* entry = content.enemies.GetEnemyData(variant);
    // The lines below read through entry, so a variant without a row has to end the test here.
    ASSERT_NE(entry, nullptr) << EnumName(variant);
    EXPECT_NE(entry->modelTemplate, nullptr) << EnumName(variant);
    behaviours.insert(entry->enemyProperties.behavior);
  }
  // The set drops repeats, so variants may share a behaviour, but a behaviour used by no variant
  // makes the size too small.
  EXPECT_EQ(behaviours.size(), EnumCount<EnemyBehavior>());
}

TEST(ShippedContent, OffersSeveralRoomsOfEveryTypeAndDifficulty) {
  gametest::Services services;
  GameContent content;
  engine::content::ContentDiagnostics diagnostics;
  content.Load(DefaultContentDir(), diagnostics);
  std::map<RoomType, int> byType;
  std::map<eDifficulty, int> combatByDifficulty;
  for (const auto& room : content.roomCatalog.Rooms()) {
    ++byType[room->roomType];
    if (room->IsCombatRoom()) ++combatByDifficulty[room->roomDifficulty];
  }
  for (std::size_t i = 0; i < EnumCount<RoomType>(); ++i) {
    // A type that no room has is inserted by operator[] with 0, so it fails as 0 >= 2 instead of
    // being passed over.
    EXPECT_GE(byType[static_cast<RoomType>(i)], 2) << EnumName(static_cast<RoomType>(i));
    ASSERT_NE(content.rooms.GetRoomName(static_cast<RoomType>(i)), nullptr);
  }
  for (std::size_t i = 0; i < EnumCount<eDifficulty>(); ++i) {
    EXPECT_GE(combatByDifficulty[static_cast<eDifficulty>(i)], 2) << EnumName(static_cast<eDifficulty>(i));
  }
}

// The game scene registers both assets before anything that uses them is created.
TEST(ShippedContent, TheGameSceneRegistersTheCatalogueAndTheRoomDefinitions) {
  gametest::Services services;
  GameContent content;
  engine::content::ContentDiagnostics diagnostics;
  ASSERT_TRUE(content.Load(DefaultContentDir(), diagnostics)) << diagnostics.Report();
  engine::Scene scene;
  scene.Load([&](engine::Scene& s) { BuildGameScene(s, content); });
  // Addresses are compared, so an equal copy of the catalogue would not pass.
  EXPECT_EQ(DataManager::GetEnemiesData(), &content.enemies);
  EXPECT_EQ(DataManager::GetRoomDefinition(), &content.rooms);
  ASSERT_NE(DataManager::GetRoomDefinition()->GetRoomName(RoomType::Combat), nullptr);
  EXPECT_NE(DataManager::GetEnemiesData()->GetModelTemplate(EnemyVariant::Zombie_Brute), nullptr);
}
