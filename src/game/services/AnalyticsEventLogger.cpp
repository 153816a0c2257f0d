#include "game/services/AnalyticsEventLogger.h"

#include <exception>

#include "game/core/util/RLog.h"
#include "game/services/AnalyticsServices.h"

namespace game {

void AnalyticsEventLogger::LogEvent(const AnalyticsEventParams* eventParams) noexcept {
  if (eventParams == nullptr) return;
  if (eventParams->SendToFirebase) {
    try {
      LogToFirebase(*eventParams);
    } catch (...) {
      RLog::LogError("[AnalyticsEventLogger] Firebase 전송 실패: " + RLog::MessageOf(std::current_exception()));
    }
  }
  if (eventParams->SendToAirbridge) {
    try {
      LogToAirbridge(*eventParams);
    } catch (...) {
      RLog::LogError("[AnalyticsEventLogger] Airbridge 전송 실패: " + RLog::MessageOf(std::current_exception()));
    }
  }
  // The game server's log path joins with the server's feature calls.
}

void AnalyticsEventLogger::LogToFirebase(const AnalyticsEventParams& eventParams) {
  std::vector<std::pair<std::string, std::string>> parameters;
  if (eventParams.Parameters) {
    parameters.reserve(eventParams.Parameters->size());
    for (const auto& [key, value] : *eventParams.Parameters) parameters.emplace_back(key, AnalyticsValueText(value));
  }
  AnalyticsServices::Analytics().LogEvent(eventParams.EventName, parameters);
}

void AnalyticsEventLogger::LogToAirbridge(const AnalyticsEventParams& eventParams) {
  AnalyticsParameterMap semantic;
  if (eventParams.AirbridgeAction && !eventParams.AirbridgeAction->empty()) {
    semantic.emplace_back("action", *eventParams.AirbridgeAction);
  }
  if (eventParams.AirbridgeLabel && !eventParams.AirbridgeLabel->empty()) {
    semantic.emplace_back("label", *eventParams.AirbridgeLabel);
  }
  AnalyticsParameterMap custom;
  if (eventParams.Parameters) custom = *eventParams.Parameters;
  AnalyticsServices::Attribution().TrackEvent(eventParams.EventName, semantic, custom);
}

}  // namespace game
