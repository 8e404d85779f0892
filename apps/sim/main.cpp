// railguard-sim: the headless game.
//   railguard-sim run [--seconds S] [--seed N] [--flow track|node] [--autopilot] [--data-dir DIR]
//                     [--content DIR]
//   railguard-sim validate [--content DIR]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/alloc/AllocationCounter.h"
#include "engine/app/CommandLine.h"
#include "engine/content/ContentDiagnostics.h"
#include "engine/time/Time.h"
#include "game/scene/GameApp.h"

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
  const auto steps = static_cast<long long>(std::llround(seconds / engine::Time::kStep));
  const engine::AllocationScope allocations;
  const auto start = std::chrono::steady_clock::now();
  for (long long i = 0; i < steps; ++i) app.Step();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double made = static_cast<double>(allocations.Allocations());
  nlohmann::json report = app.Report();
  // How fast the steps above ran (game time over wall time) and what they allocated, scene
  // builds included.
  report["perf"] = {{"wallSeconds", wall},
                    {"realTimeFactor", wall > 0.0 ? static_cast<double>(steps) * engine::Time::kStep / wall : 0.0},
                    {"allocationsPerStep", steps > 0 ? made / static_cast<double>(steps) : 0.0}};
  std::printf("%s\n", report.dump(2).c_str());
  app.Shutdown();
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
      .Option("content", "folder of the content files");
  if (!cl.Parse()) return Fail(cl.Errors().front() + "\n" + cl.Usage());
  const std::string command = cl.Positional().empty() ? "run" : cl.Positional().front();
  if (command == "run") return Run(cl);
  if (command == "validate") return Validate(cl);
  return Fail("unknown command \"" + command + "\" (expected run or validate)\n" + cl.Usage());
}
