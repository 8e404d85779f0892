#pragma once

#include <deque>
#include <string>

union SDL_Event;

namespace game {
class GameApp;
}

namespace frontend {

class Window;

// The developer's window over the game (Dear ImGui): frame and step times, the game state and
// wave, the character's and the train's stats, the spawner's queue and the run's tally; and
// actions: hold the simulation and step it one step at a time, the time scale, coins and
// experience, and the other commands of game::DevCommands, each sent to the game as a command
// so a recorded session repeats it. F1 shows and hides it; while it is shown, the pointer and
// keys it takes do not reach the game.
class DevOverlay {
 public:
  DevOverlay() = default;
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  // False (said once in the log) when ImGui's renderer cannot start; the game runs without it.
  bool Init(Window& window);
  bool Ready() const { return ready_; }

  // Every SDL event, before the game's input sees it. True when the overlay took it (F1, or a
  // click or key while the pointer or focus is on the overlay).
  bool Handle(const SDL_Event& event);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Holding: the front end runs no steps but the ones asked for with StepOnce.
  bool Holding() const { return holding_; }
  // Steps asked for while holding since the last call; resets.
  int TakeSingleSteps();

  // Times of this frame, in milliseconds, for the figures shown.
  void Measure(double frameMs, double stepMs, int steps);
  // Builds and draws the overlay over what is on screen (`pixels`: the drawable's size).
  void Draw(game::GameApp& game, int pixelWidth, int pixelHeight);

 private:
  void DrawGame(game::GameApp& game);
  void DrawActions(game::GameApp& game);

  bool ready_ = false;
  bool visible_ = false;
  bool holding_ = false;
  int singleSteps_ = 0;
  std::deque<double> frameMs_, stepMs_;
  int stepsLastFrame_ = 0;
  float timeScale_ = 1.0f;
  int spawnChoice_ = 0;
  std::string lastCommand_, lastError_;
};

}  // namespace frontend
