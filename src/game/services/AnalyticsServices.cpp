#include "game/services/AnalyticsServices.h"

namespace game {

namespace {
IAnalyticsService*& AnalyticsSlot() {
  static IAnalyticsService* service = nullptr;
  return service;
}
IAttributionService*& AttributionSlot() {
  static IAttributionService* service = nullptr;
  return service;
}
}  // namespace

RecordingAnalyticsService& AnalyticsServices::Recorder() {
  static RecordingAnalyticsService recorder;
  return recorder;
}

IAnalyticsService& AnalyticsServices::Analytics() { return AnalyticsSlot() ? *AnalyticsSlot() : Recorder(); }

IAttributionService& AnalyticsServices::Attribution() {
  return AttributionSlot() ? *AttributionSlot() : Recorder();
}

void AnalyticsServices::SetAnalytics(IAnalyticsService* service) { AnalyticsSlot() = service; }

void AnalyticsServices::SetAttribution(IAttributionService* service) { AttributionSlot() = service; }

}  // namespace game
