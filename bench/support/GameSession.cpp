/*
 * Runs the whole game in a throwaway folder so that benchmarks can step it. The constructor makes
 * the folder and starts the app there; the destructor shuts the app down before deleting it.
 * Reaching the game scene needs a successful start, and waiting for play first goes through the
 * game scene.
 */
#include "bench/support/GameSession.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/content/ContentDiagnostics.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GameStates.h"

namespace bench {

namespace {
std::filesystem::path MakeDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "railguard-bench-XXXXXX").string();
  // mkdtemp fills in the X's in place. An empty path signals failure and keeps Init from being
  // called.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}
}  // namespace

GameSession::GameSession(game::LevelFlow flow, std::uint64_t seed) : dataDir_(MakeDataDir()) {
  game::GameOptions options;
  options.dataDir = dataDir_;
  options.seed = seed;
  options.flow = flow;
  options.autopilot = true;
  engine::content::ContentDiagnostics diagnostics;
  ok_ = !dataDir_.empty() && app_.Init(options, diagnostics);
  if (!ok_) std::fprintf(stderr, "the game did not start:\n%s", diagnostics.Report().c_str());
}

GameSession::~GameSession() {
  app_.Shutdown();
  std::error_code ignored;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

// After a failed start this returns false without taking a step.
bool GameSession::ReachGameScene(int maxSteps) {
  for (int i = 0; ok_ && i < maxSteps && !app_.InGameScene(); ++i) app_.Step();
  return ok_ && app_.InGameScene();
}

bool GameSession::StartPlaying(int maxSteps) {
  if (!ReachGameScene()) return false;
  for (int i = 0; i < maxSteps; ++i) {
    const game::GameManager* gm = scene().FindObjectOfType<game::GameManager>();
    if (gm && gm->GameState() == game::GameStates::Playing) return true;
    app_.Step();
  }
  return false;
}

}  // namespace bench
