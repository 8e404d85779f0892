#pragma once

// The shipped game booted into its game scene and playing its first level, with saved values of
// its own, for the perk suites: the real catalogue, sheets, traps, train, screens and managers.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/perks/CheckPointScreen.h"
#include "game/perks/PerkManager.h"
#include "game/perks/PerkSelectionScreen.h"
#include "game/perks/PerksData.h"
#include "game/scene/GameApp.h"
#include "game/ui/ScreenManager.h"
#include "tests/game/GameTestSupport.h"

namespace perktest {

struct PerkGame {
  gametest::TempFolder temp;
  game::GameApp app;

  explicit PerkGame(bool play = true, bool autopilot = false, std::uint64_t seed = 1) {
    game::GameOptions options;
    options.dataDir = temp.path();
    options.analyticsInitDelaySteps = 2;
    options.autopilot = autopilot;
    options.seed = seed;
    engine::content::ContentDiagnostics d;
    if (!app.Init(options, d)) ADD_FAILURE() << d.Report();
    for (int i = 0; i < 100 && !app.InGameScene(); ++i) app.Step();
    EXPECT_TRUE(app.InGameScene());
    if (play && Game()) {
      Game()->StartLevel();
      app.Step();
    }
  }

  engine::Scene& scene() { return app.scene(); }
  game::GameManager* Game() { return scene().FindObjectOfType<game::GameManager>(); }
  game::GameStates State() { return Game() ? Game()->GameState() : game::GameStates::Idle; }
  const game::PerksData& Catalogue() { return *game::DataManager::GetPerksData(); }
  game::PerkManager& Perks() { return *scene().FindObjectOfType<game::PerkManager>(true); }
  game::PerkSelectionScreen& Selection() { return *scene().FindObjectOfType<game::PerkSelectionScreen>(true); }
  game::CheckPointScreen& Checkpoint() { return *scene().FindObjectOfType<game::CheckPointScreen>(true); }
  void ShowSelection() {
    scene().FindObjectOfType<game::ScreenManager>()->ShowScreen(game::eScreen::PerkSelectionScreen);
  }

  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) app.Step();
  }
  void StepFor(double seconds) { Step(static_cast<int>(seconds / engine::Time::kStep) + 1); }
  // Steps until `done` holds, at most `seconds` of game time; whether it held.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / engine::Time::kStep); ++i) {
      if (done()) return true;
      app.Step();
    }
    return done();
  }
  // Every perk at its limit, so that nothing can be offered.
  void UseUpEveryPerk() {
    for (const game::PerkData& p : Catalogue().allPerks)
      p.SetUsage(p.usageType == game::PerkUsageType::OneTime ? 1 : p.maxUsageCount);
  }
  // Only these perks can still be taken.
  void OnlyAvailable(const std::vector<game::PerkType>& types) {
    UseUpEveryPerk();
    for (game::PerkType t : types) Catalogue().SetPerkUsage(t, 0);
  }
};

}  // namespace perktest
