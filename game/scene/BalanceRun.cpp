/*
 * Plays a range of levels with several seeds, each run in its own process of the headless game,
 * and sums up how they went. RunBalance loads the content and profiles, prepares a data folder for
 * each run, and only then starts processes, keeping a limited number going at once. As each one
 * ends, its JSON report becomes a BalanceRun. The sorted runs are then grouped by level into a
 * summary, which is written to a file and printed as a table.
 */
#include "game/scene/BalanceRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>
#include <thread>

#include "engine/content/ContentDiagnostics.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/core/GameData.h"
#include "game/scene/BalanceProfiles.h"
#include "game/scene/GameContent.h"

// POSIX leaves it to the program to declare this. Launch passes it on so that the child inherits
// the environment.
extern char** environ;

namespace game {

namespace fs = std::filesystem;

namespace {

const char* FlowName(LevelFlow flow) { return flow == LevelFlow::Track ? "track" : "node"; }

// The value at fraction q of sorted values, interpolated between neighbours.
double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  // A fractional index into the sorted values. For 10, 20, 30, 40 and q = 0.25 it is 0.75, so the
  // result lies three quarters of the way from 10 to 20: 17.5.
  const double at = q * static_cast<double>(values.size() - 1);
  const auto low = static_cast<std::size_t>(std::floor(at));
  // Clamped so that q = 1, or a single value, doesn't read past the end.
  const std::size_t high = std::min(low + 1, values.size() - 1);
  return values[low] + (values[high] - values[low]) * (at - static_cast<double>(low));
}

// Rounds to `digits` decimals, halves away from zero: 0.66667 with 3 digits becomes 667 / 1000 =
// 0.667.
double Round(double v, int digits) {
  const double scale = std::pow(10.0, digits);
  return std::round(v * scale) / scale;
}

// Writes what a returning player of `level` has into the fresh data folder `dir`.
bool PrepareDataFolder(const fs::path& dir, int level, const ReturningPlayer& player, const GameContent& content,
                       std::string& error) {
  std::error_code ec;
  // A folder left by an earlier run of the same level and seed goes first, so that its saved
  // progress doesn't carry over into this one.
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  if (ec) {
    error = dir.string() + ": cannot make the run's data folder (" + ec.message() + ")";
    return false;
  }
  // Messages from the store land in `error`, which the return value tests at the end. The caller
  // must therefore pass in an empty string.
  engine::SqliteKeyValueStore store(dir / engine::SqliteKeyValueStore::kDefaultFileName,
                                    [&](const std::string& message) { error = message; });
  // The saved levels count from 0, while the request and the profiles count from 1: level 4 is
  // stored as 3.
  store.SetInt(GameData::kCurrentGameLevelKey, level - 1);
  store.SetInt(GameData::kHighestGameLevelKey, level - 1);
  if (player.coins > 0.0f) {
    for (const ResourcesTypes& r : content.resources.Ressources) {
      if (r.name == "Coins") store.SetFloat(r.AmountKey(), player.coins);
    }
  }
  for (const std::string& talent : player.talents) store.SetInt(std::string(TalentData::UnlockKey) + talent, 1);
  // Goes through the content's weapons rather than the profile's names, since the unlock key and
  // the weapon's number come from its data. If no weapon matches the chosen name, the current
  // weapon key stays unwritten and the game falls back on its default.
  for (const auto& weapon : content.weapons) {
    const WeaponData& w = weapon->weaponData;
    const bool owned = std::find(player.weapons.begin(), player.weapons.end(), w.weaponName) != player.weapons.end();
    if (owned) store.SetInt(w.UnlockKey(), 1);
    if (w.weaponName == player.weapon) store.SetInt(GameData::kCurrentWeaponKey, static_cast<int>(w.weapon));
  }
  // Saved here because another process will read this folder, and before `error` is tested so that
  // a message from saving counts too.
  store.Save();
  return error.empty();
}

// One run to play. The pid stays -1 until the process has started; afterwards it is what ties a
// finished process back to its level and seed.
struct Job {
  int level;
  std::uint64_t seed;
  fs::path dir;
  pid_t pid = -1;
};

// Starts one run and returns at once with its pid, or -1 if it could not be started. Waiting for
// it is left to RunBalance.
pid_t Launch(const std::string& simulator, const Job& job, const BalanceRequest& request, double maxSeconds) {
  const std::string report = (job.dir / "report.json").string();
  const std::string log = (job.dir / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output is the report itself, so errors go to a file of their own; mixed in, they
  // would break the JSON.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::ostringstream seconds;
  seconds << maxSeconds;
  std::vector<std::string> args{simulator,     "run",
                                "--autopilot", "--until-level-end",
                                "--seed",      std::to_string(job.seed),
                                "--flow",      FlowName(request.flow),
                                "--seconds",   seconds.str(),
                                "--data-dir",  job.dir.string(),
                                "--content",   request.contentDir.string()};
  // The pointers lead into the strings of `args`, which must stay alive and unchanged until the
  // spawn call returns. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns an error number on failure and may leave the pid undefined, so it is set
  // back to -1. It doesn't search PATH either: `simulator` must be a path to the program.
  if (posix_spawn(&pid, simulator.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

// Turns one report into a run. Missing keys fall back to defaults, so an empty object gives an
// unfinished run of 0 seconds that reached 0.
BalanceRun ReadBalanceRun(int level, std::uint64_t seed, const nlohmann::json& report, LevelFlow flow) {
  BalanceRun run;
  run.level = level;
  run.seed = seed;
  const nlohmann::json tally = report.value("tally", nlohmann::json::object());
  const nlohmann::json seconds = tally.value("levelSeconds", nlohmann::json::array());
  // An entry here means that a level came to its end, and the first one decides the outcome and
  // the time. Without one the run counts as unfinished and takes the report's overall time.
  if (!seconds.empty() && seconds.front().is_object()) {
    const nlohmann::json& first = seconds.front();
    run.finished = true;
    run.completed = first.value("outcome", "") == "completed";
    run.seconds = first.value("seconds", 0.0);
  } else {
    run.seconds = report.value("time", 0.0);
  }
  // Progress is waves started in the track flow and rooms cleared in the other, so the numbers of
  // the two flows can't be compared.
  if (flow == LevelFlow::Track) {
    run.reached = report.contains("waves") ? report["waves"].value("started", 0) : 0;
  } else {
    run.reached = tally.value("roomsCleared", 0);
  }
  // The character is blamed whenever no failure by the train was counted. An unfinished run keeps
  // this empty, and the summary counts it as a timeout.
  if (run.finished && !run.completed) {
    if (tally.value("failedByTrain", 0) > 0)
      run.failedBy = "train";
    else
      run.failedBy = "character";
  }
  constexpr std::string_view kDamage = "damageFrom.";
  for (auto it = tally.begin(); it != tally.end(); ++it) {
    // rfind from position 0 tests only the start of the key. The rest of the key, after the
    // prefix, becomes the variant's name.
    if (it.key().rfind(kDamage, 0) == 0 && it->is_number()) {
      run.damageByVariant[it.key().substr(kDamage.size())] = it->get<double>();
    }
  }
  return run;
}

nlohmann::json SummarizeBalance(const std::vector<BalanceRun>& runs, const std::vector<std::string>& levelNames) {
  // The map puts the levels in rising order. A level without runs gets no entry.
  std::map<int, std::vector<const BalanceRun*>> byLevel;
  for (const BalanceRun& run : runs) byLevel[run.level].push_back(&run);
  nlohmann::json levels = nlohmann::json::array();
  for (const auto& [level, list] : byLevel) {
    int wins = 0, played = 0, errors = 0;
    std::vector<double> seconds, reached;
    // All three causes start at 0 because the table reads each of them, even when none occurred.
    std::map<std::string, int> failures{{"character", 0}, {"train", 0}, {"timeout", 0}};
    std::map<std::string, double> damage;
    for (const BalanceRun* run : list) {
      // A run with an error counts only as an error and stays out of the win rate and quartiles.
      // Of five runs with one error and three wins, the rate is 3 / 4 = 0.75.
      if (!run->error.empty()) {
        ++errors;
        continue;
      }
      ++played;
      if (run->completed) ++wins;
      seconds.push_back(run->seconds);
      reached.push_back(run->reached);
      if (!run->finished)
        ++failures["timeout"];
      else if (!run->failedBy.empty())
        ++failures[run->failedBy];
      for (auto it = run->damageByVariant.begin(); it != run->damageByVariant.end(); ++it) {
        damage[it.key()] += it->get<double>();
      }
    }
    std::string worst;
    double worstDamage = 0.0;
    for (const auto& [variant, amount] : damage) {
      // Strictly greater, so on a tie the first name in sorted order stays, and with no damage at
      // all the name stays empty.
      if (amount > worstDamage) {
        worst = variant;
        worstDamage = amount;
      }
    }
    // Levels count from 1 and names from 0. A level below 1 would wrap to a huge index, which the
    // size test below turns into an empty name.
    const std::size_t index = static_cast<std::size_t>(level - 1);
    levels.push_back({{"level", level},
                      {"name", index < levelNames.size() ? levelNames[index] : ""},
                      {"runs", played},
                      {"errors", errors},
                      {"wins", wins},
                      {"winRate", played > 0 ? Round(static_cast<double>(wins) / played, 3) : 0.0},
                      {"seconds",
                       {{"q1", Round(Quantile(seconds, 0.25), 1)},
                        {"median", Round(Quantile(seconds, 0.5), 1)},
                        {"q3", Round(Quantile(seconds, 0.75), 1)}}},
                      {"reachedMedian", Round(Quantile(reached, 0.5), 1)},
                      {"failures", failures},
                      {"mostDamaging", worst},
                      {"mostDamagingAmount", Round(worstDamage, 1)}});
  }
  return {{"levels", levels}};
}

void PrintBalanceTable(const nlohmann::json& summary, std::ostream& out) {
  out << std::left << std::setw(6) << "level" << std::setw(16) << "name" << std::right << std::setw(5) << "runs"
      << std::setw(7) << "win%" << std::setw(8) << "q1 s" << std::setw(8) << "med s" << std::setw(8) << "q3 s"
      << std::setw(8) << "reach" << std::setw(7) << "char" << std::setw(7) << "train" << std::setw(7) << "time"
      << "  most damaging\n";
  for (const nlohmann::json& l : summary["levels"]) {
    std::string name = l.value("name", "");
    // One less than the column's width, so that a space remains before the next column.
    if (name.size() > 15) name.resize(15);
    // setw holds for one value only and is repeated, while the precision stays until changed. Each
    // row therefore sets 0 decimals for the win rate and then 1 for the rest: a rate of 0.667
    // prints as 67.
    out << std::left << std::setw(6) << l["level"].get<int>() << std::setw(16) << name << std::right << std::setw(5)
        << l["runs"].get<int>() << std::setw(7) << std::fixed << std::setprecision(0)
        << 100.0 * l["winRate"].get<double>() << std::setprecision(1) << std::setw(8)
        << l["seconds"]["q1"].get<double>() << std::setw(8) << l["seconds"]["median"].get<double>() << std::setw(8)
        << l["seconds"]["q3"].get<double>() << std::setw(8) << l["reachedMedian"].get<double>() << std::setw(7)
        << l["failures"]["character"].get<int>() << std::setw(7) << l["failures"]["train"].get<int>() << std::setw(7)
        << l["failures"]["timeout"].get<int>() << "  " << l.value("mostDamaging", "") << "\n";
  }
}

// Returns false when the content, the profiles, the level range or a data folder is bad, or a
// process can't be started. A run that starts and then fails doesn't change the result: it is
// recorded with its error, and the others go on.
bool RunBalance(const BalanceRequest& request, const std::string& simulator, std::ostream& out,
                engine::content::ContentDiagnostics& diagnostics) {
  GameContent content;
  if (!content.Load(request.contentDir, diagnostics)) return false;
  BalanceProfiles profiles;
  if (!profiles.Load(request.contentDir, diagnostics) || !profiles.Check(content, diagnostics)) return false;

  std::vector<std::string> names;
  if (request.flow == LevelFlow::Track) {
    for (const auto& level : content.trackFlow.levels) names.push_back(level->levelName);
  } else {
    for (const auto& level : content.levels) names.push_back(level->levelName);
  }
  const int count = static_cast<int>(names.size());
  // Also keeps every level within `names`. A flow without levels has a count of 0 and rejects any
  // range.
  if (request.firstLevel < 1 || request.lastLevel < request.firstLevel || request.lastLevel > count) {
    diagnostics.Error("balance", "--levels",
                      "expected levels from 1 to " + std::to_string(count) + " of the " + FlowName(request.flow) +
                          " flow, got " + std::to_string(request.firstLevel) + "-" + std::to_string(request.lastLevel));
    return false;
  }

  std::vector<Job> pending;
  for (int level = request.firstLevel; level <= request.lastLevel; ++level) {
    for (int s = 1; s <= request.seeds; ++s) {
      // Each run has its own folder for its save, report and error log, such as track-L4-S2, so
      // runs going on side by side don't write over each other.
      Job job{level, static_cast<std::uint64_t>(s),
              request.outDir / "runs" /
                  (std::string(FlowName(request.flow)) + "-L" + std::to_string(level) + "-S" + std::to_string(s))};
      std::string error;
      if (!PrepareDataFolder(job.dir, level, profiles.For(level), content, error)) {
        diagnostics.Error("balance", job.dir.string(), error);
        return false;
      }
      pending.push_back(std::move(job));
    }
  }

  // hardware_concurrency may return 0 when the number is unknown, hence at least 1; with no free
  // slot the loop below would never start anything.
  const int jobs = request.jobs > 0 ? request.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  std::vector<Job> running;
  std::vector<BalanceRun> runs;
  std::size_t next = 0;
  const auto finish = [&](const Job& job, int status) {
    std::ifstream in(job.dir / "report.json");
    // With exceptions off, an empty or cut-off report gives a discarded value. An empty object
    // then stands in for it, so the run still appears under its level and seed, marked with an
    // error.
    nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    BalanceRun run =
        ReadBalanceRun(job.level, job.seed, report.is_discarded() ? nlohmann::json::object() : report, request.flow);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.is_discarded()) {
      run.error = "the run failed; see " + (job.dir / "stderr.txt").string();
    }
    runs.push_back(std::move(run));
  };
  // Fills the free slots, then sleeps until a process ends. With 10 runs and 4 jobs, four start
  // together and the fifth starts when the first of them is done.
  while (next < pending.size() || !running.empty()) {
    while (next < pending.size() && static_cast<int>(running.size()) < jobs) {
      Job job = pending[next++];
      job.pid = Launch(simulator, job, request, profiles.maxSecondsPerRun);
      if (job.pid < 0) {
        diagnostics.Error("balance", simulator, "cannot start the headless game");
        return false;
      }
      running.push_back(std::move(job));
    }
    int status = 0;
    // Waits for whichever child ends first, so a long run doesn't keep the other slots empty.
    const pid_t done = ::waitpid(-1, &status, 0);
    if (done < 0) break;
    auto it = std::find_if(running.begin(), running.end(), [&](const Job& j) { return j.pid == done; });
    // A child that isn't one of these runs is passed over.
    if (it == running.end()) continue;
    finish(*it, status);
    running.erase(it);
  }

  // Runs end in an order that depends on timing; sorting makes the order of the output the same
  // each time.
  std::sort(runs.begin(), runs.end(), [](const BalanceRun& a, const BalanceRun& b) {
    return a.level != b.level ? a.level < b.level : a.seed < b.seed;
  });
  nlohmann::json summary = SummarizeBalance(runs, names);
  summary["flow"] = FlowName(request.flow);
  summary["seeds"] = request.seeds;
  nlohmann::json details = nlohmann::json::array();
  for (const BalanceRun& r : runs) {
    details.push_back({{"level", r.level},
                       {"seed", r.seed},
                       {"completed", r.completed},
                       {"finished", r.finished},
                       {"seconds", Round(r.seconds, 2)},
                       {"reached", r.reached},
                       {"failedBy", r.failedBy},
                       {"error", r.error}});
  }
  // At the top level "runs" is this list of single runs, while inside each entry of "levels" it is
  // the number of runs played.
  summary["runs"] = details;
  std::ofstream(request.outDir / "balance.json") << summary.dump(2) << "\n";
  PrintBalanceTable(summary, out);
  out << "wrote " << (request.outDir / "balance.json").string() << "\n";
  return true;
}

}  // namespace game
