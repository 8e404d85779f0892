/*
 * Drives a locomotive's health through damage, healing, stat changes, regeneration and
 * destruction, and checks both the numbers and what is shown of them. The train tests build a
 * World from Options, call the train directly and read its public fields, its recorded texts, the
 * static events or the bars and light. Run moves the clock on where tweens, ticks or delays need
 * time. A last test loads the settings from faulty JSON and checks which problems are reported and
 * which defaults remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentDiagnostics.h"
#include "engine/content/Field.h"
#include "engine/tween/TweenSystem.h"
#include "game/camera/VisualsEffectsManager.h"
#include "game/progression/eStat.h"
#include "game/train/TrainSceneSettings.h"
#include "tests/game/train/TrainHealthTestWorld.h"

using trainhealth::Options;
using trainhealth::World;

namespace {

// Keeps the order of showing, so a hit's shield and health numbers can be compared as one list.
std::vector<std::string> Texts(const World& w) {
  std::vector<std::string> out;
  for (const auto& t : w.train->texts) out.push_back(t.text);
  return out;
}

}  // namespace

// A half goes to the even neighbour: 100.5 gives 100, 101.5 gives 102 and 10.5 gives 10. hasShield
// follows the value before rounding, so 0.4 counts as having a shield although its maximum becomes
// 0.
TEST(TrainStates, StatsComeFromTheSheetRoundedHalvesToEven) {
  struct Case {
    float health, shield;
    float maxHealth, maxShield;
    bool hasShield;
  };
  for (const Case c : {Case{100.5f, 0.0f, 100.0f, 0.0f, false}, Case{101.5f, 10.5f, 102.0f, 10.0f, true},
                       Case{250.0f, 0.4f, 250.0f, 0.0f, true}}) {
    World w(Options{.health = c.health, .shield = c.shield});
    EXPECT_EQ(w.train->maxHealth, c.maxHealth) << c.health;
    EXPECT_EQ(w.train->currentHealth, c.maxHealth);
    EXPECT_EQ(w.train->maxShield, c.maxShield) << c.shield;
    EXPECT_EQ(w.train->hasShield, c.hasShield) << c.shield;
  }
}

TEST(TrainStates, AStatChangeReloadsAndRefillsOnlyThatStat) {
  World w(Options{.health = 100.0f, .shield = 20.0f, .healthRegeneration = 3.0f});
  EXPECT_EQ(w.train->healHealthAmountHealZone, 3.0f);
  w.train->TakeDamage(50.0f);  // 20 to the shield, 30 to the health
  ASSERT_EQ(w.train->currentHealth, 70.0f);
  // Index 0 is the health entry. The train takes the new value on the trigger that follows and is
  // refilled completely, going from 70 to 150 instead of gaining only the extra 50.
  w.sheet.properties[0].property.initialValue = 150.0f;
  game::TrainStates::TriggerStatChange(game::eStat::Health);
  EXPECT_EQ(w.train->maxHealth, 150.0f);
  EXPECT_EQ(w.train->currentHealth, 150.0f);
  EXPECT_EQ(w.train->currentShield, 0.0f);  // untouched
  game::TrainStates::TriggerStatChange(game::eStat::Speed);  // not a train stat
  // The shield's sheet value has not changed, so this reload only refills it from 0 to 20.
  game::TrainStates::TriggerStatChange(game::eStat::Shield);
  EXPECT_EQ(w.train->currentShield, 20.0f);
}

TEST(TrainStates, TheShieldTakesTheHitFirstAndPassesTheRestOn) {
  World w(Options{.health = 100.0f, .shield = 10.0f});
  std::vector<float> changes;
  engine::Subscription sub = game::TrainStates::OnHealthChanged.Subscribe([&](float c, float) { changes.push_back(c); });
  w.train->TakeDamage(30.0f);
  EXPECT_EQ(w.train->currentShield, 0.0f);
  EXPECT_EQ(w.train->currentHealth, 80.0f);
  // The shield's text shows the whole hit, the health's text only what the shield could not hold:
  // 30 - 10 = 20.
  EXPECT_EQ(Texts(w), (std::vector<std::string>{"- 30", "- 20"}));
  EXPECT_EQ(changes, (std::vector<float>{80.0f}));
  // The shield stays available (only empty), so the next hit goes to the health.
  EXPECT_TRUE(w.train->hasShield);
  w.train->TakeDamage(5.0f);
  EXPECT_EQ(w.train->currentHealth, 75.0f);
  // A hit the shield can hold leaves the health alone.
  World shielded(Options{.health = 100.0f, .shield = 10.0f});
  shielded.train->TakeDamage(10.0f);
  EXPECT_EQ(shielded.train->currentShield, 0.0f);
  EXPECT_EQ(shielded.train->currentHealth, 100.0f);
}

TEST(TrainStates, DamageTextsShowAsManyDecimalsAsTheHitNeeds) {
  World w;
  for (float damage : {12.0f, 0.5f, 0.05f}) w.train->TakeDamage(damage);
  // The hits need none, one and two decimals. Healing texts differ: they have two decimals even
  // for whole amounts.
  EXPECT_EQ(Texts(w), (std::vector<std::string>{"- 12", "- 0.5", "- 0.05"}));
  for (const auto& t : w.train->texts) {
    EXPECT_EQ(t.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(t.scale, 1.0f);
  }
}

TEST(TrainStates, HitsThatAreNotTakenChangeNothingAtAll) {
  World w(Options{.health = 100.0f, .presentation = true, .regeneration = true});
  w.train->TakeDamage(10.0f);
  const float lastHit = w.train->lastDamageTime;
  // Moves the clock on, so that a refused hit which stamped lastDamageTime would show. One second
  // is also too short for regeneration to start and change the health.
  w.Run(1.0);
  w.train->ActivatePassiveMode();
  EXPECT_FALSE(w.train->canTakeDamage());
  for (float damage : {25.0f, 0.0f, -5.0f}) w.train->TakeDamage(damage);
  w.train->ActivateActiveMode();
  // Zero and negative hits are refused in active mode too, where the train can otherwise be
  // damaged.
  w.train->TakeDamage(0.0f);
  w.train->TakeDamage(-1.0f);
  EXPECT_EQ(w.train->currentHealth, 90.0f);
  EXPECT_EQ(w.train->texts.size(), 1u);
  EXPECT_EQ(w.train->lastDamageTime, lastHit);  // regeneration's quiet time runs on
}

// The two limits differ at exactly 1: the punch includes it, the sparks do not.
TEST(TrainStates, OnlyHitsOfOneOrMorePunchTheBarAndOnlyHeavierOnesSpark) {
  struct Case {
    float damage;
    bool punched;
    bool sparks;
  };
  for (const Case c : {Case{0.5f, false, false}, Case{1.0f, true, false}, Case{1.5f, true, true}}) {
    World w(Options{.health = 100.0f, .presentation = true});
    w.train->TakeDamage(c.damage);
    // Checked before any time passes, while a tween started by the hit must still be running.
    EXPECT_EQ(engine::TweenSystem::For(w.scene).IsTweening(w.healthBar->transform()), c.punched) << c.damage;
    EXPECT_EQ(w.train->damageEffect->IsPlaying(), c.sparks) << c.damage;
    w.Run(0.5);
    // A punch has to leave the bar at its own size, or repeated hits would deform it.
    EXPECT_EQ(w.healthBar->transform().LocalScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(w.healthBar->Value(), 100.0f - c.damage);
  }
}

TEST(TrainStates, TheHealthBarFlashesRedThenShowsHowBadlyTheTrainIsHurt) {
  World w(Options{.health = 100.0f, .presentation = true});
  w.train->TakeDamage(40.0f);
  EXPECT_EQ(w.healthFill->Color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(w.healthBar->Value(), 100.0f);  // the bar follows once the punch is over
  w.Run(0.3);
  EXPECT_EQ(w.healthBar->Value(), 60.0f);
  EXPECT_EQ(w.healthLabel->GetText(), "60/100");
  // 60 of 100 lies between the critical ratio of 0.3 and the damaged ratio of 0.7, hence the
  // damaged colour.
  EXPECT_EQ(w.healthFill->Color(), w.train->damagedColor);
}

TEST(TrainStates, ShieldHitsFlashTheShieldBarAndPlayTheVignette) {
  World w(Options{.health = 100.0f, .shield = 50.0f, .presentation = true});
  auto* effects = game::VisualsEffectsManager::Instance();
  w.train->TakeDamage(0.5f);  // too small to punch: the flash still fades back
  EXPECT_EQ(w.shieldFill->Color(), glm::vec4(1, 0, 0, 1));
  EXPECT_FALSE(w.train->damageEffect->IsPlaying());
  w.Run(0.3);
  EXPECT_EQ(w.shieldFill->Color(), w.train->ShieldBarColor);
  w.train->TakeDamage(5.0f);
  EXPECT_TRUE(w.train->shieldEffect->IsPlaying());
  EXPECT_TRUE(w.train->damageEffect->IsPlaying());
  // Both hits count, including the one that was too small to punch the bar.
  EXPECT_EQ(effects->damageVignetteCount, 2);
  EXPECT_EQ(effects->lastDamageVignette.damage, 5.0f);
  EXPECT_FLOAT_EQ(effects->lastDamageVignette.maxOpacity, 0.34f);
  // The shield bar already shows 50 - 0.5 - 5 = 44.5 without another frame, whereas the health bar
  // waits for its punch to end.
  EXPECT_EQ(w.shieldBar->Value(), 44.5f);
  w.Run(0.3);
  EXPECT_EQ(w.shieldFill->Color(), w.train->ShieldBarColor);
}

// Both limits are inclusive: 30 of 100 is already critical and 70 is still damaged, so 31 and 71
// are tested as the first whole values beyond them.
TEST(TrainStates, TheBodyAndTheWarningLightShowTheDamage) {
  struct Case {
    float health;
    bool lightOn;
    bool pulsing;
    glm::vec4 lightColor;
    glm::vec4 glow;
  };
  const glm::vec4 red{1, 0, 0, 1};
  const glm::vec4 yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  for (const Case c : {Case{30, true, true, red, red * 2.0f}, Case{31, true, false, yellow, yellow * 1.5f},
                       Case{70, true, false, yellow, yellow * 1.5f}, Case{71, false, false, yellow, {0, 1, 0, 1}}}) {
    World w(Options{.health = 100.0f, .presentation = true});
    w.train->TakeDamage(100.0f - c.health);
    EXPECT_EQ(w.light->enabled(), c.lightOn) << c.health;
    EXPECT_EQ(w.train->IsWarningLightPulsing(), c.pulsing) << c.health;
    // The colour is compared only while the light is on, so the yellow given for 71 has no effect.
    if (c.lightOn) {
      EXPECT_EQ(w.light->color, c.lightColor) << c.health;
    }
    // A pulsing light has no fixed intensity to compare.
    if (c.lightOn && !c.pulsing) {
      EXPECT_EQ(w.light->intensity, 1.0f) << c.health;
    }
    EXPECT_EQ(w.body.GetColor("_EmissionColor"), c.glow) << c.health;
  }
}

TEST(TrainStates, TheWarningLightPulsesWhileCriticalAndSettlesWhenRepaired) {
  World w(Options{.health = 100.0f, .presentation = true});
  w.train->TakeDamage(75.0f);
  float low = 10.0f, high = 0.0f;
  // One second of frames is sampled to see both ends of the pulse. low and high start outside the
  // expected range, so they must be replaced by real readings.
  for (int i = 0; i < 60; ++i) {
    w.scene.Step();
    low = std::min(low, w.light->intensity);
    high = std::max(high, w.light->intensity);
  }
  EXPECT_NEAR(low, 0.5f, 0.1f);
  EXPECT_NEAR(high, 2.0f, 0.1f);
  // 25 + 40 = 65 is no longer critical but not above 70 either, so the light settles at a steady 1
  // in the damaged colour instead of going out.
  w.train->Heal(40.0f);
  EXPECT_FALSE(w.train->IsWarningLightPulsing());
  EXPECT_EQ(w.light->intensity, 1.0f);
  EXPECT_EQ(w.light->color, w.train->damagedColor);
}

TEST(TrainStates, HealingShowsTheRequestedAmountAndNeverOverfills) {
  World w(Options{.health = 100.0f, .presentation = true});
  std::vector<float> changes;
  engine::Subscription sub = game::TrainStates::OnHealthChanged.Subscribe([&](float c, float) { changes.push_back(c); });
  w.train->Heal(10.0f);  // already full: nothing
  EXPECT_TRUE(w.train->texts.empty());
  w.train->TakeDamage(20.0f);
  // Only 20 are missing, so the health stops at 100 while the text still announces the 50 that
  // were requested.
  w.train->Heal(50.0f);
  EXPECT_EQ(w.train->currentHealth, 100.0f);
  ASSERT_EQ(w.train->texts.size(), 2u);
  EXPECT_EQ(w.train->texts[1].text, "+ 50.00");
  EXPECT_EQ(w.train->texts[1].color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(w.train->texts[1].scale, 0.5f);
  // The first heal, at full health, raised no event; the hit and the second heal raised one each.
  EXPECT_EQ(changes, (std::vector<float>{80.0f, 100.0f}));
  EXPECT_EQ(w.healEffects, 1);
  w.train->Heal(0.0f);
  w.train->Heal(-3.0f);
  EXPECT_EQ(w.train->texts.size(), 2u);
}

TEST(TrainStates, TheShieldHealsInYellowWithoutAHealthEvent) {
  World w(Options{.health = 100.0f, .shield = 40.0f, .presentation = true});
  int changes = 0;
  engine::Subscription sub = game::TrainStates::OnHealthChanged.Subscribe([&](float, float) { ++changes; });
  w.train->TakeDamage(30.0f);
  w.train->HealShield(12.5f);
  // The hit leaves 10 of 40. Healing is not rounded, so 12.5 more gives 22.5.
  EXPECT_EQ(w.train->currentShield, 22.5f);
  EXPECT_EQ(w.train->texts.back().text, "+ 12.50");
  EXPECT_EQ(w.train->texts.back().color, glm::vec4(1.0f, 0.92156863f, 0.015686275f, 1.0f));
  // The shield held the whole hit, so neither the hit nor the healing touched the health.
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(w.healEffects, 1);
}

TEST(TrainStates, RestoringToMaximumFillsBothAndShowsWhatWasMissing) {
  World w(Options{.health = 100.0f, .shield = 20.0f, .presentation = true});
  w.train->TakeDamage(45.0f);  // shield 0, health 75
  w.train->texts.clear();
  w.train->RestoreHealthShieldToMax();
  EXPECT_EQ(w.train->currentHealth, 100.0f);
  EXPECT_EQ(w.train->currentShield, 20.0f);
  std::vector<std::string> shown;
  for (const auto& t : w.train->texts) shown.push_back(t.text);
  // Unlike Heal, this shows the amounts that were really missing, the health's before the
  // shield's.
  EXPECT_EQ(shown, (std::vector<std::string>{"+ 25.00", "+ 20.00"}));
  EXPECT_FALSE(w.light->enabled());
  w.train->RestoreHealthShieldToMax();  // nothing missing: only the effect
  EXPECT_EQ(w.train->texts.size(), 2u);
  // One effect for each call, not for each stat, and also for the call that had nothing to fill.
  EXPECT_EQ(w.healEffects, 2);
}

TEST(TrainStates, RegenerationWaitsForAQuietSpellAndStopsAtTheNextHit) {
  World w(Options{.health = 100.0f, .shield = 30.0f, .regeneration = true});
  w.train->TakeDamage(60.0f);  // shield 0, health 70
  // The checks fall at 2.9 s and 3.1 s, on either side of the 3 s wait, so neither depends on the
  // exact frame of a tick.
  w.Run(2.9);
  EXPECT_EQ(w.train->currentShield, 0.0f);
  w.Run(0.2);  // 3 s: the shield starts, 8 at once
  EXPECT_EQ(w.train->currentShield, 8.0f);
  EXPECT_EQ(w.train->currentHealth, 70.0f);
  w.Run(1.0);  // 4 s: the health starts, 5 at once; the shield has had its second tick
  EXPECT_EQ(w.train->currentHealth, 75.0f);
  EXPECT_EQ(w.train->currentShield, 16.0f);
  // The shield alone takes this hit, 16 - 1 = 15, yet the regeneration of both stops and has to
  // wait again.
  w.train->TakeDamage(1.0f);
  EXPECT_FALSE(w.train->IsRegeneratingHealth());
  EXPECT_FALSE(w.train->IsRegeneratingShield());
  // Still short of the shield's 3 s wait, so it must not have gained anything.
  w.Run(2.5);
  EXPECT_EQ(w.train->currentShield, 15.0f);
  // Time enough for both to fill: the health needs five ticks of 5, the shield two of 8, and the
  // last one is cut off at the maximum, since 15 + 16 would be 31.
  w.Run(30.0);
  EXPECT_EQ(w.train->currentHealth, 100.0f);
  EXPECT_EQ(w.train->currentShield, 30.0f);
  EXPECT_FALSE(w.train->IsRegeneratingHealth());
  EXPECT_FALSE(w.train->IsRegeneratingShield());
}

TEST(TrainStates, WithoutTheSwitchNothingEverRegenerates) {
  World w(Options{.health = 100.0f, .shield = 30.0f, .regeneration = false});
  w.train->TakeDamage(60.0f);
  // Far beyond the waits of 3 s and 4 s after which regeneration would have begun.
  w.Run(20.0);
  EXPECT_EQ(w.train->currentHealth, 70.0f);
  EXPECT_EQ(w.train->currentShield, 0.0f);
}

// With a duration of 3 and an interval of 1 the ticks fall at 0, 1 and 2 s, so the end brings no
// fourth. A duration shorter than the interval still gives one tick, and so does an interval of 0,
// while a duration of 0 gives none.
TEST(TrainStates, DamageOverTimeTicksAtOnceThenEveryIntervalAndRestarts) {
  struct Case {
    float duration, interval;
    float expectedHealth;
  };
  for (const Case c : {Case{3, 1, 70}, Case{0.5f, 1, 90}, Case{3, 0, 90}, Case{0, 1, 100}}) {
    World w(Options{.health = 100.0f});
    w.train->ApplyPassiveDamage(c.duration, c.interval, 10.0f);
    w.Run(10.0);
    EXPECT_EQ(w.train->currentHealth, c.expectedHealth) << c.duration << " / " << c.interval;
  }
  World w(Options{.health = 100.0f});
  w.train->ApplyPassiveDamage(3, 1, 10.0f);
  w.Run(1.5);  // two ticks
  w.train->ApplyPassiveDamage(1, 1, 1.0f);  // replaces the first
  w.Run(10.0);
  // Two ticks of 10 and one of 1 leave 100 - 21 = 79. Had the first effect run on, its third tick
  // would have left 69.
  EXPECT_EQ(w.train->currentHealth, 79.0f);
}

TEST(TrainStates, DestructionHappensOnceAndTakesTheCharacterWithIt) {
  World w(Options{.health = 50.0f, .presentation = true, .character = true, .regeneration = true});
  int trainDeaths = 0, characterDeaths = 0;
  engine::Subscription a = game::TrainStates::OnTrainDeath.Subscribe([&] { ++trainDeaths; });
  engine::Subscription b = game::PlayerStates::OnPlayerDeath.Subscribe([&] { ++characterDeaths; });
  w.train->TakeDamage(80.0f);
  EXPECT_TRUE(w.train->isDead);
  EXPECT_EQ(w.train->currentHealth, 0.0f);
  EXPECT_TRUE(w.character->isDead);
  // A destroyed train ignores both calls: no second death event and no further text.
  w.train->Die();
  w.train->TakeDamage(10.0f);
  EXPECT_EQ(trainDeaths, 1);
  EXPECT_EQ(characterDeaths, 1);
  EXPECT_EQ(w.train->texts.size(), 1u);
  // Five blasts 0.3 s apart, each the death effect or the critical-hit effect.
  const int criticalFromTheHit = w.criticalEffects;
  w.Run(1.25);
  // Either effect can stand for a blast, so the two counters are added and the critical effects
  // that the hit had already caused are taken off. The fifth blast comes 1.2 s after the first,
  // just inside the 1.25 s.
  EXPECT_EQ(w.deathEffects + w.criticalEffects - criticalFromTheHit, 5);
  // Nothing brings a destroyed train back.
  w.Run(10.0);
  // Regeneration is switched on here and 10 s exceeds its waits, so only the destruction keeps the
  // health at 0.
  EXPECT_EQ(w.train->currentHealth, 0.0f);
  EXPECT_FALSE(w.train->IsRegeneratingHealth());
}

TEST(TrainStates, ACriticalHitLeavesSmokeWhenTheEffectIsSet) {
  World w(Options{.health = 100.0f, .presentation = true});
  // Half health is above the critical limit of 30 of 100, so this hit leaves no effect.
  w.train->TakeDamage(50.0f);
  EXPECT_EQ(w.criticalEffects, 0);
  w.train->TakeDamage(25.0f);  // 25 of 100
  EXPECT_EQ(w.criticalEffects, 1);
}

TEST(TrainStatesSettings, ContentProblemsAreReportedWhereTheyAre) {
  engine::content::ContentDiagnostics diagnostics;
  // The faults are a negative rate, a critical ratio above the damaged one, an elasticity out of
  // range, a misspelt key, ranges with the larger number first, text in place of a number, an
  // unknown effect and a count of 0.
  const auto doc = engine::content::ContentDocument::Parse(R"({
    "healthRegenerationRate": -1,
    "criticalRatio": 0.8, "damagedRatio": 0.5,
    "barPunchElasticity": 3,
    "regenerationIntervall": 1,
    "deathExplosionScale": [3, 1],
    "criticalHitShake": {"duration": "long"},
    "effects": {"deathFX": {"name": "Boom", "count": 0, "size": [2, 1]}, "sparkles": {}}
  })", "content/train_scene.json", diagnostics);
  game::TrainStatesSettings settings;
  settings.Load(doc.Root());
  std::vector<std::string> issues;
  for (const auto& i : diagnostics.Issues()) issues.push_back(i.path);
  // The order is part of the check. The unknown top-level key comes first although it stands
  // further down in the JSON, so changing the order in which Load reports problems breaks this
  // comparison.
  EXPECT_EQ(issues, (std::vector<std::string>{"regenerationIntervall", "healthRegenerationRate", "criticalRatio",
                                              "barPunchElasticity", "criticalHitShake.duration", "deathExplosionScale",
                                              "effects.sparkles", "effects.deathFX.count", "effects.deathFX.size"}))
      << diagnostics.Report();
  // Bad values leave the tuned defaults.
  EXPECT_EQ(settings.healthRegenerationRate, 5.0f);
  // The two ratios are judged as a pair: the problem is reported at criticalRatio, but both return
  // to their defaults.
  EXPECT_EQ(settings.criticalRatio, 0.3f);
  EXPECT_EQ(settings.damagedRatio, 0.7f);
  EXPECT_EQ(settings.deathExplosionScale, glm::vec2(1.5f, 2.5f));
  // Faulty fields do not discard the whole effect: it keeps its name, and the bad count falls back
  // to 20.
  ASSERT_TRUE(settings.deathFX.has_value());
  EXPECT_EQ(settings.deathFX->count, 20);
  EXPECT_EQ(settings.DeathTemplate().name, "Boom");
}
