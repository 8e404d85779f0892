#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/scene/ContentPaths.h"
#include "game/scene/GameSceneBuilder.h"

namespace engine {
class InputPlayer;
class InputRecorder;
class InputRecording;
class KeyValueStore;
class Scene;
}  // namespace engine

namespace engine::content {
class ContentDiagnostics;
}

namespace game {

class Autopilot;
class GameContent;
class JsonlAnalyticsService;
class DevCommands;
class RunTally;
struct SavedValue;
class IAnalyticsService;

struct GameOptions {
  std::filesystem::path contentDir = DefaultContentDir();
  // The user's data folder (saved values, analytics.jsonl); empty: the platform's folder
  // ($XDG_DATA_HOME/railguard or ~/.local/share/railguard).
  std::filesystem::path dataDir;
  std::uint64_t seed = 1;
  // Steps until the analytics service reports that it is initialised (the boot scene waits).
  int analyticsInitDelaySteps = 5;
  LevelFlow flow = LevelFlow::Track;
  // An autopilot plays: it presses the screens' buttons and steers the character (Autopilot),
  // seeded with `seed`.
  bool autopilot = false;
  // Plays this recorded session (railguard-sim replay, railguard --replay): its input and
  // commands step by step, from its seed and flow and the saved values it started from, which
  // live in memory only, so the player's own saves are never touched.
  std::shared_ptr<const engine::InputRecording> replay;
};

// The whole game as one object for the runners: content, the saved-values store of the data
// folder, the analytics service, and the scene that starts in the boot scene and moves on to the
// game scene once the analytics service is initialised.
class GameApp {
 public:
  GameApp();
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Loads and validates all content; false (with every problem in `diagnostics`) when it is
  // broken. Then opens the data folder and builds the boot scene.
  bool Init(const GameOptions& options, engine::content::ContentDiagnostics& diagnostics);
  // Records the session from the next step on into `path`: every step's input and every command,
  // with what a replay needs (SessionInfo). Call it before the first Step to record all of it.
  // False, with the reason, when the file cannot be written.
  bool StartRecording(const std::filesystem::path& path, std::string& error);
  // A developer's command (DevCommands), carried out before the next step and recorded with it.
  void QueueCommand(std::string command);
  // The developer's lasting settings (invulnerable, ...).
  const DevCommands& Commands() const { return *devCommands_; }
  // One fixed step of the current scene (boot scene first, then the game scene), with the
  // autopilot's input first when it plays, and the step's commands.
  void Step();
  // True once the boot stage has loaded the game scene.
  bool InGameScene() const;
  engine::Scene& scene();
  // The hash of what matters to play (HashGameState).
  std::uint64_t StateHash() const;
  // Replaying: true while the recording still has steps to play.
  bool Replaying() const;
  // What happened over the whole run, across retries and reloads.
  const RunTally& Tally() const { return *tally_; }
  // The autopilot, when GameOptions::autopilot asked for one.
  game::Autopilot* Autopilot() { return autopilot_.get(); }
  // State summary: scene, frame, game state, the train, level counters, resources, settings,
  // pools, analytics, the autopilot, the run's tally (RunTally), and the saved keys of note that
  // the store holds.
  nlohmann::json Report() const;
  // Flushes saved values (a clean exit) and lets go of the process-wide services.
  void Shutdown();

 private:
  nlohmann::json SavedKeys() const;

  GameOptions options_;
  std::filesystem::path dataDir_;
  std::unique_ptr<GameContent> content_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<JsonlAnalyticsService> analytics_;
  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<game::Autopilot> autopilot_;
  std::unique_ptr<RunTally> tally_;
  engine::InputRecorder* recorder_ = nullptr;
  engine::InputPlayer* player_ = nullptr;
  std::vector<std::string> commands_;  // queued for the next step
  std::unique_ptr<DevCommands> devCommands_;
  std::vector<SavedValue> startValues_;  // the store as the session found it
  engine::KeyValueStore* previousStore_ = nullptr;
  bool running_ = false;
};

// Loads every content file of `contentDir` and reports every problem; true when all is sound.
bool ValidateContent(const std::filesystem::path& contentDir, engine::content::ContentDiagnostics& diagnostics);

}  // namespace game
