#pragma once
// A JSON converter for an optional Unix timestamp in milliseconds that the server sends in several
// shapes: a number, a date text, or a text of digits. Declare a record member with it:
//
//   std::optional<int64_t> endTime;
//   ... engine::json::Field<Rec, &Rec::endTime, game::FlexibleUnixTimestampConverter>("endTime")

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/util/Json.h"

namespace game {

class FlexibleUnixTimestampConverter {
 public:
  // null → none; an integer → itself; an empty or blank text → none; a date text → its
  // milliseconds since 1970-01-01T00:00:00Z (a text without a zone is local time); a text of
  // a 64-bit integer → that integer; anything else (a fraction, a boolean, an object, other
  // text) → none.
  static std::optional<int64_t> ReadJson(const nlohmann::ordered_json& token);
  // A number, or null when there is no value.
  static nlohmann::ordered_json WriteJson(const std::optional<int64_t>& value);

  // The date-text rule of ReadJson on its own: any text engine::DateTime::TryParseIso reads
  // ("yyyy-MM-dd", "yyyy-MM-dd HH:mm[:ss[.f…]]", "yyyy-MM-ddTHH:mm[:ss[.f…]]", also with "/"
  // between the date parts, each optionally followed by "Z" or an offset "+HH:mm", "+HHmm" or
  // "+HH"), white space around it ignored.
  static std::optional<int64_t> ParseDateTimeMs(std::string_view text);

  // The record-field converter form of ReadJson/WriteJson (never fails a read).
  bool Read(const engine::json::Json& value, std::optional<int64_t>& out, engine::json::ReadContext&) const {
    out = ReadJson(value);
    return true;
  }
  engine::json::Json Write(const std::optional<int64_t>& value) const { return WriteJson(value); }
};

}  // namespace game
