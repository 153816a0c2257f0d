#pragma once
// Sends one analytics event to each destination its routing selects: the analytics service, the
// attribution service (both before LogEvent returns) and the game server's log (started through
// ServerManager::SendLogAsync and not awaited). Each destination's failure is logged and does not
// keep the event from the next. Never throws.

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/services/analytics/AnalyticsEventParams.h"

namespace game {

class AnalyticsEventLogger {
 public:
  // An empty argument is ignored.
  static void LogEvent(const AnalyticsEventParams* eventParams) noexcept;
  static void LogEvent(const AnalyticsEventParams& eventParams) noexcept { LogEvent(&eventParams); }

  // The server log's data object: parameters, then custom attributes, then "action" and "label"
  // when set; a later key replaces an earlier one. Throws for an absent value.
  static engine::json::Json BuildServerData(const AnalyticsEventParams& eventParams);

 private:
  static void LogToFirebase(const AnalyticsEventParams& eventParams);
  static void LogToAirbridge(const AnalyticsEventParams& eventParams);
  static engine::Task<> LogToServerAsync(AnalyticsEventParams eventParams);
};

}  // namespace game
