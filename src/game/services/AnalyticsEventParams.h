#pragma once
// One analytics event under construction: its name, parameters, attribution fields and one
// routing flag per destination. Built fluently; each operation changes the event and returns it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

using AnalyticsValue = std::variant<int32_t, double, bool, std::string>;

// Keys in the order they were first added; setting a present key replaces its value in place.
using AnalyticsParameterMap = std::vector<std::pair<std::string, AnalyticsValue>>;

// The default text form of a value: decimal integers, "True"/"False", texts unchanged.
std::string AnalyticsValueText(const AnalyticsValue& value);

class AnalyticsEventParams {
 public:
  explicit AnalyticsEventParams(std::string eventName) : EventName(std::move(eventName)) {}

  AnalyticsEventParams& WithParameter(const std::string& key, AnalyticsValue value);
  AnalyticsEventParams& WithAirbridgeAction(std::string action);
  AnalyticsEventParams& WithAirbridgeLabel(std::string label);
  // The analytics service alone: attribution and game server off.
  AnalyticsEventParams& FirebaseOnly();

  std::string EventName;
  std::optional<std::string> AirbridgeAction;
  std::optional<std::string> AirbridgeLabel;
  std::optional<AnalyticsParameterMap> Parameters;  // absent until the first WithParameter
  bool SendToFirebase = true;
  bool SendToAirbridge = true;
  bool SendToServer = false;
};

}  // namespace game
