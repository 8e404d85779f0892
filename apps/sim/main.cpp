// railguard-sim: the headless game.
//   railguard-sim run [--seconds S] [--seed N] [--flow track|node] [--autopilot] [--data-dir DIR]
//                     [--content DIR] [--record FILE]
//   railguard-sim replay FILE [--data-dir DIR] [--content DIR]
//   railguard-sim validate [--content DIR]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/input/InputRecording.h"
#include "engine/time/Time.h"
#include "game/scene/GameApp.h"
#include "game/scene/SessionRecording.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "railguard-sim: %s\n", message.c_str());
  return 2;
}

int Run(engine::CommandLine& cl) {
  game::GameOptions options;
  if (auto dir = cl.Get("content")) options.contentDir = *dir;
  if (auto dir = cl.Get("data-dir")) options.dataDir = *dir;
  const double seconds = cl.GetNumber("seconds").value_or(10.0);
  if (auto seed = cl.GetInteger("seed")) {
    if (*seed < 0) return Fail("--seed: expected a non-negative whole number, not " + std::to_string(*seed));
    options.seed = static_cast<std::uint64_t>(*seed);
  }
  if (auto flow = cl.Get("flow")) {
    const auto parsed = game::ParseLevelFlow(*flow);
    if (!parsed) return Fail("--flow: expected track or node, got \"" + *flow + "\"");
    options.flow = *parsed;
  }
  options.autopilot = cl.Has("autopilot");
  if (!cl.Errors().empty()) return Fail(cl.Errors().front());
  if (seconds < 0.0 || !std::isfinite(seconds)) return Fail("--seconds: expected 0 or more");

  game::GameApp app;
  engine::content::ContentDiagnostics diagnostics;
  if (!app.Init(options, diagnostics)) {
    std::fputs(diagnostics.Report().c_str(), stderr);
    return 2;
  }
  if (auto record = cl.Get("record")) {
    std::string error;
    if (!app.StartRecording(*record, error)) {
      app.Shutdown();
      return Fail("--record: " + error);
    }
  }
  const auto steps = static_cast<long long>(std::llround(seconds / engine::Time::kStep));
  for (long long i = 0; i < steps; ++i) app.Step();
  std::printf("%s\n", app.Report().dump(2).c_str());
  app.Shutdown();
  return 0;
}

// Plays a recorded session headless and prints the report `run` prints, with the final state's
// hash: the same hash as the recorded session's end means the same game was played.
int Replay(engine::CommandLine& cl) {
  if (!cl.Errors().empty()) return Fail(cl.Errors().front());
  if (cl.Positional().size() != 2) return Fail("replay: expected the recording's file: railguard-sim replay FILE");
  const std::string file = cl.Positional()[1];
  std::string error;
  std::optional<engine::InputRecording> recording = engine::InputRecording::Load(file, &error);
  if (!recording) return Fail(error);
  std::optional<game::SessionInfo> session = game::SessionInfo::FromRecording(*recording, error);
  if (!session) return Fail(file + ": " + error);

  game::GameOptions options;
  if (auto dir = cl.Get("content")) options.contentDir = *dir;
  if (auto mismatch =
          game::ReplayMismatch(*session, game::GameVersion(), game::ContentFingerprint(options.contentDir))) {
    return Fail(file + ": " + *mismatch);
  }
  // Analytics of the replay go to a folder of its own unless one is named; saves stay in memory.
  std::filesystem::path scratch;
  if (auto dir = cl.Get("data-dir")) {
    options.dataDir = *dir;
  } else {
    std::string pattern = (std::filesystem::temp_directory_path() / "railguard-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return Fail("replay: cannot make a temporary folder for the replay's analytics");
    scratch = pattern;
    options.dataDir = scratch;
  }
  options.replay = std::make_shared<const engine::InputRecording>(std::move(*recording));

  game::GameApp app;
  engine::content::ContentDiagnostics diagnostics;
  const bool started = app.Init(options, diagnostics);
  if (started) {
    for (std::int64_t i = 0; i < options.replay->Length(); ++i) app.Step();
    std::printf("%s\n", app.Report().dump(2).c_str());
    app.Shutdown();
  }
  std::error_code ec;
  if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
  if (!started) {
    std::fputs(diagnostics.Report().c_str(), stderr);
    return 2;
  }
  return 0;
}

int Validate(engine::CommandLine& cl) {
  if (!cl.Errors().empty()) return Fail(cl.Errors().front());
  engine::content::ContentDiagnostics diagnostics;
  const std::filesystem::path dir = cl.Get("content", game::DefaultContentDir().string());
  if (game::ValidateContent(dir, diagnostics)) {
    std::printf("content OK: %s\n", dir.string().c_str());
    return 0;
  }
  std::fputs(diagnostics.Report().c_str(), stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  engine::CommandLine cl(argc, argv);
  cl.Option("seconds", "simulated seconds to run (default 10)")
      .Option("seed", "seed of the simulation's random generator (default 1)")
      .Option("flow", "how the level is played: track (default) or node")
      .Flag("autopilot", "let the autopilot play: press play, next and retry, and steer the character")
      .Option("data-dir", "the user's data folder (saved values, analytics.jsonl)")
      .Option("content", "folder of the content files")
      .Option("record", "run: record the session's input into this file (replay it with: replay FILE)");
  if (!cl.Parse()) return Fail(cl.Errors().front() + "\n" + cl.Usage());
  const std::string command = cl.Positional().empty() ? "run" : cl.Positional().front();
  if (command == "run") return Run(cl);
  if (command == "validate") return Validate(cl);
  if (command == "replay") return Replay(cl);
  return Fail("unknown command \"" + command + "\" (expected run, replay or validate)\n" + cl.Usage());
}
