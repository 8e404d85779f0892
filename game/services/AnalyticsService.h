#pragma once

#include <string>

#include "engine/event/Event.h"

namespace game {

// The publisher's analytics service as the game sees it: an initialised signal awaited at boot,
// and the four reports. It lives for the whole process, across scene loads.
class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual bool IsInitialized() const = 0;
  // Raised once, when the service reports that it is initialised.
  virtual engine::Event<>& OnInitialized() = 0;
  virtual void StartAnalytics() = 0;
  virtual void ReportLevelStarted(int levelNumber) = 0;
  virtual void ReportLevelCompleted() = 0;
  virtual void ReportLevelFailed(const std::string& reason) = 0;
};

// Access to the publisher's SDK. The application installs its service; until then a silent
// service that is already initialised stands in.
class PublisherSdk {
 public:
  static IAnalyticsService& Analytics();
  // Installs `service` (not owned); nullptr goes back to the stand-in.
  static void Use(IAnalyticsService* service);
};

// Installs a service for the lifetime of this object, then restores the previous one.
class ScopedAnalytics {
 public:
  explicit ScopedAnalytics(IAnalyticsService& service);
  ~ScopedAnalytics();
  ScopedAnalytics(const ScopedAnalytics&) = delete;
  ScopedAnalytics& operator=(const ScopedAnalytics&) = delete;

 private:
  IAnalyticsService* previous_;
};

}  // namespace game
