/*
 * Holds one process-wide pointer to the current analytics service and falls back to a silent one
 * while it is null. Installing a service, directly or for a scope, just changes that pointer.
 */
#include "game/services/AnalyticsService.h"

namespace game {

namespace {
class SilentAnalytics final : public IAnalyticsService {
 public:
  bool IsInitialized() const override { return true; }
  engine::Event<>& OnInitialized() override { return initialized_; }
  void StartAnalytics() override {}
  void ReportLevelStarted(int) override {}
  void ReportLevelCompleted() override {}
  void ReportLevelFailed(const std::string&) override {}

 private:
  engine::Event<> initialized_;
};

// Returns a reference to the pointer itself so that callers can assign through it.
IAnalyticsService*& Current() {
  static IAnalyticsService* current = nullptr;
  return current;
}
}  // namespace

IAnalyticsService& PublisherSdk::Analytics() {
  static SilentAnalytics standIn;
  IAnalyticsService* s = Current();
  return s ? *s : standIn;
}

void PublisherSdk::Use(IAnalyticsService* service) { Current() = service; }

// The old pointer is saved before the new one is set; nested scopes must therefore end in reverse
// order.
ScopedAnalytics::ScopedAnalytics(IAnalyticsService& service) : previous_(Current()) { Current() = &service; }
ScopedAnalytics::~ScopedAnalytics() { Current() = previous_; }

}  // namespace game
