#pragma once

#include <cstdint>
#include <filesystem>

#include "game/scene/GameApp.h"

namespace engine {
class Scene;
}

namespace bench {

// The whole game as the headless runner plays it (shipped content, the autopilot pressing the
// screens' buttons), with saved values in a fresh folder of its own that goes with it.
class GameSession {
 public:
  explicit GameSession(game::LevelFlow flow = game::LevelFlow::Track, std::uint64_t seed = 1);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  bool Ok() const { return ok_; }
  game::GameApp& app() { return app_; }
  engine::Scene& scene() { return app_.scene(); }
  void Step() { app_.Step(); }
  // Steps until the game scene is built; false when it never is.
  bool ReachGameScene(int maxSteps = 600);
  // Steps until the autopilot has started the level; false when it never does.
  bool StartPlaying(int maxSteps = 3000);

 private:
  std::filesystem::path dataDir_;
  game::GameApp app_;
  bool ok_ = false;
};

}  // namespace bench
