#include "game/services/AnalyticsEventParams.h"

#include <sstream>

namespace game {

std::string AnalyticsValueText(const AnalyticsValue& value) {
  struct Text {
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(double v) const {
      std::ostringstream out;
      out.precision(15);
      out << v;
      return out.str();
    }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Text{}, value);
}

AnalyticsEventParams& AnalyticsEventParams::WithParameter(const std::string& key, AnalyticsValue value) {
  if (!Parameters) Parameters.emplace();
  for (auto& [existing, stored] : *Parameters) {
    if (existing == key) {
      stored = std::move(value);
      return *this;
    }
  }
  Parameters->emplace_back(key, std::move(value));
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

AnalyticsEventParams& AnalyticsEventParams::FirebaseOnly() {
  SendToFirebase = true;
  SendToAirbridge = false;
  SendToServer = false;
  return *this;
}

}  // namespace game
