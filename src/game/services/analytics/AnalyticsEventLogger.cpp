/*
 * Routes one event to up to three destinations and reshapes it for each. The analytics service
 * gets its parameters as text, the attribution service gets separate semantic and custom JSON
 * objects, and the server gets one flat JSON object. The first two are called directly, while the
 * server log runs as a detached coroutine that handles its own errors.
 */
#include "game/services/analytics/AnalyticsEventLogger.h"

#include <exception>

#include "game/core/managers/Managers.h"
#include "game/core/util/RLog.h"
#include "game/server/ServerManager.h"
#include "game/services/analytics/AnalyticsServices.h"

namespace game {

// An exception leaving a noexcept function ends the program, so each destination has its own try
// block, which also lets the later ones run after a failure.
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
  if (eventParams->SendToServer) {
    try {
      LogToServerAsync(*eventParams).Forget();
    } catch (...) {
      RLog::LogError("[AnalyticsEventLogger] Server 전송 실패: " + RLog::MessageOf(std::current_exception()));
    }
  }
}

void AnalyticsEventLogger::LogToFirebase(const AnalyticsEventParams& eventParams) {
  engine::AnalyticsTextParameters parameters;
  if (eventParams.Parameters) {
    parameters.reserve(eventParams.Parameters->size());
    // AnalyticsValueText throws for an absent value, so a single one keeps the whole event from
    // this destination, not just that parameter.
    for (const auto& [key, value] : *eventParams.Parameters) parameters.emplace_back(key, AnalyticsValueText(value));
  }
  AnalyticsServices::Analytics().LogEvent(eventParams.EventName, parameters);
}

void AnalyticsEventLogger::LogToAirbridge(const AnalyticsEventParams& eventParams) {
  engine::json::Json semantic = engine::json::Json::object();
  if (eventParams.AirbridgeAction && !eventParams.AirbridgeAction->empty()) {
    semantic["action"] = *eventParams.AirbridgeAction;
  }
  if (eventParams.AirbridgeLabel && !eventParams.AirbridgeLabel->empty()) {
    semantic["label"] = *eventParams.AirbridgeLabel;
  }
  engine::json::Json custom = engine::json::Json::object();
  if (eventParams.Parameters) {
    for (const auto& [key, value] : *eventParams.Parameters) custom[key] = AnalyticsValueJson(value);
  }
  if (eventParams.CustomAttributes) {
    // Written after the parameters, so an attribute wins over a parameter of the same key:
    // parameter stage=1 and attribute stage=2 send stage=2.
    for (const auto& [key, value] : *eventParams.CustomAttributes) custom[key] = AnalyticsValueJson(value);
  }
  // An empty category counts as unset, and the event then goes out under its own name.
  const bool hasCategory = eventParams.AirbridgeCategory && !eventParams.AirbridgeCategory->empty();
  AnalyticsServices::Attribution().TrackEvent(hasCategory ? *eventParams.AirbridgeCategory : eventParams.EventName,
                                              semantic, custom);
}

engine::json::Json AnalyticsEventLogger::BuildServerData(const AnalyticsEventParams& eventParams) {
  engine::json::Json data = engine::json::Json::object();
  auto add = [&](const std::shared_ptr<AnalyticsParameterMap>& map) {
    if (!map) return;
    for (const auto& [key, value] : *map) {
      // Throwing here means that no partial record is sent: LogToServerAsync builds the data
      // before it contacts the server.
      if (std::holds_alternative<std::monostate>(value)) throw std::invalid_argument("Value cannot be null.");
      data[key] = AnalyticsValueJson(value);
    }
  };
  add(eventParams.Parameters);
  add(eventParams.CustomAttributes);
  // Action and label share the flat object with the parameters and are written last, so a
  // parameter "action"="open" is replaced by an action of "tap". An empty one leaves the parameter
  // in place.
  if (eventParams.AirbridgeAction && !eventParams.AirbridgeAction->empty()) data["action"] = *eventParams.AirbridgeAction;
  if (eventParams.AirbridgeLabel && !eventParams.AirbridgeLabel->empty()) data["label"] = *eventParams.AirbridgeLabel;
  return data;
}

// Takes the event by value because the caller's object may be gone while the send is still
// pending. The copy still shares the parameter maps, whose contents are copied into JSON before
// the await.
engine::Task<> AnalyticsEventLogger::LogToServerAsync(AnalyticsEventParams eventParams) {
  // LogEvent's own try block has been left by the time an awaited send fails, so such a failure
  // has to be caught here.
  try {
    Managers* root = Managers::Instance();
    ServerManager* server = root != nullptr ? root->GetManager<ServerManager>() : nullptr;
    if (server == nullptr) co_return;
    engine::json::Json data = BuildServerData(eventParams);
    co_await server->SendLogAsync(eventParams.EventName, std::move(data), true);  // the reply is ignored
  } catch (...) {
    RLog::LogError("[AnalyticsEventLogger] Server 전송 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

}  // namespace game
