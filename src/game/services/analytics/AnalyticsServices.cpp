#include "game/services/analytics/AnalyticsServices.h"

namespace game {

engine::json::Json AnalyticsValueJson(const AnalyticsValue& value) {
  struct ToJson {
    engine::json::Json operator()(std::monostate) const { return nullptr; }
    engine::json::Json operator()(int32_t v) const { return v; }
    engine::json::Json operator()(double v) const { return v; }
    engine::json::Json operator()(bool v) const { return v; }
    engine::json::Json operator()(const std::string& v) const { return v; }
  };
  return std::visit(ToJson{}, value);
}

engine::json::Json AnalyticsMapJson(const AnalyticsParameterMap& map) {
  engine::json::Json out = engine::json::Json::object();
  for (const auto& [key, value] : map) out[key] = AnalyticsValueJson(value);
  return out;
}

}  // namespace game
