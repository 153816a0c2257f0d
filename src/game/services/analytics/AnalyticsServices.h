#pragma once
// The analytics and attribution services the game reports to: the engine's stand-ins
// (engine/platform/VendorServices.h), named in the game's namespace, and the conversion of the
// game's event values to the attribution service's JSON attributes.

#include "engine/platform/VendorServices.h"
#include "game/services/analytics/AnalyticsEventParams.h"

namespace game {

using engine::AnalyticsServices;
using engine::IAnalyticsService;
using engine::IAttributionService;
using engine::RecordedAnalyticsEvent;
using engine::RecordedAttributionEvent;
using engine::RecordingAnalyticsService;

// A value in its JSON form: numbers as numbers, booleans as booleans, texts as strings, an absent
// value as null.
engine::json::Json AnalyticsValueJson(const AnalyticsValue& value);
// The map as a JSON object, keys in the map's order.
engine::json::Json AnalyticsMapJson(const AnalyticsParameterMap& map);

}  // namespace game
