#pragma once

// Helpers shared by the game's test suites: a saved-values store, an analytics service that
// records its reports, captured error logs, and a small asset set for the data registry.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/DataManager.h"
#include "game/core/DataManagerInitializer.h"
#include "game/core/GameData.h"
#include "game/core/Log.h"
#include "game/core/PlaceholderAssets.h"
#include "game/economy/ResourcesData.h"
#include "game/services/AnalyticsService.h"

namespace gametest {

// Records every report as a short text ("start", "level_started 1", "level_completed",
// "level_failed Death"); `onReport` runs inside each report.
class RecordingAnalytics final : public game::IAnalyticsService {
 public:
  bool initialized = true;
  std::vector<std::string> reports;
  std::function<void(const std::string&)> onReport;

  bool IsInitialized() const override { return initialized; }
  engine::Event<>& OnInitialized() override { return onInitialized_; }
  void StartAnalytics() override { Record("start"); }
  void ReportLevelStarted(int level) override { Record("level_started " + std::to_string(level)); }
  void ReportLevelCompleted() override { Record("level_completed"); }
  void ReportLevelFailed(const std::string& reason) override { Record("level_failed " + reason); }

  void Initialize() {
    initialized = true;
    onInitialized_.Raise();
  }

 private:
  void Record(std::string what) {
    reports.push_back(what);
    if (onReport) onReport(what);
  }
  engine::Event<> onInitialized_;
};

// The process-wide services a test installs for itself: its own store, its own analytics
// service, a log capture; the data registry is forgotten when it ends.
struct Services {
  engine::MemoryKeyValueStore store;
  engine::ScopedPrefs prefs{store};
  RecordingAnalytics analytics;
  game::ScopedAnalytics scopedAnalytics{analytics};
  game::LogCapture log;

  ~Services() { game::DataManager::Clear(); }
};

// A perk catalogue with one record per perk, each taken any number of times (up to maxUsage),
// for suites that set perk counts through the saved values.
inline game::PerksData EveryPerk(int maxUsage = 99) {
  game::PerksData perks;
  for (std::string_view name : game::EnumTraits<game::PerkType>::names) {
    game::PerkData p;
    p.name = std::string(name);
    p.icon = "Perk" + p.name;
    p.description = p.name;
    p.usageType = game::PerkUsageType::Multiple;
    p.maxUsageCount = maxUsage;
    perks.allPerks.push_back(p);
  }
  return perks;
}

// A minimal asset set: an experience table, the three resources, a talent catalogue.
struct Assets {
  game::GameData gameData;
  game::ResourcesData resources;
  game::TalentsData talents;

  Assets() {
    gameData.XpPerLevelsList = {{1, 10}, {2, 30}, {3, 60}};
    for (const char* name : {"Coins", "Gems", "XP"}) {
      game::ResourcesTypes r;
      r.name = name;
      resources.Ressources.push_back(r);
    }
    talents.allPerks = {game::TalentData{"Health"}, game::TalentData{"Armor"}};
  }

  // Adds the registry filler to a scene being built (it must come first).
  void AddRegistry(engine::Scene& scene) {
    auto& init = scene.CreateObject("DataManagerInitializer").AddComponent<game::DataManagerInitializer>();
    init.gameData = &gameData;
    init.resourceData = &resources;
    init.talentData = &talents;
  }
  void Register() {
    game::DataManager::Initialize(&gameData, &resources, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {},
                                  &talents);
  }
};

}  // namespace gametest

#include <filesystem>
#include <random>
#include <system_error>

namespace gametest {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() / ("railguard-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace gametest
