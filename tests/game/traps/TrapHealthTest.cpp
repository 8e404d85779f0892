/*
 * Follows one turret's health through hits, breaking, repair and upgrades, together with the bar
 * and the progress image that show it. Breaking also disables and silences the TrapController; the
 * timed reactivation and RepairFully both lift that again. Most tests act on the health and then
 * let scene time pass, so the waits are checked just before and just after they end.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/game/traps/TrapTestWorld.h"

using game::TrapController;
using game::TrapHealth;
using game::TrapType;
using traptest::World;
using traptest::WorldOptions;

namespace {

// One switched-on turret of 100 health.
class TrapHealthTest : public ::testing::Test {
 protected:
  // Options is static because it is called while the members are still being initialised. The
  // manager must have had its first step before it can switch the turret on.
  TrapHealthTest() : w(Options()) {
    w.scene.Step();
    w.manager->ActivateOneTrap(TrapType::Turret);
    trap = w.Traps(TrapType::Turret)[0];
    health = trap->trapHealth.Get();
    w.scene.Step();  // the trap has run once
  }
  static WorldOptions Options() {
    WorldOptions o;
    o.counts = {{TrapType::Turret, 1}};
    return o;
  }
  float Alpha() const { return health->canvasGroup->Alpha(); }
  bool HealthBarShown() const { return health->healthSlider->gameObject().ActiveSelf(); }
  bool ProgressShown() const { return health->reactivationProgressImage->gameObject().ActiveSelf(); }

  World w;
  TrapController* trap = nullptr;
  TrapHealth* health = nullptr;
};

}  // namespace

TEST_F(TrapHealthTest, ABrokenTrapIgnoresHitsForItsReactivationTimeAndComesBackWhole) {
  ASSERT_FLOAT_EQ(health->GetMaxHealth(), 100.0f);
  ASSERT_FLOAT_EQ(health->reactivationTime, 5.0f);
  // Health is not stopped at zero: 100 - 150 leaves -50, and it stays there until the trap comes
  // back.
  health->TakeDamage(150.0f);
  EXPECT_TRUE(health->IsDeactivated());
  EXPECT_FLOAT_EQ(health->GetCurrentHealth(), -50.0f);
  EXPECT_TRUE(trap->isDisabled);
  EXPECT_TRUE(trap->IsSilenced());
  EXPECT_FALSE(HealthBarShown());
  EXPECT_TRUE(ProgressShown());
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);

  // Half of the 5 s have passed, so the image is half full. The ignored hit does not restart the
  // wait either.
  w.scene.RunFor(2.5);
  health->TakeDamage(40.0f);
  EXPECT_FLOAT_EQ(health->GetCurrentHealth(), -50.0f) << "ignored while deactivated";
  EXPECT_NEAR(health->reactivationProgressImage->FillAmount(), 0.5f, 0.02f);
  // The bar's own fade (3 s after the hit) does not hide the way back.
  w.scene.RunFor(2.0);
  EXPECT_TRUE(health->IsDeactivated());
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);

  // 5.1 s after the break, just past the reactivation time. Full health, the bar and the trap's
  // work all return together, but the canvas group is hidden until something shows it again.
  w.scene.RunFor(0.6);
  EXPECT_FALSE(health->IsDeactivated());
  EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 100.0f);
  EXPECT_FLOAT_EQ(health->healthSlider->Value(), 100.0f);
  EXPECT_TRUE(HealthBarShown());
  EXPECT_FALSE(ProgressShown());
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(trap->isDisabled);
  EXPECT_FALSE(trap->IsSilenced());
}

TEST_F(TrapHealthTest, TheBarFadesOutThreeAndAHalfSecondsAfterTheLastHitAndANewHitRestartsTheWait) {
  EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "not shown when the trap first comes on";
  health->TakeDamage(10.0f);
  EXPECT_FLOAT_EQ(health->healthSlider->Value(), 90.0f);
  w.scene.RunFor(2.9);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  w.scene.RunFor(0.35);
  EXPECT_GT(Alpha(), 0.0f);
  EXPECT_LT(Alpha(), 0.6f);
  health->TakeDamage(10.0f);  // during the fade
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  w.scene.RunFor(2.9);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  w.scene.RunFor(0.7);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(health->IsBarHiding());
}

// 100 - 60 + 25 gives 65, and the repair of 100 stops at the maximum. On a broken trap even 500
// points change nothing: it stays at -20 until RepairFully.
TEST_F(TrapHealthTest, RepairsHealUpToTheMaximumButNotABrokenTrapWhichOnlyAFullRepairBringsBack) {
  health->TakeDamage(60.0f);
  health->Repair(25.0f);
  EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 65.0f);
  health->Repair(100.0f);
  EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 100.0f);

  health->TakeDamage(120.0f);
  ASSERT_TRUE(health->IsDeactivated());
  health->Repair(500.0f);
  EXPECT_TRUE(health->IsDeactivated());
  EXPECT_FLOAT_EQ(health->GetCurrentHealth(), -20.0f);
  health->RepairFully();
  EXPECT_FALSE(health->IsDeactivated());
  EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 100.0f);
  EXPECT_FALSE(trap->IsSilenced());
  EXPECT_TRUE(HealthBarShown());
  EXPECT_FALSE(ProgressShown());
  // The cut reactivation does not fire later.
  health->TakeDamage(30.0f);
  // Longer than the 5 s reactivation. A timer left over from the break would have restored the
  // health to 100 by now.
  w.scene.RunFor(6.0);
  EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 70.0f);
}

// The maximum is the template's 100 times 2 to the power of level - 1, so level 3 gives 400, and
// the trap is filled up. It is worked out from the template each time, so going to level 1 gives
// 100 again.
TEST_F(TrapHealthTest, EachLevelDoublesTheTemplateHealthAndTheBarTakesTheHigherLevelColour) {
  health->TakeDamage(30.0f);
  health->UpgradeHealth(3);
  EXPECT_FLOAT_EQ(health->GetMaxHealth(), 400.0f);
  EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 400.0f);
  EXPECT_FLOAT_EQ(health->healthSlider->MaxValue(), 400.0f);
  EXPECT_EQ(health->GetTrapLevel(), 3);
  EXPECT_EQ(health->healthFill->Color(), health->secondLevelColor);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  health->UpgradeHealth(1);
  EXPECT_FLOAT_EQ(health->GetMaxHealth(), 100.0f);
  EXPECT_EQ(health->healthFill->Color(), health->firstLevelColor);
}

// 75 of 100 becomes 150 of 200. With a maximum of 0 the fraction is taken as 0 rather than
// divided, and a later maximum of 50 does not bring the lost health back.
TEST_F(TrapHealthTest, SettingTheMaximumKeepsTheHealthFraction) {
  health->TakeDamage(25.0f);
  health->SetMaxHealth(200.0f);
  EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 150.0f);
  EXPECT_FLOAT_EQ(health->GetHealthPercentage(), 0.75f);
  health->SetMaxHealth(0.0f);
  EXPECT_FLOAT_EQ(health->GetHealthPercentage(), 0.0f);
  health->SetMaxHealth(50.0f);
  EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 0.0f) << "a fraction of a zero maximum is 0";
}

TEST_F(TrapHealthTest, HitsOfNoDamageAreIgnored) {
  health->TakeDamage(0.0f);
  health->TakeDamage(-30.0f);
  // Ordered comparisons with NaN are false, so a test for "zero or less" would let it through and
  // turn the health into NaN.
  health->TakeDamage(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 100.0f);
}

TEST_F(TrapHealthTest, ATrapSwitchedOffWhileBrokenComesBackWorkingWhenSwitchedOnAgain) {
  health->TakeDamage(150.0f);
  w.scene.RunFor(1.0);
  w.manager->DeactivateOneTrap(TrapType::Turret);
  // Twice the reactivation time, spent switched off. No step follows the switch-on, so the
  // recovery has to happen in that call.
  w.scene.RunFor(10.0);
  w.manager->ActivateOneTrap(TrapType::Turret);
  EXPECT_FALSE(health->IsDeactivated());
  EXPECT_FLOAT_EQ(health->GetCurrentHealth(), 100.0f);
  EXPECT_FALSE(trap->isDisabled);
  EXPECT_FALSE(trap->IsSilenced());
  EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "shown again when switched on";
}
