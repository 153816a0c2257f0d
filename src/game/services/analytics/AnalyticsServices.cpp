/*
 * Visits the value variant with one overload per alternative to get its JSON form, and builds a
 * JSON object from a parameter map by converting it entry by entry.
 */
#include "game/services/analytics/AnalyticsServices.h"

#include <optional>

#include "engine/util/Json.h"

namespace game {

engine::json::Json AnalyticsValueJson(const AnalyticsValue& value) {
  struct ToJson {
    engine::json::Json operator()(std::monostate) const { return nullptr; }
    engine::json::Json operator()(int32_t v) const { return v; }
    engine::json::Json operator()(double v) const { return v; }
    engine::json::Json operator()(bool v) const { return v; }
    engine::json::Json operator()(const std::string& v) const { return v; }
    engine::json::Json operator()(const AnalyticsJson& v) const {
      // Text that does not parse is passed on as a plain JSON string, so a malformed structured
      // value still reaches the receiver instead of failing the conversion.
      std::optional<engine::json::Json> parsed = engine::json::Parse(v.text);
      return parsed ? std::move(*parsed) : engine::json::Json(v.text);
    }
  };
  return std::visit(ToJson{}, value);
}

engine::json::Json AnalyticsMapJson(const AnalyticsParameterMap& map) {
  engine::json::Json out = engine::json::Json::object();
  for (const auto& [key, value] : map) out[key] = AnalyticsValueJson(value);
  return out;
}

}  // namespace game
