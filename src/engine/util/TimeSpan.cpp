/*
 * Turns a signed count of ticks into duration text and back. Formatting breaks the count into a
 * sign and unsigned components with Split, which the fixed forms and the custom patterns then
 * print. Parsing reads groups of digits from left to right with one moving position, checks their
 * ranges and adds them up to ticks. Patterns and texts that cannot be used give an empty optional
 * rather than an exception.
 */
#include "engine/util/TimeSpan.h"

#include "engine/util/PatternText.h"

#include <cmath>

namespace engine {
namespace {

using pattern::Pad;
using pattern::RepeatCount;

// Magnitudes of the components of a span, safe for MinValue.
struct Parts {
  bool negative = false;
  uint64_t days = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int64_t fraction = 0;  // ticks within the second
};

Parts Split(int64_t ticks) {
  Parts p;
  p.negative = ticks < 0;
  // The magnitude is formed in unsigned arithmetic because the smallest int64_t has no positive
  // counterpart.
  const uint64_t magnitude = p.negative ? (~static_cast<uint64_t>(ticks) + 1) : static_cast<uint64_t>(ticks);
  p.days = magnitude / static_cast<uint64_t>(TimeSpan::TicksPerDay);
  uint64_t rest = magnitude % static_cast<uint64_t>(TimeSpan::TicksPerDay);
  p.hours = static_cast<int>(rest / TimeSpan::TicksPerHour);
  rest %= TimeSpan::TicksPerHour;
  p.minutes = static_cast<int>(rest / TimeSpan::TicksPerMinute);
  rest %= TimeSpan::TicksPerMinute;
  p.seconds = static_cast<int>(rest / TimeSpan::TicksPerSecond);
  p.fraction = static_cast<int64_t>(rest % TimeSpan::TicksPerSecond);
  return p;
}

std::string FractionText(int64_t fraction, int digits, bool trimZeros) {
  int64_t scaled = fraction;
  // Digits past the requested count are cut off, not rounded: 1234567 with three digits gives
  // "123".
  for (int i = digits; i < 7; ++i) scaled /= 10;
  // Padding keeps the leading zeros that carry the value: 500 ticks in seven digits are "0000500",
  // or "00005" when trimmed. A zero fraction trims to an empty text.
  std::string text = Pad(scaled, digits);
  if (trimZeros) {
    while (!text.empty() && text.back() == '0') text.pop_back();
  }
  return text;
}

// Writes magnitudes only and leaves out the sign: minus one hour under "hh" gives "01". A run of
// one specifier is taken as a whole, and its length sets the least number of digits.
std::optional<std::string> Custom(const Parts& p, std::string_view format) {
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    switch (c) {
      case 'd': {
        const std::size_t n = RepeatCount(format, i);
        if (n > 8) return std::nullopt;
        out += Pad(static_cast<int64_t>(p.days), static_cast<int>(n));
        i += n;
        break;
      }
      case 'h':
      case 'm':
      case 's': {
        const std::size_t n = RepeatCount(format, i);
        if (n > 2) return std::nullopt;
        const int value = c == 'h' ? p.hours : (c == 'm' ? p.minutes : p.seconds);
        out += Pad(value, static_cast<int>(n));
        i += n;
        break;
      }
      case 'f':
      case 'F': {
        const std::size_t n = RepeatCount(format, i);
        if (n > 7) return std::nullopt;
        out += FractionText(p.fraction, static_cast<int>(n), c == 'F');
        i += n;
        break;
      }
      default:
        // Anything but a quoted or escaped literal is an error in a duration pattern.
        if (pattern::ConsumeLiteral(format, i, out) != pattern::Literal::Consumed) return std::nullopt;
        break;
    }
  }
  return out;
}

bool ParseNumber(std::string_view text, std::size_t& pos, int64_t& value, std::size_t maxDigits, std::size_t* count = nullptr) {
  const std::size_t start = pos;
  value = 0;
  // Reading stops after `maxDigits` and leaves further digits in place, so the caller's next check
  // meets them: "123" read with a limit of 2 leaves '3'. The limits passed in this file, at most
  // 8, also keep `value` from overflowing.
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < maxDigits) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  if (count) *count = pos - start;
  return pos > start;
}

}  // namespace

TimeSpan TimeSpan::FromUnits(double value, int64_t ticksPerUnit) {
  // NaN would pass both range checks below and reach the cast, which is undefined for it.
  if (std::isnan(value)) return Zero();
  const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // The literal is 2^63 as a double, the first value too large for int64_t. Infinities end here or
  // at the next check.
  if (ticks >= 9.2233720368547758e18) return MaxValue();
  if (ticks <= -9.2233720368547758e18) return MinValue();
  return TimeSpan(static_cast<int64_t>(ticks));
}

std::string TimeSpan::ToString() const {
  const Parts p = Split(_ticks);
  std::string out = p.negative ? "-" : "";
  // Days appear only when there are any, and a dot sets them apart from the hours.
  if (p.days) out += std::to_string(p.days) + ".";
  out += Pad(p.hours, 2) + ":" + Pad(p.minutes, 2) + ":" + Pad(p.seconds, 2);
  // The fraction is appended after the dot rather than as "." + text: GCC 12 at -O3 reports a false
  // -Wrestrict on a literal plus a temporary string (GCC bug 105329).
  if (p.fraction) out.append(1, '.').append(Pad(p.fraction, 7));
  return out;
}

std::optional<std::string> TimeSpan::ToString(std::string_view format) const {
  if (format.empty() || format == "c" || format == "t" || format == "T") return ToString();
  const Parts p = Split(_ticks);
  const std::string sign = p.negative ? "-" : "";
  if (format == "g") {
    std::string out = sign;
    if (p.days) out += std::to_string(p.days) + ":";
    out += std::to_string(p.hours) + ":" + Pad(p.minutes, 2) + ":" + Pad(p.seconds, 2);
    // This short form drops trailing zeros of the fraction, so half a second ends in ".5"; the "G"
    // form below prints days and all seven digits even when they are zero.
    if (p.fraction) out.append(1, '.').append(FractionText(p.fraction, 7, true));
    return out;
  }
  if (format == "G") {
    return sign + std::to_string(p.days) + ":" + Pad(p.hours, 2) + ":" + Pad(p.minutes, 2) + ":" + Pad(p.seconds, 2) +
           "." + Pad(p.fraction, 7);
  }
  return Custom(p, format);
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && text[pos] == '-') {
    negative = true;
    ++pos;
  }
  int64_t first = 0;
  // The first number may be days or hours, which only the character after it tells, so it gets the
  // wider limit of 8 digits.
  if (!ParseNumber(text, pos, first, 8)) return std::nullopt;
  int64_t days = 0;
  int64_t hours = 0;
  int64_t minutes = 0;
  int64_t seconds = 0;
  int64_t fraction = 0;
  // A number alone means days: "5" is five days, while "5:30" is five hours and thirty minutes.
  if (pos == text.size()) {
    days = first;
  } else {
    if (text[pos] == '.') {
      days = first;
      ++pos;
      if (!ParseNumber(text, pos, hours, 2)) return std::nullopt;
    } else {
      hours = first;
    }
    // Minutes are required once hours are given, so "1.02" is refused and "1.02:00" is read.
    if (pos >= text.size() || text[pos] != ':') return std::nullopt;
    ++pos;
    if (!ParseNumber(text, pos, minutes, 2)) return std::nullopt;
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      if (!ParseNumber(text, pos, seconds, 2)) return std::nullopt;
      if (pos < text.size() && text[pos] == '.') {
        ++pos;
        std::size_t digits = 0;
        if (!ParseNumber(text, pos, fraction, 7, &digits)) return std::nullopt;
        // Scales the digits to ticks by their place: ".5" reads as 5 with one digit and grows to
        // 5000000.
        for (std::size_t i = digits; i < 7; ++i) fraction *= 10;
      }
    }
    // Refuses leftover characters and parts out of range instead of carrying them over: "24:00"
    // does not become one day.
    if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  }
  // Keeping a full day in reserve leaves room for the time of day, so neither the sum below nor
  // its negation can overflow.
  if (days > MaxValue().Ticks() / TicksPerDay - 1) return std::nullopt;
  const int64_t ticks = days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond + fraction;
  // The sign applies to the whole sum: "-1.02:00" is minus 26 hours.
  return TimeSpan(negative ? -ticks : ticks);
}

}  // namespace engine
