#pragma once
// Sends one analytics event to each destination its routing selects.

#include "game/services/AnalyticsEventParams.h"

namespace game {

class AnalyticsEventLogger {
 public:
  // Analytics service first, then the attribution service; an empty argument is ignored. Each
  // destination's failure is logged and does not keep the event from the next. Never throws.
  static void LogEvent(const AnalyticsEventParams* eventParams) noexcept;
  static void LogEvent(const AnalyticsEventParams& eventParams) noexcept { LogEvent(&eventParams); }

 private:
  static void LogToFirebase(const AnalyticsEventParams& eventParams);
  static void LogToAirbridge(const AnalyticsEventParams& eventParams);
};

}  // namespace game
