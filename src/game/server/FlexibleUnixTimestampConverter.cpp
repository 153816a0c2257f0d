/*
 * Reads a JSON timestamp, given as an integer, a date string or a string of digits, into 64-bit
 * milliseconds, and writes it back as an integer or null. ParseDateTimeMs moves one cursor from
 * left to right through small helpers and accepts the text only if the cursor reaches its end.
 * Whatever cannot be read becomes nullopt, not zero.
 */
#include "game/server/FlexibleUnixTimestampConverter.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <limits>
#include <string>

namespace game {
namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view SPACE = " \t\r\n\f\v";
  size_t begin = text.find_first_not_of(SPACE);
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(SPACE);
  return text.substr(begin, end - begin + 1);
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, size_t& pos, size_t count, int& value) {
  // The cursor moves only once the whole group has matched; after a failure value may hold a
  // partial number, so callers must not use it.
  if (pos + count > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < count; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return true;
}

bool Accept(std::string_view text, size_t& pos, char c) {
  if (pos < text.size() && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

std::optional<int64_t> ParseInt64(std::string_view text) {
  // from_chars takes a minus but no plus, so one plus is removed first. Overflow shows in ec, and
  // trailing text, as in "12a", shows in end.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int64_t> FlexibleUnixTimestampConverter::ParseDateTimeMs(std::string_view input) {
  std::string_view text = Trim(input);
  size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, pos, 4, year)) return std::nullopt;
  // The first separator is remembered because the second must match it: "2024/01/05" is read,
  // "2024-01/05" is refused.
  char separator = pos < text.size() ? text[pos] : '\0';
  if (separator != '-' && separator != '/') return std::nullopt;
  ++pos;
  if (!ReadDigits(text, pos, 2, month) || !Accept(text, pos, separator) || !ReadDigits(text, pos, 2, day)) {
    return std::nullopt;
  }

  int64_t fractionMs = 0;
  if (Accept(text, pos, 'T') || Accept(text, pos, ' ')) {
    if (!ReadDigits(text, pos, 2, hour) || !Accept(text, pos, ':') || !ReadDigits(text, pos, 2, minute)) {
      return std::nullopt;
    }
    if (Accept(text, pos, ':')) {
      if (!ReadDigits(text, pos, 2, second)) return std::nullopt;
      if (Accept(text, pos, '.')) {
        size_t digits = 0;
        // The scale goes 100, 10, 1, then 0, so digits past the third are checked and counted but
        // dropped: ".25" gives 200 + 50 = 250 and ".1234567" gives 123.
        int64_t scale = 100;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
          if (scale > 0) fractionMs += (text[pos] - '0') * scale;
          scale /= 10;
          ++pos;
          ++digits;
        }
        if (digits == 0 || digits > 7) return std::nullopt;
      }
    }
  }

  bool hasZone = false;
  int offsetMinutes = 0;
  if (Accept(text, pos, 'Z')) {
    hasZone = true;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int offsetHours = 0, offsetMins = 0;
    if (!ReadDigits(text, pos, 2, offsetHours)) return std::nullopt;
    // Accepts an offset as "+09", "+09:00" or "+0900"; after a colon the two minute digits are
    // required.
    if (Accept(text, pos, ':')) {
      if (!ReadDigits(text, pos, 2, offsetMins)) return std::nullopt;
    } else if (pos < text.size()) {
      if (!ReadDigits(text, pos, 2, offsetMins)) return std::nullopt;
    }
    if (offsetHours > 14 || offsetMins > 59) return std::nullopt;
    hasZone = true;
    // The sign covers hours and minutes together, so "-05:30" gives -330.
    offsetMinutes = sign * (offsetHours * 60 + offsetMins);
  }
  if (pos != text.size()) return std::nullopt;

  using namespace std::chrono;
  year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                      std::chrono::day(static_cast<unsigned>(day))};
  // ok() knows month lengths and leap years, so 30 February is refused here. A seconds value of 60
  // is refused too.
  if (!date.ok() || year < 1 || hour > 23 || minute > 59 || second > 59) return std::nullopt;

  int64_t seconds = 0;
  if (hasZone) {
    int64_t days = sys_days(date).time_since_epoch().count();
    // The offset is subtracted to reach UTC: "1970-01-02T00:00:00+09:00" gives 86400 - 32400 =
    // 54000 seconds.
    seconds = days * 86400 + hour * 3600 + minute * 60 + second - static_cast<int64_t>(offsetMinutes) * 60;
  } else {
    // Without a zone the text is taken as local time, so the result depends on the time zone of
    // the machine.
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime decide whether daylight saving time applied on that date.
    local.tm_isdst = -1;
    std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1) && !(year == 1969 && month == 12 && day == 31)) return std::nullopt;
    seconds = static_cast<int64_t>(t);
  }
  return seconds * 1000 + fractionMs;
}

std::optional<int64_t> FlexibleUnixTimestampConverter::ReadJson(const nlohmann::ordered_json& token) {
  if (token.is_number_integer()) {
    // Unsigned values above the int64 maximum are refused, since the conversion below would turn
    // them into negative numbers.
    if (token.is_number_unsigned() &&
        token.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      return std::nullopt;
    }
    return token.get<int64_t>();
  }
  if (!token.is_string()) return std::nullopt;
  std::string_view text = Trim(token.get_ref<const std::string&>());
  if (text.empty()) return std::nullopt;
  // A bare number has no date separator, so it fails here and falls through: "20240105" becomes
  // the integer 20240105, not a date.
  if (std::optional<int64_t> ms = ParseDateTimeMs(text)) return ms;
  return ParseInt64(text);
}

nlohmann::ordered_json FlexibleUnixTimestampConverter::WriteJson(const std::optional<int64_t>& value) {
  if (!value) return nullptr;
  return *value;
}

}  // namespace game
