/*
 * Appends reports as JSON lines and counts application steps until it declares itself initialised.
 * Ticks drive only that signal; reports are written whether or not it has been raised.
 */
#include "game/services/JsonlAnalyticsService.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/core/Log.h"

namespace game {

JsonlAnalyticsService::JsonlAnalyticsService(std::filesystem::path file, int initDelaySteps)
    : file_(std::move(file)), stepsLeft_(initDelaySteps) {
  // With a delay of zero or less the event is never raised, because Tick returns at once;
  // listeners must check IsInitialized first.
  if (stepsLeft_ <= 0) initialized_ = true;
  // Reports of earlier sessions stay; numbering goes on after them.
  std::ifstream in(file_, std::ios::binary);
  for (std::string line; std::getline(in, line);) ++previous_;
}

void JsonlAnalyticsService::Tick() {
  if (initialized_) return;
  // With a delay of 3 the counter goes 2, 1, 0, and the third call raises the event.
  if (--stepsLeft_ > 0) return;
  initialized_ = true;
  onInitialized_.Raise();
}

void JsonlAnalyticsService::StartAnalytics() { Append({{"event", "start"}}); }

void JsonlAnalyticsService::ReportLevelStarted(int levelNumber) {
  Append({{"event", "level_started"}, {"level", levelNumber}});
}

void JsonlAnalyticsService::ReportLevelCompleted() { Append({{"event", "level_completed"}}); }

void JsonlAnalyticsService::ReportLevelFailed(const std::string& reason) {
  Append({{"event", "level_failed"}, {"reason", reason}});
}

void JsonlAnalyticsService::Append(nlohmann::json line) {
  // With 5 lines already in the file, the first report gets n = 6.
  line["n"] = previous_ + lines_ + 1;
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  if (out) out << line.dump() << '\n';
  if (!out) {
    // Analytics never stop the game; say it once.
    if (!writeFailed_) LogError("analytics: cannot append to " + file_.string());
    writeFailed_ = true;
    return;
  }
  // Reached only after a successful write, so a failed report's number is used again by the next
  // one.
  ++lines_;
}

}  // namespace game
