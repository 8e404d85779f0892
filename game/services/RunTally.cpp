/*
 * Keeps named counters and JSON lists for one run, reached through a single process-wide pointer.
 * The static Count and Append write to whichever tally Use installed last, while Get, List and
 * Report read the object they are called on, installed or not.
 */
#include "game/services/RunTally.h"

namespace game {

namespace {
RunTally*& Installed() {
  static RunTally* tally = nullptr;
  return tally;
}
}  // namespace

RunTally::RunTally() {
  for (const char* key : kKnownCounters) counts_.emplace(key, 0);
  for (const char* key : kKnownLists) lists_.emplace(key, nlohmann::json::array());
}

void RunTally::Use(RunTally* tally) { Installed() = tally; }
RunTally* RunTally::Current() { return Installed(); }

void RunTally::Count(std::string_view key, long long amount) {
  RunTally* tally = Installed();
  if (!tally) return;
  auto it = tally->counts_.find(key);
  // A new key starts at 0, so counting 3 and then 2 under it leaves 5.
  if (it == tally->counts_.end()) it = tally->counts_.emplace(std::string(key), 0).first;
  it->second += amount;
}

void RunTally::Append(std::string_view key, nlohmann::json entry) {
  RunTally* tally = Installed();
  if (!tally) return;
  auto it = tally->lists_.find(key);
  if (it == tally->lists_.end()) it = tally->lists_.emplace(std::string(key), nlohmann::json::array()).first;
  it->second.push_back(std::move(entry));
}

long long RunTally::Get(std::string_view key) const {
  auto it = counts_.find(key);
  return it == counts_.end() ? 0 : it->second;
}

const nlohmann::json* RunTally::List(std::string_view key) const {
  auto it = lists_.find(key);
  return it == lists_.end() ? nullptr : &it->second;
}

nlohmann::json RunTally::Report() const {
  nlohmann::json r = nlohmann::json::object();
  for (const auto& [key, count] : counts_) r[key] = count;
  // Lists are written after counters, so a name used for both shows its list.
  for (const auto& [key, list] : lists_) r[key] = list;
  return r;
}

}  // namespace game
