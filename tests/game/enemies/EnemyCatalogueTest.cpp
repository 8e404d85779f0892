/*
 * Checks the lookups of the enemy catalogue, its stored kill counters and the rules that sort
 * behaviours into classes. The fixture fills a catalogue by hand, and each test asks it by variant
 * and colour or changes counters and then reads the key-value store directly. Key names are
 * spelled out in the tests, so a changed key format shows up as a failure here, as it would for
 * saved counts. The behaviour rules need no catalogue and are compared with a table.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ObjectTemplate.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/enemies/EnemiesData.h"

using namespace game;

namespace {

EnemyDefinition Colour(EnemyColorType type, std::string texture, std::string sprite) {
  EnemyDefinition d;
  d.ColorType = type;
  d.texture = std::move(texture);
  d.enemySprite = std::move(sprite);
  return d;
}

// A catalogue of two entries: a basic zombie in Type2 and Gold, a brute in Type1 only, and an
// entry whose name matches no variant.
class EnemyCatalogue : public ::testing::Test {
 protected:
  engine::MemoryKeyValueStore store;
  // The catalogue is never handed the store, yet its kill counts arrive there, so this scope must
  // exist before a test counts a kill. It is declared after the store it refers to and is
  // therefore destroyed before it.
  engine::ScopedPrefs prefs{store};
  // The basic entry keeps only the address of this template. Declared before the catalogue, it
  // outlives the pointer stored there.
  engine::ObjectTemplate basicModel{"Zombie_Basic_Model", [](engine::GameObject&) {}};
  EnemiesData data;

  void SetUp() override {
    // The stray entry comes first on purpose: a lookup that ignored case would return index 0
    // instead of 1.
    EnemyData stray;
    stray.name = "Zombie_basic";  // not a variant's name (case differs)
    stray.localisationKey = "stray";
    stray.enemyDefinition = {Colour(EnemyColorType::Type1, "stray_tex", "stray_spr")};

    EnemyData basic;
    basic.name = "Zombie_Basic";
    basic.modelTemplate = &basicModel;
    basic.localisationKey = "enemy_basic";
    basic.BaseTexture = "basic_base";
    basic.enemyProperties.behavior = EnemyBehavior::Melee;
    // The order matters here. Type2 comes first and is what a missing colour falls back to, and
    // the two Gold definitions show which of a pair wins.
    basic.enemyDefinition = {Colour(EnemyColorType::Type2, "basic_t2", "basic_s2"),
                             Colour(EnemyColorType::Gold, "basic_gold", "basic_sgold"),
                             Colour(EnemyColorType::Gold, "second_gold", "second_sgold")};

    EnemyData brute;
    brute.name = "Zombie_Brute";
    brute.enemyDefinition = {Colour(EnemyColorType::Type1, "", "brute_s1")};

    // The tests rely on these positions: 0 is the stray, 1 the basic zombie, 2 the brute.
    data.Enemies = {stray, basic, brute};
    EnemyTypeProperties gold;
    gold.enemyColorType = EnemyColorType::Gold;
    gold.hasTrail = true;
    data.EnemyTypePropertiesDefinition = {gold};
  }
};

}  // namespace

TEST_F(EnemyCatalogue, FindsEntriesOnlyByTheVariantsExactName) {
  EXPECT_EQ(data.GetResourceIndexFromType(EnemyVariant::Zombie_Basic), 1);
  EXPECT_EQ(data.GetModelTemplate(EnemyVariant::Zombie_Basic), &basicModel);
  EXPECT_EQ(data.GetLocalisationKey(EnemyVariant::Zombie_Basic), "enemy_basic");
  EXPECT_EQ(data.GetEnemyDefaultTexture(EnemyVariant::Zombie_Basic), "basic_base");
  ASSERT_NE(data.GetEnemyProperties(EnemyVariant::Zombie_Basic), nullptr);
  EXPECT_EQ(data.GetEnemyProperties(EnemyVariant::Zombie_Basic)->behavior, EnemyBehavior::Melee);

  // Nothing is found for a variant without an entry, nor for a number outside the enumeration;
  // the misnamed entry is never found at all.
  for (auto variant : {EnemyVariant::Zombie_Runner, static_cast<EnemyVariant>(12), static_cast<EnemyVariant>(-1)}) {
    // There are twelve variants, numbered from 0, so 12 is the first number past the end and -1
    // lies just before the start. Zombie_Runner is a proper variant that merely has no entry; the
    // three must be answered alike.
    EXPECT_EQ(data.GetResourceIndexFromType(variant), -1);
    EXPECT_EQ(data.GetModelTemplate(variant), nullptr);
    EXPECT_EQ(data.GetEnemyProperties(variant), nullptr);
    EXPECT_EQ(data.GetEnemyAnimations(variant), nullptr);
    EXPECT_EQ(data.GetEnemyDefaultTexture(variant), "");
    EXPECT_EQ(data.GetLocalisationKey(variant), "");
    EXPECT_EQ(data.GetEnemyDefinition(variant, EnemyColorType::Type1), nullptr);
    // An unknown variant gives an empty optional, not values built from defaults, so a caller has
    // to test the result.
    EXPECT_FALSE(data.BuildEnemyValues({}, EnemyType::Normal, variant, eDifficulty::Easy).has_value());
  }
}

TEST_F(EnemyCatalogue, AMissingColourFallsBackOnlyForTheDefinition) {
  const EnemyDefinition* gold = data.GetEnemyDefinition(EnemyVariant::Zombie_Basic, EnemyColorType::Gold);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->texture, "basic_gold");  // the first of the two Gold definitions
  EXPECT_EQ(data.GetEnemyTexture(EnemyVariant::Zombie_Basic, EnemyColorType::Gold), "basic_gold");
  EXPECT_EQ(data.GetEnemySprite(EnemyVariant::Zombie_Basic, EnemyColorType::Gold), "basic_sgold");

  // No entry defines Diamond. The definition lookup then hands out the first one listed, Type2,
  // while the texture and sprite lookups below do not borrow from it; otherwise they would return
  // "basic_t2" and "basic_s2".
  const EnemyDefinition* diamond = data.GetEnemyDefinition(EnemyVariant::Zombie_Basic, EnemyColorType::Diamond);
  ASSERT_NE(diamond, nullptr);
  EXPECT_EQ(diamond->ColorType, EnemyColorType::Type2);
  EXPECT_EQ(data.GetEnemyTexture(EnemyVariant::Zombie_Basic, EnemyColorType::Diamond), "");
  EXPECT_EQ(data.GetEnemySprite(EnemyVariant::Zombie_Basic, EnemyColorType::Diamond), "");

  // With the list empty there is no first definition to fall back to, so the result is null.
  // Clearing also destroys the definitions that the two pointers above refer to, so they must not
  // be read after this.
  data.Enemies[1].enemyDefinition.clear();
  EXPECT_EQ(data.GetEnemyDefinition(EnemyVariant::Zombie_Basic, EnemyColorType::Gold), nullptr);
}

TEST_F(EnemyCatalogue, ColourTypePropertiesByColour) {
  ASSERT_NE(data.GetColorTypeProperties(EnemyColorType::Gold), nullptr);
  EXPECT_TRUE(data.GetColorTypeProperties(EnemyColorType::Gold)->hasTrail);
  // Unlike the definition lookup, this one has no fallback: Gold is the only colour listed, and
  // Diamond gives null.
  EXPECT_EQ(data.GetColorTypeProperties(EnemyColorType::Diamond), nullptr);
}

TEST_F(EnemyCatalogue, EachKillCountsForTheVariantAndItsColour) {
  // Saves are counted relative to this point, so the test does not depend on what setting up the
  // fixture may have saved.
  const int saves = store.SaveCount();
  // One call raises two counters, one for the variant and one for the variant with its colour.
  data.IncrementKillsByType(EnemyVariant::Zombie_Basic, EnemyColorType::Gold);
  data.IncrementKillsByType(EnemyVariant::Zombie_Basic, EnemyColorType::Gold);
  EXPECT_EQ(store.GetInt("ColorKills_Zombie_Basic_Gold"), 2);
  EXPECT_EQ(store.GetInt("Kills_Zombie_Basic"), 2);
  EXPECT_GE(store.SaveCount(), saves + 2);  // every kill reaches storage

  // The catalogue has no Boss entry, yet the kill is counted: the key is made from the names of
  // variant and colour, not from an entry.
  data.IncrementKillsByType(EnemyVariant::Boss, EnemyColorType::Melvo_Blue);
  EXPECT_EQ(store.GetInt("ColorKills_Boss_Melvo_Blue"), 1);
  // Without a colour only the variant's counter moves, even though the brute has a single colour
  // that could have been assumed.
  data.IncrementKills(EnemyVariant::Zombie_Brute);
  EXPECT_EQ(store.GetInt("Kills_Zombie_Brute"), 1);
  EXPECT_FALSE(store.HasKey("ColorKills_Zombie_Brute_Type1"));

  EXPECT_EQ(data.GetTotalKillsByEnemy(EnemyVariant::Zombie_Basic), 2);
  EXPECT_EQ(data.GetTotalKillsByEnemyByType(EnemyVariant::Zombie_Basic, EnemyColorType::Gold), 2);
  EXPECT_EQ(data.GetTotalKillsByEnemyByType(EnemyVariant::Zombie_Basic, EnemyColorType::Type2), 0);
  // The total adds the variant counters alone: 2 basic, 1 boss and 1 brute make 4. Adding the 3
  // kills held by colour as well would count kills twice and give 7.
  EXPECT_EQ(data.GetTotalKillsAllTypes(), 4);
  EXPECT_EQ(data.TotalKillsAllTypes(), 4);
  // The map has a key for each of the twelve variants, including those at zero, which is why at()
  // below does not throw for Zombie_Runner.
  EXPECT_EQ(data.EnemyKills().size(), 12u);
  EXPECT_EQ(data.EnemyKills().at(EnemyVariant::Zombie_Basic), 2);
  EXPECT_EQ(data.EnemyKills().at(EnemyVariant::Zombie_Runner), 0);
}

TEST_F(EnemyCatalogue, KillsOfNumbersOutsideTheEnumerationsWriteNothing) {
  const auto saved = store.Values();
  data.IncrementKillsByType(static_cast<EnemyVariant>(12), EnemyColorType::Gold);
  // The variant is valid here and only the colour is not. Even so the variant's own counter must
  // stay as it was, so a bad colour rejects the whole kill rather than half of it.
  data.IncrementKillsByType(EnemyVariant::Zombie_Basic, static_cast<EnemyColorType>(10));
  data.IncrementKills(static_cast<EnemyVariant>(-1));
  EXPECT_EQ(store.Values(), saved);
  EXPECT_EQ(data.GetTotalKillsByEnemy(static_cast<EnemyVariant>(12)), 0);
}

TEST_F(EnemyCatalogue, KillsByColourAreLabelledPerEntryColour) {
  store.SetInt("ColorKills_Zombie_Basic_Gold", 3);
  store.SetInt("ColorKills_Zombie_Brute_Type1", 5);
  const auto byType = data.EnemyKillsByType();
  // The lines follow the catalogue's order and then each entry's colours. The second Gold
  // definition adds no second line, and the misnamed entry is left out.
  const std::vector<std::pair<std::string, int>> expected{
      {"Zombie_Basic (Type2)", 0}, {"Zombie_Basic (Gold)", 3}, {"Zombie_Brute (Type1)", 5}};
  EXPECT_EQ(byType, expected);
}

TEST_F(EnemyCatalogue, ResetDeletesEveryKillKeyAndNothingElse) {
  store.SetInt("Kills_Zombie_Basic", 4);
  store.SetInt("Kills_Boss", 1);
  store.SetInt("ColorKills_Zombie_Basic_Gold", 2);
  store.SetInt("ColorKills_Zombie_Runner_Diamond", 7);  // a colour no entry defines
  store.SetInt("CurrentGameLevel", 3);
  const int saves = store.SaveCount();
  data.ResetAllKills();
  // Only the game level is left. The Zombie_Runner key shows that the reset cannot go by the
  // entries' colours, since that variant has no entry.
  EXPECT_EQ(store.Values().size(), 1u);
  EXPECT_EQ(store.GetInt("CurrentGameLevel"), 3);
  // All deletions share one save instead of causing one each.
  EXPECT_EQ(store.SaveCount(), saves + 1);

  store.SetInt("Kills_Zombie_Basic", 4);
  data.ResetAllKillsWithConfirmation();
  // The variant with confirmation deletes nothing by the time it returns, so the count of 4 is
  // still there.
  EXPECT_EQ(store.GetInt("Kills_Zombie_Basic"), 4);
}

TEST(EnemyBehaviour, Classes) {
  struct Row {
    EnemyBehavior behaviour;
    bool combat, distant, explosive, detectable;
  };
  // The classes overlap without following from one another: Exploding is explosive but not
  // distant, and Screamer is a combat behaviour but not detectable.
  const Row rows[] = {
      {EnemyBehavior::Normal, false, false, false, false},
      {EnemyBehavior::Running, true, false, false, true},
      {EnemyBehavior::Melee, true, false, false, true},
      {EnemyBehavior::Shooting, true, true, false, true},
      {EnemyBehavior::ThrowingProjectile, true, true, true, true},
      {EnemyBehavior::Exploding, true, false, true, false},
      {EnemyBehavior::Summoner, false, false, false, false},
      {EnemyBehavior::Leaper, true, false, false, true},
      {EnemyBehavior::Screamer, true, false, false, false},
      {EnemyBehavior::Brute, true, false, false, false},
      {EnemyBehavior::AcidSpitter, true, true, false, true},
      {EnemyBehavior::Boss, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(EnumName(r.behaviour));
    EXPECT_EQ(IsCombatBehavior(r.behaviour), r.combat);
    EXPECT_EQ(IsDistantCombatBehavior(r.behaviour), r.distant);
    EXPECT_EQ(HasExplosiveObject(r.behaviour), r.explosive);
    EXPECT_EQ(IsDetectableBehavior(r.behaviour), r.detectable);
    // Homing is tied to Shooting alone. ThrowingProjectile and AcidSpitter also fight from a
    // distance but give false even when the flag is true.
    EXPECT_EQ(CanShowHoming(r.behaviour, true), r.behaviour == EnemyBehavior::Shooting);
  }
  EXPECT_FALSE(CanShowHoming(EnemyBehavior::Shooting, false));
  // The class covers Elite and Boss. The rank that is itself called Special does not belong to it.
  EXPECT_TRUE(IsSpecialEnemy(EnemyType::Elite));
  EXPECT_TRUE(IsSpecialEnemy(EnemyType::Boss));
  EXPECT_FALSE(IsSpecialEnemy(EnemyType::Special));
  EXPECT_FALSE(IsSpecialEnemy(EnemyType::Normal));
}
