#pragma once
// The analytics and attribution services the game reports to. On this platform they are
// recorders: every event is kept in memory (newest last) for diagnostics and tests; a build
// with the vendor services installs its own implementations with SetAnalytics/SetAttribution.

#include <string>
#include <utility>
#include <vector>

#include "game/services/AnalyticsEventParams.h"

namespace game {

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  // The event by name, with its parameters in text form (none for a bare event).
  virtual void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) = 0;
};

class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void TrackEvent(const std::string& category, const AnalyticsParameterMap& semanticAttributes,
                          const AnalyticsParameterMap& customAttributes) = 0;
};

struct RecordedAnalyticsEvent {
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;
};
struct RecordedAttributionEvent {
  std::string category;
  AnalyticsParameterMap semanticAttributes;
  AnalyticsParameterMap customAttributes;
};

class RecordingAnalyticsService final : public IAnalyticsService, public IAttributionService {
 public:
  void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) override {
    analyticsEvents.push_back({name, parameters});
  }
  void TrackEvent(const std::string& category, const AnalyticsParameterMap& semanticAttributes,
                  const AnalyticsParameterMap& customAttributes) override {
    attributionEvents.push_back({category, semanticAttributes, customAttributes});
  }
  void Clear() {
    analyticsEvents.clear();
    attributionEvents.clear();
  }

  std::vector<RecordedAnalyticsEvent> analyticsEvents;
  std::vector<RecordedAttributionEvent> attributionEvents;
};

class AnalyticsServices {
 public:
  // The process's recorder (the default destination of both services).
  static RecordingAnalyticsService& Recorder();
  static IAnalyticsService& Analytics();
  static IAttributionService& Attribution();
  // nullptr restores the recorder.
  static void SetAnalytics(IAnalyticsService* service);
  static void SetAttribution(IAttributionService* service);
};

}  // namespace game
