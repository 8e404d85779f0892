/*
 * Tests the player's health and shield in a scene with the managers they talk to: hits, healing,
 * death, revival, damage over time and the healing after a wave. A test writes its stats to the
 * assets, calls Spawn, which steps the scene once to load them, and then acts on the health
 * component. Results are read from its fields, the bars, the floating texts, the damage vignette
 * and the counts of raised events. Delays are tested by running the scene for a time just short of
 * the limit and then just past it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/FloatingText.h"
#include "game/camera/VisualsEffectsManager.h"
#include "game/core/GameManager.h"
#include "game/perks/PerkManager.h"
#include "game/rooms/EnemySpawner.h"
#include "game/rooms/WaveData.h"
#include "game/ui/HudBase.h"
#include "game/ui/HudManager.h"
#include "tests/game/player/PlayerTestWorld.h"

using game::PerkType;
using game::PlayerPropertyType;
using game::PlayerStates;

namespace {

// The templates are members because Spawn gives the player their addresses, which have to stay
// valid while a test runs. The event handlers capture this and count into the fixture, so a test
// can tell one death from two.
class Health : public playertest::PlayerWorld {
 protected:
  // The label has to be linked by hand here, since Texts reads each floating text through _text.
  engine::ObjectTemplate floatingText{"FloatingText", [](engine::GameObject& root) {
                                        auto& label = root.AddComponent<engine::Text>();
                                        root.AddComponent<game::FloatingText>()._text = &label;
                                      }};
  engine::ObjectTemplate reviveFx{"ReviveFX", [](engine::GameObject& root) { root.SetName("ReviveFX"); }};
  game::HudManager* hud = nullptr;
  game::HudBase* shieldPanel = nullptr;
  game::VisualsEffectsManager* vfx = nullptr;
  int deaths = 0, revives = 0, failures = 0;
  engine::Subscription deathSub, reviveSub, failSub;

  void SetUp() override {
    AddGround();
    // The game manager resets the run data when it wakes: before any perk count is written.
    scene.CreateObject("GameManager").AddComponent<game::GameManager>();
    scene.CreateObject("PerkManager").AddComponent<game::PerkManager>();
    hud = &scene.CreateObject("HudManager").AddComponent<game::HudManager>();
    shieldPanel = &scene.CreateObject("PlayerShieldPanel").AddComponent<game::HudBase>();
    // The panel is registered under the shield's HUD id, so showing or hiding that HUD changes the
    // alpha that ShieldPanelShown reads.
    shieldPanel->m_Hud = game::eHud::PlayerShield;
    hud->m_Screens.emplace_back(shieldPanel);
    vfx = &scene.CreateObject("VisualsEffectsManager").AddComponent<game::VisualsEffectsManager>();
    deathSub = PlayerStates::OnPlayerDeath.Subscribe([this] { ++deaths; });
    reviveSub = PlayerStates::OnPlayerRevive.Subscribe([this] { ++revives; });
    failSub = game::GameManager::OnLevelFailed.Subscribe([this] { ++failures; });
  }

  // Stats meant for the start have to be in the assets before this call. A later change needs
  // TriggerStatChange, as in AStatChangeReloadsAndRefillsThatStat.
  void Spawn() {
    SpawnPlayer();
    health->FloatingText = &floatingText;
    health->ReviveFX = &reviveFx;
    scene.Step();  // loads the stats
  }

  // Lists the texts still in the scene, in the order the scene finds them; tests rely on that
  // being the order in which they appeared.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const game::FloatingText* t : scene.FindObjectsOfType<game::FloatingText>())
      out.push_back(t->_text->GetText());
    return out;
  }

  // Any alpha above 0 counts as shown, so a panel halfway through a fade does too.
  bool ShieldPanelShown() { return shieldPanel->GetCanvasGroup().Alpha() > 0.0f; }

  // The colour sits on the Image of the slider's fill object, not on the slider itself.
  glm::vec4 FillColor(engine::Slider* bar) const {
    return bar->FillRect()->gameObject().GetComponent<engine::Image>()->Color();
  }
};

TEST_F(Health, StatsLoadFromTheSheetAndTheCurrentWeapon) {
  assets.SetPlayer(PlayerPropertyType::PlayerHealth, 120.5f);  // halves go to the even neighbour
  assets.SetPlayer(PlayerPropertyType::PlayerShield, 10.4f);
  assets.SetPlayer(PlayerPropertyType::PlayerSpeed, 6.5f);
  assets.SetPlayer(PlayerPropertyType::PlayerHealthRegeneration, 4.0f);
  // A negative regeneration is read as 0, so the heal zone cannot drain the shield.
  assets.SetPlayer(PlayerPropertyType::PlayerShieldRegeneration, -1.0f);
  playertest::Assets::SetWeapon(assets.gun, game::WeaponPropertyType::Range, 12.0f);
  Spawn();

  EXPECT_FLOAT_EQ(health->maxHealth, 120.0f);
  EXPECT_FLOAT_EQ(health->currentHealth, 120.0f);
  EXPECT_TRUE(health->hasShield);
  EXPECT_FLOAT_EQ(health->maxShield, 10.0f);
  EXPECT_FLOAT_EQ(controller->maxMoveSpeed, 6.5f);
  EXPECT_FLOAT_EQ(controller->currentSpeed, 6.5f);
  EXPECT_FLOAT_EQ(health->healHealthAmountHealZone, 4.0f);
  EXPECT_FLOAT_EQ(health->healShieldAmountHealZone, 0.0f);
  EXPECT_FLOAT_EQ(health->currentAttackRadius, 12.0f);
  EXPECT_FLOAT_EQ(weapons->attackRadius, 12.0f);
  EXPECT_FLOAT_EQ(weapons->enemyDetectionRadius, 12.0f);
  // The ring is sized by its diameter: a range of 12 gives 24 by 24.
  const engine::RectTransform* ring = health->circleRadius->gameObject().GetComponent<engine::RectTransform>();
  EXPECT_EQ(ring->SizeDelta(), glm::vec2(24.0f, 24.0f));

  EXPECT_EQ(health->currentHealthText->GetText(), "120/120");
  EXPECT_EQ(health->currentShieldText->GetText(), "10/10");
  EXPECT_FLOAT_EQ(health->healthSlider->Value(), 120.0f);
  EXPECT_TRUE(ShieldPanelShown());
  EXPECT_EQ(FillColor(health->healthSlider.Get()), health->HealthBarColor);
}

TEST_F(Health, AStatChangeReloadsAndRefillsThatStat) {
  Spawn();
  health->TakeDamage(30.0f);
  EXPECT_FLOAT_EQ(health->currentHealth, 70.0f);
  assets.SetPlayer(PlayerPropertyType::PlayerHealth, 150.0f);
  // The reload refills the stat rather than adding the gain or keeping the share: 70 of 100
  // becomes 150 of 150, not 120 or 105.
  PlayerStates::TriggerStatChange(game::eStat::Health);
  EXPECT_FLOAT_EQ(health->maxHealth, 150.0f);
  EXPECT_FLOAT_EQ(health->currentHealth, 150.0f);
  EXPECT_EQ(health->currentHealthText->GetText(), "150/150");

  // Stats this class does not own leave it alone.
  health->TakeDamage(10.0f);
  PlayerStates::TriggerStatChange(game::eStat::Damage);
  EXPECT_FLOAT_EQ(health->currentHealth, 140.0f);
}

TEST_F(Health, AHitBeyondTheShieldSpillsIntoHealthAndUsesTheArmorUp) {
  // The shield is the armor perk's: each one taken adds 10.
  for (auto& p : assets.playerData.properties) {
    // Set before Spawn, so that the perk applied afterwards has a value to add; the player starts
    // without a shield.
    if (p.type == PlayerPropertyType::PlayerShield) p.property.valueAdditioner = 10.0f;
  }
  Spawn();
  game::PerkManager::Instance()->ApplyPerk(PerkType::PlayerArmor);
  ASSERT_FLOAT_EQ(health->currentShield, 10.0f);

  // The shield takes 10 of the 25 and the other 15 go to health, from 100 to 85. The texts show
  // the whole hit first and then the part that reached health.
  health->TakeDamage(25.0f);
  EXPECT_FLOAT_EQ(health->currentShield, 0.0f);
  EXPECT_FLOAT_EQ(health->currentHealth, 85.0f);
  EXPECT_FALSE(health->hasShield);
  // The perk granted these points, so breaking the shield uses it up.
  EXPECT_EQ(assets.perks.GetCurrentUsage(PerkType::PlayerArmor), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"- 25", "- 15"}));
  EXPECT_FALSE(ShieldPanelShown());
  EXPECT_EQ(vfx->damageVignetteCount, 2);  // the health part (red), then the shield part
  EXPECT_EQ(vfx->lastDamageVignette.color, health->shieldVignetteColor);
  EXPECT_FLOAT_EQ(vfx->lastDamageVignette.maxOpacity, 0.34f);

  // With the shield gone, hits go to health and flash red.
  health->TakeDamage(5.0f);
  EXPECT_FLOAT_EQ(health->currentHealth, 80.0f);
  EXPECT_EQ(vfx->lastDamageVignette.color, glm::vec4(1, 0, 0, 1));
}

TEST_F(Health, AShieldHitWithinTheShieldSparesHealth) {
  assets.SetPlayer(PlayerPropertyType::PlayerShield, 10.0f);
  Spawn();
  // The hit fits in the shield, 10 to 6, so nothing spills over and the shield stays active.
  health->TakeDamage(4.0f);
  EXPECT_FLOAT_EQ(health->currentShield, 6.0f);
  EXPECT_FLOAT_EQ(health->currentHealth, 100.0f);
  EXPECT_TRUE(health->hasShield);
  EXPECT_EQ(health->currentShieldText->GetText(), "6/10");
  EXPECT_EQ(FillColor(health->shieldSlider.Get()), glm::vec4(1, 0, 0, 1));
  scene.RunFor(0.3);  // the punch is over: the bar is its own colour again
  EXPECT_EQ(FillColor(health->shieldSlider.Get()), health->ShieldBarColor);
}

TEST_F(Health, NothingLandsWhilePassiveDeadOrForNothing) {
  Spawn();
  health->ActivatePassiveMode();
  EXPECT_FALSE(health->canTakeDamage());
  health->TakeDamage(50.0f);
  // Back to active before the next two calls, or passive mode would hide whether 0 and -5 are
  // refused for themselves.
  health->ActivateActiveMode();
  health->TakeDamage(0.0f);
  health->TakeDamage(-5.0f);
  EXPECT_FLOAT_EQ(health->currentHealth, 100.0f);
  // Refused hits leave no trace on the screen either: no text and no vignette.
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(vfx->damageVignetteCount, 0);
}

TEST_F(Health, TextsShowWholeTenthsOrHundredths) {
  Spawn();
  // Hits show only the decimals they need, up to two, while heals are written with two fixed
  // decimals, such as "+ 50.00". The four hits add up to 14.85, so the player lives through them.
  for (float damage : {12.0f, 0.5f, 0.05f, 2.3f}) health->TakeDamage(damage);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"- 12", "- 0.5", "- 0.05", "- 2.3"}));
  // A tiny hit is not punched, but its flash still fades.
  EXPECT_EQ(FillColor(health->healthSlider.Get()), glm::vec4(1, 0, 0, 1));
  scene.RunFor(0.3);
  EXPECT_EQ(FillColor(health->healthSlider.Get()), health->HealthBarColor);
}

TEST_F(Health, DirectLossBypassesShieldAndPassiveModeAndCanKill) {
  assets.SetPlayer(PlayerPropertyType::PlayerShield, 10.0f);
  Spawn();
  health->DecreaseHealthDirect(85.0f);
  EXPECT_FLOAT_EQ(health->currentHealth, 15.0f);
  health->ActivatePassiveMode();
  // 20 from 15 stops at 0 instead of going to -5, and that loss causes the one death although the
  // player is passive.
  health->DecreaseHealthDirect(20.0f);
  EXPECT_FLOAT_EQ(health->currentHealth, 0.0f);
  EXPECT_FLOAT_EQ(health->currentShield, 10.0f);
  EXPECT_TRUE(health->isDead);
  EXPECT_EQ(deaths, 1);
  health->DecreaseHealthDirect(5.0f);  // already at 0
  EXPECT_EQ(deaths, 1);
}

TEST_F(Health, WithoutAReviveTheLevelFailsThreeSecondsAfterDeath) {
  Spawn();
  health->TakeDamage(100.0f);
  EXPECT_TRUE(health->isDead);
  // Dying switches to passive mode, so further hits on the dead player are ignored.
  EXPECT_EQ(health->currentMode, PlayerStates::PlayerMode::Passive);
  EXPECT_FALSE(controller->canMove);
  EXPECT_TRUE(animator->GetBool("isDead"));
  health->Die();  // a second death does nothing
  EXPECT_EQ(deaths, 1);
  // 2.9 and then 3.1 seconds enclose the delay of three, with a margin for the length of a frame.
  scene.RunFor(2.9);
  EXPECT_EQ(failures, 0);
  scene.RunFor(0.2);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(revives, 0);
}

TEST_F(Health, AReviveComesFourSecondsAfterDeathAtHalfHealthAndUsesThePerk) {
  Spawn();
  playertest::Assets::SetPerkUsage(PerkType::Revive, 1);
  // The 50 points beyond the player's health do not matter later: the revive gives half of the
  // maximum, 50 of 100.
  health->TakeDamage(150.0f);
  ASSERT_TRUE(health->isDead);
  scene.RunFor(3.9);
  EXPECT_EQ(revives, 0);
  EXPECT_TRUE(health->isDead);
  scene.RunFor(0.2);
  EXPECT_EQ(revives, 1);
  // By now more than the three seconds to a failed level have passed, so holding the perk replaces
  // the failure and does not just run beside it.
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(health->isDead);
  EXPECT_FLOAT_EQ(health->currentHealth, 50.0f);
  EXPECT_EQ(health->currentMode, PlayerStates::PlayerMode::Active);
  EXPECT_TRUE(controller->canMove);
  EXPECT_FALSE(animator->GetBool("isDead"));
  // The effect is found by name, which the fixture's template gives to its root.
  EXPECT_NE(scene.Find("ReviveFX"), nullptr);
  EXPECT_EQ(assets.perks.GetCurrentUsage(PerkType::Revive), 0);

  // The perk was one second chance: the next death fails the level.
  health->TakeDamage(50.0f);
  scene.RunFor(3.1);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(revives, 1);
}

TEST_F(Health, HealingShowsWhatWasAskedAndStopsAtTheMaximum) {
  assets.SetPlayer(PlayerPropertyType::PlayerShield, 10.0f);
  Spawn();
  health->TakeDamage(30.0f);  // shield 0, health 80
  // Only 20 points fit, from 80 to 100, but the text shows the 50 that were asked for.
  health->Heal(50.0f);
  EXPECT_FLOAT_EQ(health->currentHealth, 100.0f);
  health->Heal(5.0f);  // at the maximum: nothing
  // A shield that a hit has emptied can be healed again, here from 0 to 4.
  health->HealShield(4.0f);
  EXPECT_FLOAT_EQ(health->currentShield, 4.0f);
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 4u);  // two hit texts, then the heals
  EXPECT_EQ(texts[2], "+ 50.00");
  EXPECT_EQ(texts[3], "+ 4.00");

  // The shield takes this hit, 4 to 3, so the restore has 7 points of shield to bring back.
  health->TakeDamage(1.0f);
  health->RestoreHealthShieldToMax();
  EXPECT_FLOAT_EQ(health->currentHealth, 100.0f);
  EXPECT_FLOAT_EQ(health->currentShield, 10.0f);
}

TEST_F(Health, DamageOverTimeTicksUntilItsDurationAndARestartReplacesIt) {
  Spawn();
  // The arguments are the duration, the interval and the damage of a tick. The first tick comes at
  // once, so 1 second at 0.25 gives ticks at 0, 0.25, 0.5 and 0.75, each of 2: 100 goes to 92.
  health->ApplyPassiveDamage(1.0f, 0.25f, 2.0f);
  scene.RunFor(2.0);
  EXPECT_FLOAT_EQ(health->currentHealth, 92.0f);  // 4 ticks

  health->ApplyPassiveDamage(10.0f, 0.5f, 1.0f);
  scene.RunFor(0.2);
  // The long run has ticked once by now, for 1, and the new one ticks once, for 3, which makes 88.
  // Had the old run gone on, it would have kept taking 1 every half second.
  health->ApplyPassiveDamage(0.5f, 0.5f, 3.0f);  // replaces the long one
  scene.RunFor(3.0);
  EXPECT_FLOAT_EQ(health->currentHealth, 92.0f - 1.0f - 3.0f);

  health->ApplyPassiveDamage(5.0f, 0.0f, 2.0f);  // no interval: a single tick
  scene.RunFor(0.5);
  EXPECT_FLOAT_EQ(health->currentHealth, 86.0f);
}

// Adds a health regeneration of 4 to the fixture, written in SetUp so that it is in the assets
// before a test calls Spawn.
class HealingWindow : public Health {
 protected:
  void SetUp() override {
    Health::SetUp();
    assets.SetPlayer(PlayerPropertyType::PlayerHealthRegeneration, 4.0f);
  }
  // Raises the spawner's event directly, so no enemies or real wave are needed to open a window.
  void EndWave() {
    game::WaveData wave;
    game::EnemySpawner::OnWaveEnded.Raise(wave);
  }
};

TEST_F(HealingWindow, TheTalentHealsForFiveSecondsAfterEachWave) {
  Spawn();
  assets.talents.allPerks[1].setUnlocked(true);  // "Healing"
  health->TakeDamage(80.0f);
  scene.RunFor(1.0);
  EXPECT_FLOAT_EQ(health->currentHealth, 20.0f);  // nothing outside a window

  EndWave();
  EXPECT_TRUE(health->canHealHealthOutside);
  // Ten heals of 4 lift health from 20 to about 60, well below the maximum, so the cap cannot hide
  // a heal too many. The tolerance below allows one heal more or less at the window's edges.
  scene.RunFor(5.0);
  EXPECT_FALSE(health->canHealHealthOutside);
  // A heal at once (the timer ran before), then one every half second.
  EXPECT_NEAR(health->currentHealth, 20.0f + 4.0f * 10.0f, 4.0f);
  // Compared exactly after two more seconds: a single further heal would show.
  const float after = health->currentHealth;
  scene.RunFor(2.0);
  EXPECT_FLOAT_EQ(health->currentHealth, after);
}

TEST_F(HealingWindow, TheWindowIsRealTimeAndNeedsTheTalent) {
  Spawn();
  health->TakeDamage(50.0f);
  EndWave();  // talent locked
  EXPECT_FALSE(health->canHealHealthOutside);

  // The talent is looked up when a wave ends, so unlocking it after Spawn counts from the next
  // wave on.
  assets.talents.allPerks[1].setUnlocked(true);
  scene.time().timeScale = 0.5f;
  EndWave();
  // RunFor counts scaled time, so at half speed 2.4 seconds are 4.8 real ones and the next 0.2
  // make 5.2. A window of five scaled seconds would still be open then.
  scene.RunFor(2.4);  // 4.8 s of real time
  EXPECT_TRUE(health->canHealHealthOutside);
  scene.RunFor(0.2);
  EXPECT_FALSE(health->canHealHealthOutside);
}

}  // namespace
