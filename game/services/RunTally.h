#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

// Counts what happened over a whole run of the game process, across retries and scene
// reloads: level-ups, perks chosen, stations left, enemies killed and so on. The headless
// runner reports it as the `tally` of its report; balance runs read it. Counting never changes
// play, so gameplay code may count wherever something worth knowing happens:
//
//   RunTally::Count("perksChosen");
//   RunTally::Append("levelSeconds", {{"level", 1}, {"outcome", "completed"}, {"seconds", 212.5}});
//
// Until a tally is installed (tests, the windowed game) counting does nothing.
class RunTally {
 public:
  // The counters every report shows, at 0 until something counts them; others appear when first
  // counted.
  // One a line, so that counters added on several branches merge cleanly.
  // clang-format off
  static constexpr const char* kKnownCounters[] = {
      "levelsStarted",
      "levelsCompleted",
      "levelsFailed",
      "enemiesKilled",
      "enemiesRecovered",
      "levelUps",
      "perkOffers",
      "perksChosen",
      "chestsOpened",
      "checkpointDeals",
      "stationsLeft",
      "trapsMounted",
      "lanesChosen",
      "roomsCleared",
      "talentsBought",
      "weaponsUnlocked",
      "wagonBoardings",
      "meleeHits",
      "proximityExplosions",
      "lootDrops",
      "rewardsLanded",
      "levelsChosen"};
  // clang-format on
  // Lists every report shows, empty until something is appended.
  static constexpr const char* kKnownLists[] = {"levelSeconds"};

  RunTally();

  // Installs `tally` (not owned) for the process; nullptr stops counting.
  static void Use(RunTally* tally);
  static RunTally* Current();

  static void Count(std::string_view key, long long amount = 1);
  static void Append(std::string_view key, nlohmann::json entry);

  long long Get(std::string_view key) const;
  const nlohmann::json* List(std::string_view key) const;
  // Every counter and list, keys in alphabetical order.
  nlohmann::json Report() const;

 private:
  std::map<std::string, long long, std::less<>> counts_;
  std::map<std::string, nlohmann::json, std::less<>> lists_;
};

// Installs a tally for the lifetime of this object (tests), then restores the previous one.
class ScopedRunTally {
 public:
  explicit ScopedRunTally(RunTally& tally) : previous_(RunTally::Current()) { RunTally::Use(&tally); }
  ~ScopedRunTally() { RunTally::Use(previous_); }
  ScopedRunTally(const ScopedRunTally&) = delete;
  ScopedRunTally& operator=(const ScopedRunTally&) = delete;

 private:
  RunTally* previous_;
};

}  // namespace game
