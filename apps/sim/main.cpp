// railguard-sim: the headless game.
//   railguard-sim run [--seconds S] [--seed N] [--flow track|node] [--autopilot] [--data-dir DIR]
//                     [--content DIR] [--record FILE] [--until-level-end]
//   railguard-sim replay FILE [--data-dir DIR] [--content DIR]
//   railguard-sim balance --levels A-B --seeds N [--flow track|node] [--out DIR] [--jobs J]
//                         [--content DIR]
//   railguard-sim validate [--content DIR]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/alloc/AllocationCounter.h"
#include "engine/app/CommandLine.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/input/InputRecording.h"
#include "engine/time/Time.h"
#include "game/scene/BalanceRun.h"
#include "game/scene/GameApp.h"
#include "game/scene/SessionRecording.h"
#include "game/services/RunTally.h"

namespace {

// A day of game time: long enough for any balance run, small enough that the step count fits.
constexpr double kMaxSeconds = 86400.0;

// Covers only the command forms. The option descriptions come from cl.Usage(), which main prints
// straight after this text, so a new option has to be added both here and in main's table.
constexpr const char* kCommands =
    "usage: railguard-sim [run] [--seconds S] [--seed N] [--flow track|node] [--autopilot] [--until-level-end]\n"
    "                           [--record FILE] [--data-dir DIR] [--content DIR]\n"
    "       railguard-sim replay FILE [--data-dir DIR] [--content DIR]\n"
    "       railguard-sim balance --levels A-B [--seeds N] [--flow track|node] [--jobs J] [--out DIR]\n"
    "       railguard-sim validate [--content DIR]\n";

// Returns the exit status as well as printing, so a command can end with `return Fail(...)`. Every
// failure in this program exits with 2 and every success with 0.
int Fail(const std::string& message) {
  std::fprintf(stderr, "railguard-sim: %s\n", message.c_str());
  return 2;
}

// Plays one game for a fixed number of steps, or until its first level ends, and prints the report
// as JSON on stdout. Errors go to stderr, so stdout holds nothing but the report.
int Run(engine::CommandLine& cl) {
  game::GameOptions options;
  if (auto dir = cl.Get("content")) options.contentDir = *dir;
  if (auto dir = cl.Get("data-dir")) options.dataDir = *dir;
  const double seconds = cl.GetNumber("seconds", 0.0, kMaxSeconds).value_or(10.0);
  if (auto seed = cl.GetInteger("seed", 0)) options.seed = static_cast<std::uint64_t>(*seed);
  if (auto flow = cl.Get("flow")) {
    const auto parsed = game::ParseLevelFlow(*flow);
    if (!parsed) return Fail("--flow: expected track or node, got \"" + *flow + "\"");
    options.flow = *parsed;
  }
  options.autopilot = cl.Has("autopilot");
  // Stands after the reads above, so any error they leave in cl ends the command before a game is
  // started.
  if (!cl.Errors().empty()) return Fail(cl.Errors().front());

  game::GameApp app;
  engine::content::ContentDiagnostics diagnostics;
  if (!app.Init(options, diagnostics)) {
    std::fputs(diagnostics.Report().c_str(), stderr);
    return 2;
  }
  // Recording starts between Init and the first Step, so the file covers the session from its
  // first step. The game is already up here, which is why a failure has to shut it down before
  // returning.
  if (auto record = cl.Get("record")) {
    std::string error;
    if (!app.StartRecording(*record, error)) {
      app.Shutdown();
      return Fail("--record: " + error);
    }
  }
  // Rounded, not truncated: the quotient of two doubles can land just under a whole number, and a
  // cast alone would then lose a step. With 60 steps to the second, the default 10 seconds give
  // 600 steps.
  const auto steps = static_cast<long long>(std::llround(seconds / engine::Time::kStep));
  const bool untilLevelEnd = cl.Has("until-level-end");
  const engine::AllocationScope allocations;
  const auto start = std::chrono::steady_clock::now();
  long long stepped = 0;
  for (; stepped < steps; ++stepped) {
    app.Step();
    // The tally is read after each step, and a win or a loss counts alike. Without
    // --until-level-end the loop goes on through later levels until the steps run out.
    if (untilLevelEnd && app.Tally().Get("levelsCompleted") + app.Tally().Get("levelsFailed") > 0) {
      // The break skips the loop's own increment, so the step just made is counted here. If the
      // level ends in the 100th step, stepped is 99 at the check and must become 100 for the
      // figures below.
      ++stepped;
      break;
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Read before the report is built, so the report's own JSON adds nothing to the count. 300
  // allocations over 600 steps come out as 0.5 per step.
  const double made = static_cast<double>(allocations.Allocations());
  nlohmann::json report = app.Report();
  // How fast the steps above ran (game time over wall time) and what they allocated, scene
  // builds included.
  report["perf"] = {{"wallSeconds", wall},
                    {"realTimeFactor", wall > 0.0 ? static_cast<double>(stepped) * engine::Time::kStep / wall : 0.0},
                    {"allocationsPerStep", stepped > 0 ? made / static_cast<double>(stepped) : 0.0}};
  // Names from the environment (the data folder's) need not be UTF-8: they are shown, not refused.
  std::printf("%s\n", report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  app.Shutdown();
  return 0;
}

// Plays a recorded session headless and prints the report `run` prints, with the final state's
// hash: the same hash as the recorded session's end means the same game was played.
int Replay(engine::CommandLine& cl) {
  if (!cl.Errors().empty()) return Fail(cl.Errors().front());
  // The command word is itself a positional argument, so `replay FILE` makes two and the file is
  // at index 1.
  if (cl.Positional().size() != 2) return Fail("replay: expected the recording's file: railguard-sim replay FILE");
  const std::string file = cl.Positional()[1];
  std::string error;
  std::optional<engine::InputRecording> recording = engine::InputRecording::Load(file, &error);
  if (!recording) return Fail(error);
  std::optional<game::SessionInfo> session = game::SessionInfo::FromRecording(*recording, error);
  if (!session) return Fail(file + ": " + error);

  game::GameOptions options;
  if (auto dir = cl.Get("content")) options.contentDir = *dir;
  // Needs contentDir to be settled first, because the fingerprint is taken from that folder. A
  // value here is the reason for refusing: another game version or other content could play the
  // same input differently.
  if (auto mismatch =
          game::ReplayMismatch(*session, game::GameVersion(), game::ContentFingerprint(options.contentDir))) {
    return Fail(file + ": " + *mismatch);
  }
  // Analytics of the replay go to a folder of its own unless one is named; saves stay in memory.
  std::filesystem::path scratch;
  if (auto dir = cl.Get("data-dir")) {
    options.dataDir = *dir;
  } else {
    // mkdtemp overwrites the X's in place, so it needs a writable string, and pattern holds the
    // real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "railguard-replay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return Fail("replay: cannot make a temporary folder for the replay's analytics");
    // Set only when the folder was made here. The cleanup below relies on this: a folder named
    // with --data-dir leaves scratch empty and is not deleted.
    scratch = pattern;
    options.dataDir = scratch;
  }
  // Moves the recording out, so from here on it is reached through options.replay. The session
  // info and the mismatch check had to come first.
  options.replay = std::make_shared<const engine::InputRecording>(std::move(*recording));

  game::GameApp app;
  engine::content::ContentDiagnostics diagnostics;
  // The result is kept instead of returning at once, so that the temporary folder is removed
  // whether or not the game started.
  const bool started = app.Init(options, diagnostics);
  if (started) {
    for (std::int64_t i = 0; i < options.replay->Length(); ++i) app.Step();
    std::printf("%s\n", app.Report().dump(2).c_str());
    app.Shutdown();
  }
  std::error_code ec;
  // The error_code overload does not throw, so a folder that cannot be removed does not spoil a
  // finished replay.
  if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
  if (!started) {
    std::fputs(diagnostics.Report().c_str(), stderr);
    return 2;
  }
  return 0;
}

// Turns the options into a BalanceRequest and hands it to RunBalance, which starts this program
// again for the runs. self is argv[0], used only if the program's own path cannot be read.
int Balance(engine::CommandLine& cl, const char* self) {
  game::BalanceRequest request;
  request.contentDir = cl.Get("content", game::DefaultContentDir().string());
  request.outDir = cl.Get("out", "build/balance");
  const std::string levels = cl.Get("levels", "1-1");
  const std::size_t dash = levels.find('-');
  try {
    // "1-10" gives 1 and 10, and a lone "3" has no dash and gives 3 for both. "-5" has its dash at
    // index 0, so the first part is empty, stoi throws and the catch reports it. Numbers too big
    // for an int end there too.
    request.firstLevel = std::stoi(levels.substr(0, dash));
    request.lastLevel = dash == std::string::npos ? request.firstLevel : std::stoi(levels.substr(dash + 1));
  } catch (const std::exception&) {
    return Fail("--levels: expected A-B, such as 1-10, not \"" + levels + "\"");
  }
  if (auto seeds = cl.GetInteger("seeds")) {
    // The range is checked on the wide integer, before the cast to int could change the value.
    if (*seeds < 1 || *seeds > 10000) return Fail("--seeds: expected 1 to 10000");
    request.seeds = static_cast<int>(*seeds);
  }
  if (auto jobs = cl.GetInteger("jobs")) {
    if (*jobs < 1 || *jobs > 1024) return Fail("--jobs: expected 1 to 1024");
    request.jobs = static_cast<int>(*jobs);
  }
  if (auto flow = cl.Get("flow")) {
    const auto parsed = game::ParseLevelFlow(*flow);
    if (!parsed) return Fail("--flow: expected track or node, got \"" + *flow + "\"");
    request.flow = *parsed;
  }
  if (!cl.Errors().empty()) return Fail(cl.Errors().front());
  std::error_code ec;
  std::filesystem::create_directories(request.outDir, ec);
  // The runs are this program, started again with `run`.
  std::error_code selfError;
  // On Linux this link names the running executable in full, whatever the working directory.
  // argv[0] may be a bare name found through PATH, so it is only the fallback.
  std::filesystem::path simulator = std::filesystem::read_symlink("/proc/self/exe", selfError);
  if (selfError) simulator = self;
  engine::content::ContentDiagnostics diagnostics;
  if (!game::RunBalance(request, simulator.string(), std::cout, diagnostics)) {
    std::fputs(diagnostics.Report().c_str(), stderr);
    return 2;
  }
  return 0;
}

// Checks the content without creating a GameApp. The exit status carries the verdict, so a build
// script can use it directly.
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
      .Flag("until-level-end", "run: stop when the first level played ends (won or lost)")
      .Option("levels", "balance: the levels to play, A-B (numbered from 1)")
      .Option("seeds", "balance: runs per level, seeds 1 to N (default 10)")
      .Option("jobs", "balance: runs at once (default: the machine's cores)")
      .Option("out", "balance: folder for balance.json and the runs (default build/balance)")
      .Flag("autopilot", "let the autopilot play: press play, next and retry, and steer the character")
      .Option("data-dir", "the user's data folder (saved values, analytics.jsonl)")
      .Option("content", "folder of the content files")
      .Option("record", "run: record the session's input into this file (replay it with: replay FILE)")
      .Flag("help", "print this help");
  // The options must all be declared before Parse. On failure only the first error is shown,
  // followed by the full usage.
  if (!cl.Parse()) return Fail(cl.Errors().front() + "\n" + kCommands + cl.Usage());
  // Comes before the command is looked at, so --help wins over any command, even an unknown one.
  if (cl.Has("help")) {
    std::printf("%s%s", kCommands, cl.Usage().c_str());
    return 0;
  }
  // With no positional argument the command is run, so `railguard-sim --autopilot` plays a game.
  const std::string command = cl.Positional().empty() ? "run" : cl.Positional().front();
  if (command == "run") return Run(cl);
  if (command == "validate") return Validate(cl);
  if (command == "replay") return Replay(cl);
  if (command == "balance") return Balance(cl, argv[0]);
  return Fail("unknown command \"" + command + "\" (expected run, replay, balance or validate)\n" + kCommands +
              cl.Usage());
}
