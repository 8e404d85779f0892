#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/scene/GameSceneBuilder.h"

namespace engine::content {
class ContentDiagnostics;
}

namespace game {

// Balance runs: every level of a range played by the autopilot from many seeds, each run a
// process of its own (the game keeps process-wide state: the saved-values store, analytics,
// static events), as many at once as the machine has cores. Each run starts from a fresh data
// folder holding what a returning player of that level has (content/balance.json): the saved
// level set to it, coins, talents and weapons. A run ends when its first level ends, or at the
// time limit. The result is one row per level: win rate, seconds (median and quartiles), waves
// or rooms reached, failures by cause and the enemy variant that did the most damage.
struct BalanceRequest {
  int firstLevel = 1;  // numbered from 1, as players count them
  int lastLevel = 1;
  int seeds = 10;
  LevelFlow flow = LevelFlow::Track;
  std::filesystem::path contentDir;
  std::filesystem::path outDir;  // balance.json and runs/ go here
  int jobs = 0;                  // processes at once; 0: the machine's cores
};

// The outcome of one run, read from its report.
struct BalanceRun {
  int level = 0;
  std::uint64_t seed = 0;
  bool finished = false;   // the level ended before the time limit
  bool completed = false;  // and was won
  double seconds = 0.0;    // of the level, from its start to its end (or to the time limit)
  int reached = 0;         // waves started (track) or rooms cleared (node)
  std::string failedBy;    // "character", "train" or empty
  nlohmann::json damageByVariant = nlohmann::json::object();  // damage taken from each enemy variant
  std::string error;                                          // the run could not be played
};

// Reads one run's headless report into a BalanceRun.
BalanceRun ReadBalanceRun(int level, std::uint64_t seed, const nlohmann::json& report, LevelFlow flow);

// The summary of the runs of each level, as balance.json holds it.
nlohmann::json SummarizeBalance(const std::vector<BalanceRun>& runs, const std::vector<std::string>& levelNames);
// The summary as a table for a terminal.
void PrintBalanceTable(const nlohmann::json& summary, std::ostream& out);

// Plays every run of `request` by starting `simulator` (this program) for each; writes
// outDir/balance.json and prints the table. False, with the reason in `diagnostics`, when the
// content or the request is unsound.
bool RunBalance(const BalanceRequest& request, const std::string& simulator, std::ostream& out,
                engine::content::ContentDiagnostics& diagnostics);

}  // namespace game
