/*
 * Builds an analytics event through chained setters and converts its values to text. Each setter
 * changes the object and returns it, so the order of calls matters: a later call overrides an
 * earlier one for the same key or flag. Parameters and attributes live in shared maps that are
 * created on first use, so a null map means that none were given.
 */
#include "game/services/analytics/AnalyticsEventParams.h"

#include <sstream>
#include <stdexcept>

namespace game {

std::string AnalyticsValueText(const AnalyticsValue& value) {
  struct Text {
    std::string operator()(std::monostate) const { throw std::invalid_argument("Value cannot be null."); }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(double v) const {
      std::ostringstream out;
      // Fifteen significant digits hide binary rounding noise and drop trailing zeros: 0.1 + 0.2
      // gives "0.3" and 2.0 gives "2". Large values switch to exponent form, so 1e15 gives
      // "1e+15".
      out.precision(15);
      out << v;
      return out.str();
    }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const AnalyticsJson& v) const { return v.text; }
  };
  return std::visit(Text{}, value);
}

// Keeps keys unique and in order of first insertion by a linear search: setting a=1, b=2, a=3
// leaves a=3, b=2.
void SetAnalyticsEntry(AnalyticsParameterMap& map, const std::string& key, AnalyticsValue value) {
  for (auto& [existing, stored] : map) {
    if (existing == key) {
      stored = std::move(value);
      return;
    }
  }
  map.emplace_back(key, std::move(value));
}

AnalyticsEventParams& AnalyticsEventParams::WithParameter(const std::string& key, AnalyticsValue value) {
  if (!Parameters) Parameters = std::make_shared<AnalyticsParameterMap>();
  SetAnalyticsEntry(*Parameters, key, std::move(value));
  return *this;
}

AnalyticsEventParams& AnalyticsEventParams::WithParameters(std::shared_ptr<AnalyticsParameterMap> parameters) {
  // Adopts the given map in place of any parameters collected so far. Later WithParameter calls
  // write into that same map, so other holders of it see the change. Passing null clears the
  // parameters.
  Parameters = std::move(parameters);
  return *this;
}

AnalyticsEventParams& AnalyticsEventParams::WithCustomAttribute(const std::string& key, AnalyticsValue value) {
  if (!CustomAttributes) CustomAttributes = std::make_shared<AnalyticsParameterMap>();
  SetAnalyticsEntry(*CustomAttributes, key, std::move(value));
  return *this;
}

AnalyticsEventParams& AnalyticsEventParams::WithAirbridgeAction(std::string action) {
  AirbridgeAction = std::move(action);
  return *this;
}

AnalyticsEventParams& AnalyticsEventParams::WithAirbridgeLabel(std::string label) {
  AirbridgeLabel = std::move(label);
  return *this;
}

AnalyticsEventParams& AnalyticsEventParams::WithAirbridgeCategory(std::string category) {
  AirbridgeCategory = std::move(category);
  return *this;
}

AnalyticsEventParams& AnalyticsEventParams::SetSendToFirebase(bool send) {
  SendToFirebase = send;
  return *this;
}

AnalyticsEventParams& AnalyticsEventParams::SetSendToAirbridge(bool send) {
  SendToAirbridge = send;
  return *this;
}

AnalyticsEventParams& AnalyticsEventParams::SetSendToServer(bool send) {
  SendToServer = send;
  return *this;
}

// Sets all three flags, so earlier routing choices are discarded; a SetSendTo call made afterwards
// can still add a destination.
AnalyticsEventParams& AnalyticsEventParams::FirebaseOnly() {
  SendToFirebase = true;
  SendToAirbridge = false;
  SendToServer = false;
  return *this;
}

AnalyticsEventParams& AnalyticsEventParams::AirbridgeOnly() {
  SendToFirebase = false;
  SendToAirbridge = true;
  SendToServer = false;
  return *this;
}

AnalyticsEventParams& AnalyticsEventParams::ServerOnly() {
  SendToFirebase = false;
  SendToAirbridge = false;
  SendToServer = true;
  return *this;
}

}  // namespace game
