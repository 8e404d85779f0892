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
class JsonlAnalyticsService final : public IAnalyticsService {
 public:
  JsonlAnalyticsService(std::filesystem::path file, int initDelaySteps);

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
  void Append(nlohmann::json line);

  std::filesystem::path file_;
  int stepsLeft_;
  bool initialized_ = false;
  bool writeFailed_ = false;
  int lines_ = 0;     // written by this session
  int previous_ = 0;  // already in the file
  engine::Event<> onInitialized_;
};

}  // namespace game
