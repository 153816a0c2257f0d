/*
 * Reads a timestamp by trying the shapes of a JSON value in order: an integer, then a date text,
 * then a text of digits. It keeps no state, and a value that fits none of them becomes an empty
 * optional, not an error.
 */
#include "game/server/time/FlexibleUnixTimestampConverter.h"

#include <charconv>
#include <limits>
#include <string>

#include "engine/util/DateTime.h"
#include "engine/util/String.h"

namespace game {
namespace {

std::optional<int64_t> ParseInt64(std::string_view text) {
  // std::from_chars accepts no leading plus sign, so one is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12x" stops before its end and a number beyond 64 bits sets ec; both are refused.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int64_t> FlexibleUnixTimestampConverter::ParseDateTimeMs(std::string_view text) {
  std::optional<engine::DateTime> parsed = engine::DateTime::TryParseIso(engine::str::TrimView(text));
  if (!parsed) return std::nullopt;
  return parsed->ToUnixTimeMilliseconds();
}

std::optional<int64_t> FlexibleUnixTimestampConverter::ReadJson(const nlohmann::ordered_json& token) {
  if (token.is_number_integer()) {
    // Above 9223372036854775807 an unsigned value would turn negative as int64_t.
    if (token.is_number_unsigned() &&
        token.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      return std::nullopt;
    }
    return token.get<int64_t>();
  }
  if (!token.is_string()) return std::nullopt;
  std::string_view text = engine::str::TrimView(token.get_ref<const std::string&>());
  if (text.empty()) return std::nullopt;
  if (std::optional<int64_t> ms = ParseDateTimeMs(text)) return ms;
  return ParseInt64(text);
}

nlohmann::ordered_json FlexibleUnixTimestampConverter::WriteJson(const std::optional<int64_t>& value) {
  if (!value) return nullptr;
  return *value;
}

}  // namespace game
