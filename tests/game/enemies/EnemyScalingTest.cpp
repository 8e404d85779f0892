/*
 * Checks the numbers that EnemyScaling puts into an enemy's values. An Apply call takes the
 * enemy's own starting values, a catalogue entry, and a rank, variant and difficulty, and returns
 * a new EnemyValues, which the tests compare with figures worked out by hand. Some tests start
 * from default values; those that ask what is kept pass an `own` record with different numbers, so
 * that a copied value can be told from a kept one. The last two tests reach the same factors
 * through the catalogue and through JSON.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/core/ObjectTemplate.h"
#include "game/enemies/EnemiesData.h"
#include "game/enemies/EnemyScaling.h"

using namespace game;

namespace {

// Fixes the two catalogue numbers that the rank factors act on: speed 4 and damage 10. An expected
// damage of 18 therefore reads as a factor of 1.8, and a speed of 4.8 as 1.2. The other properties
// stay at their defaults until a test sets them.
EnemyProperties Entry(EnemyBehavior behaviour) {
  EnemyProperties p;
  p.behavior = behaviour;
  p.moveSpeed = 4.0f;
  p.attackDamage = 10.0f;
  return p;
}

}  // namespace

// Final health = template health × rank × variant × difficulty; damage = catalogue damage × rank.
TEST(EnemyScaling, HealthAndDamageAtTheEndsOfEachTable) {
  struct Row {
    EnemyType type;
    EnemyVariant variant;
    eDifficulty difficulty;
    float health, damage;
  };
  // The default template health is 100, as the Normal, Zombie_Basic, Easy row shows. Zombie_Runner
  // halves it to 50, and a Normal brute on Extreme gets 100 × 8 = 800. Damage ignores variant and
  // difficulty: it is 10 in the Normal rows, 13 for Special, 18 for Elite and 20 for Boss.
  const Row rows[] = {
      {EnemyType::Elite, EnemyVariant::Zombie_Thrower, eDifficulty::Hard, 1250.0f, 18.0f},
      {EnemyType::Normal, EnemyVariant::Zombie_Basic, eDifficulty::Easy, 100.0f, 10.0f},
      {EnemyType::Normal, EnemyVariant::Zombie_Runner, eDifficulty::Easy, 50.0f, 10.0f},
      {EnemyType::Special, EnemyVariant::Zombie_Melee, eDifficulty::Medium, 225.0f, 13.0f},
      {EnemyType::Boss, EnemyVariant::Boss, eDifficulty::Impossible, 10000.0f, 20.0f},
      {EnemyType::Boss, EnemyVariant::Zombie_Acid, eDifficulty::VeryHard, 10000.0f, 20.0f},
      {EnemyType::Normal, EnemyVariant::Zombie_Brute, eDifficulty::Extreme, 800.0f, 10.0f},
      // Numbers outside an enumeration scale nothing.
      {EnemyType::Normal, EnemyVariant::Zombie_Basic, static_cast<eDifficulty>(6), 100.0f, 10.0f},
      {EnemyType::Normal, EnemyVariant::Zombie_Basic, static_cast<eDifficulty>(-1), 100.0f, 10.0f},
      {static_cast<EnemyType>(4), EnemyVariant::Zombie_Runner, eDifficulty::Easy, 50.0f, 10.0f},
      {EnemyType::Normal, static_cast<EnemyVariant>(12), eDifficulty::Medium, 150.0f, 10.0f},
  };
  const EnemyScaling scaling;
  for (const Row& r : rows) {
    // The two assertions are shared by the whole table, so the trace is what tells which row
    // failed.
    SCOPED_TRACE(EnumName(r.type) + " " + EnumName(r.variant) + " " + EnumName(r.difficulty));
    // The empty braces make a default EnemyValues, the source of the 100. The behaviour stays
    // Melee even for the Boss variant, because only rank, variant and difficulty are varied here.
    const EnemyValues v = scaling.Apply({}, Entry(EnemyBehavior::Melee), r.type, r.variant, r.difficulty);
    EXPECT_FLOAT_EQ(v.maxHealth, r.health);
    EXPECT_FLOAT_EQ(v.properties.attackDamage, r.damage);
  }
}

TEST(EnemyScaling, TemplateHealthIsTheStartingPoint) {
  EnemyValues own;
  // Differs from the default 100, so the result shows which health was scaled: 60 × 2.5 × 2 × 1.5
  // = 450, where the default would give 750.
  own.maxHealth = 60.0f;
  const EnemyValues v = EnemyScaling().Apply(own, Entry(EnemyBehavior::Melee), EnemyType::Elite,
                                             EnemyVariant::Zombie_Leaper, eDifficulty::Medium);
  EXPECT_FLOAT_EQ(v.maxHealth, 60.0f * 2.5f * 2.0f * 1.5f);
}

TEST(EnemyScaling, SpeedAndSizeByRank) {
  const EnemyScaling scaling;
  struct Row {
    EnemyType type;
    float speed, model;
  };
  // Only Elite is faster: 4 × 1.2 = 4.8. Size follows a factor of its own: a boss is the largest
  // at 3.75 and still moves at the normal 4.
  for (const Row& r : {Row{EnemyType::Normal, 4.0f, 1.0f}, Row{EnemyType::Special, 4.0f, 1.0f},
                       Row{EnemyType::Elite, 4.8f, 1.5f}, Row{EnemyType::Boss, 4.0f, 3.75f}}) {
    SCOPED_TRACE(EnumName(r.type));
    const EnemyValues v =
        scaling.Apply({}, Entry(EnemyBehavior::Melee), r.type, EnemyVariant::Zombie_Melee, eDifficulty::Easy);
    EXPECT_FLOAT_EQ(v.properties.moveSpeed, r.speed);
    EXPECT_FLOAT_EQ(v.modelScale, r.model);
  }
}

TEST(EnemyScaling, BossSummonerKeepsTwoMoreMinionsAndSummonsSooner) {
  EnemyProperties summoner = Entry(EnemyBehavior::Summoner);
  // Boss rank turns 3 summons into 3 + 2 = 5 and a cooldown of 8 into 8 × 0.7 = 5.6. The Elite run
  // uses the same entry and must return both numbers unscaled.
  summoner.maxSummonCount = 3;
  summoner.summonCooldown = 8.0f;
  const EnemyScaling scaling;
  const EnemyValues boss =
      scaling.Apply({}, summoner, EnemyType::Boss, EnemyVariant::Zombie_Summoner, eDifficulty::Easy);
  EXPECT_EQ(boss.properties.maxSummonCount, 5);
  EXPECT_FLOAT_EQ(boss.properties.summonCooldown, 5.6f);
  const EnemyValues elite =
      scaling.Apply({}, summoner, EnemyType::Elite, EnemyVariant::Zombie_Summoner, eDifficulty::Easy);
  EXPECT_EQ(elite.properties.maxSummonCount, 3);
  EXPECT_FLOAT_EQ(elite.properties.summonCooldown, 8.0f);

  // A boss of another behaviour keeps its own summon values.
  EnemyValues own;
  // A bonus applied by rank alone, without looking at the behaviour, would bring this back as 3.
  own.properties.maxSummonCount = 1;
  const EnemyValues melee =
      scaling.Apply(own, Entry(EnemyBehavior::Melee), EnemyType::Boss, EnemyVariant::Boss, eDifficulty::Easy);
  EXPECT_EQ(melee.properties.maxSummonCount, 1);
}

TEST(EnemyScaling, BossShooterFiresFasterAndHomesLongerOnlyWhenHoming) {
  EnemyProperties shooter = Entry(EnemyBehavior::Shooting);
  shooter.projectileSpeed = 18.0f;
  shooter.projectileHomingDuration = 2.0f;
  shooter.projectileHomingSpeed = 7.0f;
  EnemyValues own;
  // The enemy's own homing values, 4 and 20, differ from the entry's 2 and 7, so each result shows
  // which record it came from.
  own.properties.projectileHomingDuration = 4.0f;
  own.properties.projectileHomingSpeed = 20.0f;
  const EnemyScaling scaling;

  const EnemyValues plain =
      scaling.Apply(own, shooter, EnemyType::Boss, EnemyVariant::Zombie_Shooter, eDifficulty::Easy);
  // 18 × 1.5 = 27. This bonus depends on Boss rank together with the Shooting behaviour, and does
  // not wait for homing to be on.
  EXPECT_FLOAT_EQ(plain.properties.projectileSpeed, 27.0f);
  EXPECT_FALSE(plain.properties.projectileHoming);
  EXPECT_FLOAT_EQ(plain.properties.projectileHomingDuration, 4.0f);  // not homing: the enemy's own, unscaled
  EXPECT_FLOAT_EQ(plain.properties.projectileHomingSpeed, 20.0f);

  shooter.projectileHoming = true;
  const EnemyValues homing =
      scaling.Apply(own, shooter, EnemyType::Boss, EnemyVariant::Zombie_Shooter, eDifficulty::Easy);
  EXPECT_TRUE(homing.properties.projectileHoming);
  // With homing on, the entry's duration is copied and then scaled, 2 × 1.5 = 3. The homing speed
  // is copied as it is, with no boss factor.
  EXPECT_FLOAT_EQ(homing.properties.projectileHomingDuration, 3.0f);
  EXPECT_FLOAT_EQ(homing.properties.projectileHomingSpeed, 7.0f);

  // Another rank or behaviour leaves the projectile speed as copied.
  EXPECT_FLOAT_EQ(scaling.Apply(own, shooter, EnemyType::Elite, EnemyVariant::Zombie_Shooter, eDifficulty::Easy)
                      .properties.projectileSpeed,
                  18.0f);
  // A spitter copies the projectile speed too, but the boss factor belongs to the Shooting
  // behaviour, so 14 stays 14 and does not become 21.
  EnemyProperties acid = Entry(EnemyBehavior::AcidSpitter);
  acid.projectileSpeed = 14.0f;
  EXPECT_FLOAT_EQ(scaling.Apply(own, acid, EnemyType::Boss, EnemyVariant::Zombie_Acid, eDifficulty::Easy)
                      .properties.projectileSpeed,
                  14.0f);
}

// Each behaviour copies only its own values; the enemy keeps the rest.
TEST(EnemyScaling, BehaviourValuesAreCopiedOnlyForTheirBehaviour) {
  // The builders are empty because no object is ever created from them; only the addresses of the
  // templates are compared. The properties hold plain pointers, so both templates must outlive the
  // values that refer to them.
  const engine::ObjectTemplate bullet{"Bullet", [](engine::GameObject&) {}};
  const engine::ObjectTemplate pool{"Pool", [](engine::GameObject&) {}};
  EnemyValues own;
  own.properties.projectileSpeed = 20.0f;
  own.properties.projectileSpawnPoint = "OwnMuzzle";
  own.properties.armorMultiplier = 2.0f;
  own.properties.acidDuration = 5.0f;

  // One entry carries values for several behaviours at once, each different from its counterpart
  // in `own`. Changing nothing but entry.behavior then shows which of them get through.
  EnemyProperties entry = Entry(EnemyBehavior::Melee);
  entry.projectileSpeed = 9.0f;
  entry.projectileTemplate = &bullet;
  entry.armorMultiplier = 4.0f;
  entry.acidDuration = 1.0f;
  entry.acidPoolTemplate = &pool;
  entry.projectileSpawnPoint = "Mouth";
  const EnemyScaling scaling;

  const EnemyValues melee = scaling.Apply(own, entry, EnemyType::Normal, EnemyVariant::Zombie_Melee, eDifficulty::Easy);
  EXPECT_FLOAT_EQ(melee.properties.projectileSpeed, 20.0f);
  // `own` names no projectile template, so the kept value is null; the address of `bullet` would
  // appear here if a melee enemy copied it.
  EXPECT_EQ(melee.properties.projectileTemplate, nullptr);
  EXPECT_EQ(melee.properties.projectileSpawnPoint, "OwnMuzzle");
  EXPECT_FLOAT_EQ(melee.properties.armorMultiplier, 2.0f);

  entry.behavior = EnemyBehavior::Brute;
  EXPECT_FLOAT_EQ(scaling.Apply(own, entry, EnemyType::Normal, EnemyVariant::Zombie_Brute, eDifficulty::Easy)
                      .properties.armorMultiplier,
                  4.0f);

  entry.behavior = EnemyBehavior::AcidSpitter;
  const EnemyValues acid = scaling.Apply(own, entry, EnemyType::Normal, EnemyVariant::Zombie_Acid, eDifficulty::Easy);
  EXPECT_FLOAT_EQ(acid.properties.projectileSpeed, 9.0f);
  EXPECT_EQ(acid.properties.projectileTemplate, &bullet);
  EXPECT_EQ(acid.properties.acidPoolTemplate, &pool);
  EXPECT_FLOAT_EQ(acid.properties.acidDuration, 1.0f);
  EXPECT_EQ(acid.properties.projectileSpawnPoint, "Mouth");

  // Without a spawn point of its own the record leaves the enemy's.
  entry.projectileSpawnPoint.clear();
  EXPECT_EQ(scaling.Apply(own, entry, EnemyType::Normal, EnemyVariant::Zombie_Acid, eDifficulty::Easy)
                .properties.projectileSpawnPoint,
            "OwnMuzzle");
}

// The scream waits summonCooldown and calls summonedEnemyTemplate; a boss fights with the
// values of the style it takes.
TEST(EnemyScaling, ScreamersAndBossesTakeTheValuesTheirAttacksUse) {
  const engine::ObjectTemplate minion{"Minion", [](engine::GameObject&) {}};
  const engine::ObjectTemplate bullet{"Bullet", [](engine::GameObject&) {}};
  EnemyProperties entry = Entry(EnemyBehavior::Screamer);
  entry.summonCooldown = 12.0f;
  entry.summonedEnemyTemplate = &minion;
  // A count that the screamer must not pick up: its result stays at the default 3. The boss
  // further down uses the same entry and does take the 9.
  entry.maxSummonCount = 9;
  entry.projectileTemplate = &bullet;
  const EnemyScaling scaling;
  const EnemyValues screamer =
      scaling.Apply({}, entry, EnemyType::Elite, EnemyVariant::Zombie_Screamer, eDifficulty::Easy);
  EXPECT_FLOAT_EQ(screamer.properties.summonCooldown, 12.0f);
  EXPECT_EQ(screamer.properties.summonedEnemyTemplate, &minion);
  EXPECT_EQ(screamer.properties.maxSummonCount, 3);
  EXPECT_EQ(screamer.properties.projectileTemplate, nullptr);

  entry.behavior = EnemyBehavior::Boss;
  entry.projectileSpawnPoint = "Muzzle";
  const EnemyValues boss = scaling.Apply({}, entry, EnemyType::Boss, EnemyVariant::Boss, eDifficulty::Easy);
  EXPECT_EQ(boss.properties.projectileTemplate, &bullet);
  EXPECT_EQ(boss.properties.projectileSpawnPoint, "Muzzle");
  EXPECT_EQ(boss.properties.summonedEnemyTemplate, &minion);
  // 9 and not 11: the two extra summons go by the Summoner behaviour, and this entry's behaviour
  // is Boss, whatever its rank.
  EXPECT_EQ(boss.properties.maxSummonCount, 9);
}

TEST(EnemyScaling, CatalogueBuildsTheValuesOfItsEntry) {
  EnemiesData data;
  EnemyData entry;
  // The name is the spelling of the variant's enumerator, which ties the entry to the variant
  // asked for below. The expected 1250 equals the first row of the table test, so this route must
  // agree with a direct Apply.
  entry.name = "Zombie_Thrower";
  entry.enemyProperties = Entry(EnemyBehavior::ThrowingProjectile);
  data.Enemies.push_back(entry);
  const auto v = data.BuildEnemyValues({}, EnemyType::Elite, EnemyVariant::Zombie_Thrower, eDifficulty::Hard);
  // Stops the test when there is no value, since the lines after it dereference the optional.
  ASSERT_TRUE(v.has_value());
  EXPECT_FLOAT_EQ(v->maxHealth, 1250.0f);
  EXPECT_EQ(v->properties.behavior, EnemyBehavior::ThrowingProjectile);
}

TEST(EnemyScaling, ContentRetunesTheFactors) {
  engine::content::ContentDiagnostics diagnostics;
  // Loading lays these few keys over the built-in factors. Elite health goes from 2.5 to 3 and its
  // extra summons from 0 to 1, while Elite damage and the Extreme factor have no key here and must
  // keep 1.8 and 8.
  const auto doc = engine::content::ContentDocument::Parse(
      R"({"byType": {"Elite": {"health": 3, "summonerExtraSummons": 1}},
          "variantHealth": {"Zombie_Runner": 0.75},
          "difficultyHealth": {"Impossible": 12}})",
      "content/enemies.json", diagnostics);
  EnemyScaling scaling;
  scaling.Load(doc.Root());
  // Load reports through the document into the diagnostics given to Parse, so they are read only
  // after both have run.
  EXPECT_TRUE(diagnostics.Ok()) << diagnostics.Report();
  EXPECT_FLOAT_EQ(scaling.ForType(EnemyType::Elite).health, 3.0f);
  EXPECT_FLOAT_EQ(scaling.ForType(EnemyType::Elite).damage, 1.8f);  // left as it was
  EXPECT_EQ(scaling.ForType(EnemyType::Elite).summonerExtraSummons, 1);
  EXPECT_FLOAT_EQ(scaling.VariantHealth(EnemyVariant::Zombie_Runner), 0.75f);
  EXPECT_FLOAT_EQ(scaling.DifficultyHealth(eDifficulty::Impossible), 12.0f);
  EXPECT_FLOAT_EQ(scaling.DifficultyHealth(eDifficulty::Extreme), 8.0f);
}
