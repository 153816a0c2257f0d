#pragma once
// JSON form of DateTime and TimeSpan fields (include next to Json.h where a record holds one):
// a DateTime is the ISO 8601 text "yyyy-MM-ddTHH:mm:ss[.FFFFFFF][Z|±hh:mm]" and reads back from
// any text DateTime::TryParseIso accepts; a TimeSpan is its "c" text ("1.02:03:04.5000000").
// Record fields holding the packed 64-bit form or Unix times are plain int64_t instead.

#include "engine/util/DateTime.h"
#include "engine/util/Json.h"
#include "engine/util/TimeSpan.h"

namespace engine::json {

template <>
struct JsonValue<DateTime> {
  static bool Read(const Json& value, DateTime& out, ReadContext& ctx) {
    if (!value.is_string()) return ctx.Fail(std::string("expected a date text, got ") + KindName(value));
    auto parsed = DateTime::TryParseIso(value.get_ref<const std::string&>());
    if (!parsed) return ctx.Fail("'" + value.get_ref<const std::string&>() + "' is not a date");
    out = *parsed;
    return true;
  }
  static Json Write(const DateTime& value) { return *value.ToString("yyyy-MM-ddTHH:mm:ss.FFFFFFFK"); }
};

template <>
struct JsonValue<TimeSpan> {
  static bool Read(const Json& value, TimeSpan& out, ReadContext& ctx) {
    if (!value.is_string()) return ctx.Fail(std::string("expected a duration text, got ") + KindName(value));
    auto parsed = TimeSpan::TryParse(value.get_ref<const std::string&>());
    if (!parsed) return ctx.Fail("'" + value.get_ref<const std::string&>() + "' is not a duration");
    out = *parsed;
    return true;
  }
  static Json Write(const TimeSpan& value) { return value.ToString(); }
};

}  // namespace engine::json
