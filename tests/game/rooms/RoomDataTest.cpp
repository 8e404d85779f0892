/*
 * Checks the plain data behind rooms against values worked out by hand. The RoomFlags fixture
 * swaps in an in-memory preference store, so a flag set through RoomData can be read back by its
 * raw key, and the number of saves can be counted. The remaining tests work on values alone: which
 * room types count as combat, how the elite flag rewrites a rank, how a wave builds its extra
 * enemies, and how a definition looks up names and icons.
 */
#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/rooms/EnemySpawn.h"
#include "game/rooms/RoomData.h"
#include "game/rooms/RoomDefinition.h"
#include "game/rooms/WaveData.h"

using namespace game;

namespace {

class RoomFlags : public ::testing::Test {
 protected:
  // Declared before prefs, which is built from it, so the store is also destroyed after prefs.
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs{store};
  RoomData room;

  void SetUp() override { room.roomId = "combat_easy_01"; }
};

}  // namespace

TEST_F(RoomFlags, ANeverSavedRoomIsNeitherCompletedNorCurrent) {
  EXPECT_FALSE(room.isRoomCompleted());
  EXPECT_FALSE(room.isCurrentRoom());
  EXPECT_TRUE(store.Values().empty());
}

TEST_F(RoomFlags, CompletedIsSavedUnderTheIdAndCurrentUnderTheIdWithSuffix) {
  int saves = store.SaveCount();
  room.SetRoomCompleted(true);
  // The fallback of -1 tells a missing key from a stored 0 or 1.
  EXPECT_EQ(store.GetInt("combat_easy_01", -1), 1);
  EXPECT_EQ(store.SaveCount(), saves + 1);
  EXPECT_TRUE(room.isRoomCompleted());
  EXPECT_FALSE(room.isCurrentRoom());

  saves = store.SaveCount();
  room.setIsCurrentRoom(true);
  EXPECT_EQ(store.GetInt("combat_easy_01CurrentRoom", -1), 1);
  EXPECT_EQ(store.SaveCount(), saves + 1);
  EXPECT_TRUE(room.isCurrentRoom());

  // Each flag has two setters, and either one reaches the same key. Clearing stores a 0 rather
  // than removing the key, or these reads would give the fallback of -1.
  room.SetCurrentRoom(false);
  room.setIsRoomCompleted(false);
  EXPECT_EQ(store.GetInt("combat_easy_01CurrentRoom", -1), 0);
  EXPECT_EQ(store.GetInt("combat_easy_01", -1), 0);
  EXPECT_FALSE(room.isCurrentRoom());
  EXPECT_FALSE(room.isRoomCompleted());
}

// A flag is compared with 1, not tested for being non-zero: 2 and -1 both read as unset.
TEST_F(RoomFlags, OnlyAStoredOneCountsAsSet) {
  store.SetInt("combat_easy_01", 2);
  store.SetInt("combat_easy_01CurrentRoom", -1);
  EXPECT_FALSE(room.isRoomCompleted());
  EXPECT_FALSE(room.isCurrentRoom());
}

// Without an id the setters write nothing, so rooms lacking one cannot come to share a key.
TEST_F(RoomFlags, ARoomWithoutAnIdKeepsNoFlags) {
  RoomData nameless;
  nameless.SetRoomCompleted(true);
  nameless.SetCurrentRoom(true);
  EXPECT_TRUE(store.Values().empty());
  EXPECT_FALSE(nameless.isRoomCompleted());
  EXPECT_FALSE(nameless.isCurrentRoom());
}

TEST_F(RoomFlags, ThePositionIsNotSaved) {
  room.SetRoomPosition({3.0f, 0.0f, 150.0f});
  EXPECT_EQ(room.GetRoomPosition(), glm::vec3(3.0f, 0.0f, 150.0f));
  EXPECT_TRUE(store.Values().empty());
}

TEST(RoomData, CombatRoomsAreTheFirstThreeTypes) {
  RoomData room;
  for (std::size_t i = 0; i < EnumCount<RoomType>(); ++i) {
    room.roomType = static_cast<RoomType>(i);
    // The rule depends on the order of the enumerators: indices 0, 1 and 2 are combat, so a type
    // inserted among them would shift the result.
    EXPECT_EQ(room.IsCombatRoom(), i < 3) << EnumName(room.roomType);
  }
  EXPECT_FLOAT_EQ(room.repairAmount, 50.0f);
  EXPECT_FLOAT_EQ(room.armorAmount, 0.0f);
  EXPECT_EQ(room.perkChoiceCount, 3);
}

TEST(EnemySpawn, EliteFlagSetsTheRank) {
  for (EnemyType from : {EnemyType::Normal, EnemyType::Special, EnemyType::Elite, EnemyType::Boss}) {
    SCOPED_TRACE(EnumName(from));
    EnemySpawn spawn;
    spawn.enemyType = from;
    EXPECT_EQ(spawn.isElite(), from == EnemyType::Elite);
    // Clearing does not restore or keep a rank: a Boss or Special also becomes Normal.
    spawn.setIsElite(false);
    EXPECT_EQ(spawn.enemyType, EnemyType::Normal);
    spawn.setIsElite(true);
    EXPECT_EQ(spawn.enemyType, EnemyType::Elite);
  }
}

TEST(WaveData, ExtrasAreSingleEntriesOfTheirRankVariantAndColour) {
  WaveData wave;
  EXPECT_FLOAT_EQ(wave.timeBetweenWaves, 5.0f);
  wave.eliteEnemyType = EnemyVariant::Zombie_Brute;
  wave.eliteEnemyColor = EnemyColorType::Gold;
  wave.bossEnemyType = EnemyVariant::Boss;
  wave.bossEnemyColor = EnemyColorType::Melvo_Blue;
  const EnemySpawn elite = wave.EliteSpawn();
  EXPECT_EQ(elite.enemyType, EnemyType::Elite);
  EXPECT_EQ(elite.enemyVariant, EnemyVariant::Zombie_Brute);
  EXPECT_EQ(elite.enemyColorType, EnemyColorType::Gold);
  EXPECT_EQ(elite.count, 1);
  const EnemySpawn boss = wave.BossSpawn();
  EXPECT_EQ(boss.enemyType, EnemyType::Boss);
  EXPECT_EQ(boss.enemyVariant, EnemyVariant::Boss);
  EXPECT_EQ(boss.enemyColorType, EnemyColorType::Melvo_Blue);
  EXPECT_FLOAT_EQ(boss.spawnDelay, 1.0f);

  EnemySpawn a, b;
  a.count = 4;
  b.count = 6;
  wave.enemies = {a, b};
  wave.hasEliteEnemy = wave.hasBossEnemy = true;
  // Only the listed entries add up, 4 + 6 = 10, although both extra flags are on.
  EXPECT_EQ(wave.TotalCount(), 10);  // the extras are not counted
}

TEST(RoomDefinition, NamesAndIconsComeFromTheFirstIdentityOfTheType) {
  RoomDefinition definition;
  definition.RoomIdentities = {{RoomType::Repair, "Repair", "icon_repair"},
                               {RoomType::Combat, "Fight", "icon_fight"},
                               {RoomType::Combat, "Second", "icon_second"}};
  // The lookup returns a pointer that is null when the type has no identity, so it is checked
  // before being dereferenced.
  ASSERT_NE(definition.GetRoomName(RoomType::Combat), nullptr);
  EXPECT_EQ(*definition.GetRoomName(RoomType::Combat), "Fight");
  EXPECT_EQ(*definition.GetRoomIcon(RoomType::Combat), "icon_fight");
  EXPECT_EQ(*definition.GetRoomIcon(RoomType::Repair), "icon_repair");
  EXPECT_EQ(definition.GetRoomName(RoomType::Lucky), nullptr);
  EXPECT_EQ(definition.GetRoomIcon(RoomType::Lucky), nullptr);
}
