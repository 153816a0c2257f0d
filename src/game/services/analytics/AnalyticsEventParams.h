#pragma once
// One analytics event under construction: its name, parameters, attribution fields and one
// routing flag per destination. Built fluently; each operation changes the event and returns it.
// A new event goes to the analytics and attribution services, not to the server.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// A structured value (an array or an object) held as its JSON text: the attribution service and
// the server log receive it as JSON, the analytics service as that text.
struct AnalyticsJson {
  explicit AnalyticsJson(std::string json) : text(std::move(json)) {}
  bool operator==(const AnalyticsJson&) const = default;
  std::string text;
};

// std::monostate is an absent value (a missing text): the analytics and server deliveries of such
// an event fail with their log line; the attribution service receives it as null.
using AnalyticsValue = std::variant<std::monostate, int32_t, double, bool, std::string, AnalyticsJson>;

// Keys in the order they were first added; setting a present key replaces its value in place.
using AnalyticsParameterMap = std::vector<std::pair<std::string, AnalyticsValue>>;

// The default text form of a value: decimal integers, "True"/"False", texts unchanged. An absent
// value throws std::invalid_argument.
std::string AnalyticsValueText(const AnalyticsValue& value);
// Sets the entry under `key` in place, or appends it.
void SetAnalyticsEntry(AnalyticsParameterMap& map, const std::string& key, AnalyticsValue value);

class AnalyticsEventParams {
 public:
  explicit AnalyticsEventParams(std::string eventName) : EventName(std::move(eventName)) {}

  AnalyticsEventParams& WithParameter(const std::string& key, AnalyticsValue value);
  // Makes the given map the event's parameters (shared, not copied).
  AnalyticsEventParams& WithParameters(std::shared_ptr<AnalyticsParameterMap> parameters);
  AnalyticsEventParams& WithCustomAttribute(const std::string& key, AnalyticsValue value);
  AnalyticsEventParams& WithAirbridgeValue(AnalyticsValue value) { return WithCustomAttribute("value", std::move(value)); }
  AnalyticsEventParams& WithAirbridgeAction(std::string action);
  AnalyticsEventParams& WithAirbridgeLabel(std::string label);
  AnalyticsEventParams& WithAirbridgeCategory(std::string category);
  AnalyticsEventParams& SetSendToFirebase(bool send);
  AnalyticsEventParams& SetSendToAirbridge(bool send);
  AnalyticsEventParams& SetSendToServer(bool send);
  AnalyticsEventParams& WithServerEnabled() { return SetSendToServer(true); }
  // The analytics service alone: attribution and game server off.
  AnalyticsEventParams& FirebaseOnly();
  AnalyticsEventParams& AirbridgeOnly();
  AnalyticsEventParams& ServerOnly();

  std::string EventName;
  std::optional<std::string> AirbridgeAction;
  std::optional<std::string> AirbridgeLabel;
  std::optional<std::string> AirbridgeCategory;
  std::shared_ptr<AnalyticsParameterMap> Parameters;        // absent until the first WithParameter
  std::shared_ptr<AnalyticsParameterMap> CustomAttributes;  // absent until the first use
  bool SendToFirebase = true;
  bool SendToAirbridge = true;
  bool SendToServer = false;
};

}  // namespace game
