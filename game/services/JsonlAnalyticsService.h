#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/services/AnalyticsService.h"

namespace game {

// Our analytics service: no network; every report is one JSON line appended to a file
// ({"event":"start"}, {"event":"level_started","level":1}, {"event":"level_completed"},
// {"event":"level_failed","reason":"Death"}), each with its running number "n" (counting on from
// the reports already in the file). Like a real SDK
// it reports that it is initialised only after a while: after `initDelaySteps` calls of Tick.
//
// The file is a regular file of the data folder: a symbolic link, FIFO or device in its place is
// set aside ("analytics.jsonl.not-a-file-1") and a fresh file started, and a last line left torn
// by a session that died is ended before the first report of this one. It stays open for the
// session; a file that can't be used costs the reports, never the game.
class JsonlAnalyticsService final : public IAnalyticsService {
 public:
  JsonlAnalyticsService(std::filesystem::path file, int initDelaySteps);
  ~JsonlAnalyticsService() override;
  JsonlAnalyticsService(const JsonlAnalyticsService&) = delete;
  JsonlAnalyticsService& operator=(const JsonlAnalyticsService&) = delete;

  // One application step.
  void Tick();

  bool IsInitialized() const override { return initialized_; }
  engine::Event<>& OnInitialized() override { return onInitialized_; }
  void StartAnalytics() override;
  void ReportLevelStarted(int levelNumber) override;
  void ReportLevelCompleted() override;
  void ReportLevelFailed(const std::string& reason) override;

  const std::filesystem::path& File() const { return file_; }
  int LinesWritten() const { return lines_; }

 private:
  void Open();
  void Append(nlohmann::json line);

  std::filesystem::path file_;
  int stepsLeft_;
  bool initialized_ = false;
  bool writeFailed_ = false;
  int fd_ = -1;
  int lines_ = 0;     // written by this session
  int previous_ = 0;  // already in the file
  engine::Event<> onInitialized_;
};

}  // namespace game
