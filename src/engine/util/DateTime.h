#pragma once
// DateTime: 100-nanosecond ticks since 0001-01-01T00:00:00 (proleptic Gregorian) plus a kind.
//
//   auto t = engine::DateTime(2024, 1, 31, 12, 0, 0, 0, engine::DateTimeKind::Utc);
//   t.AddMonths(1)                  -> 2024-02-29 12:00 (the day is clamped to the month's end)
//   t.GetDayOfWeek()                -> DayOfWeek::Wednesday
//   t.ToUnixTimeSeconds()           -> 1706702400
//   int64_t packed = t.ToBinary();  // 64-bit form: ticks in bits 0..61, kind in bits 62..63
//   engine::DateTime::TryFromBinary(packed)                 -> the same instant and kind
//   t.ToString("yyyy-MM-dd HH:mm")  -> "2024-01-31 12:00"
//   engine::DateTime::TryParseIso("2024-01-01T00:00:00Z")   -> Utc, ticks 638396640000000000
//
// Semantics follow the game's original runtime: comparisons and differences use ticks only
// (kind is ignored); ToUniversalTime/Unix conversions treat Unspecified as local time,
// ToLocalTime treats Unspecified as UTC. The packed form of a Local time stores UTC ticks with the
// top bit set and converts back to the device's local time on reading, as the original does.
// Local time uses the C library's time zone (TZ), so tests can pin it.
//
// Out-of-range results (before year 1 or after 9999) throw std::out_of_range, as the original
// does; the Try* forms return std::nullopt instead. The Add* operations that take a double round
// to the nearest tick.
//
// Formats ("yyyy-MM-dd", "HH:mm:ss.fff", "MM/dd", ...): d dd ddd dddd, M MM MMM MMMM, y yy yyy
// yyyy, h hh H HH, m mm, s ss, f..fffffff, F..FFFFFFF, t tt, K, z zz zzz, ':' '/', 'quoted',
// \escaped, %c; the standard one-letter formats d D f F g G M O R s t T u Y. Invariant culture.

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/util/TimeSpan.h"

namespace engine {

struct DateTimeCulture;

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
 public:
  static constexpr int64_t MinTicks = 0;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Throws std::out_of_range for ticks outside [MinTicks, MaxTicks].
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Throws std::out_of_range for an invalid date or time.
  DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0, int32_t second = 0,
           int32_t millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

  static std::optional<DateTime> TryFromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  static std::optional<DateTime> TryCreate(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                                           int32_t second = 0, int32_t millisecond = 0,
                                           DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }

  // The device clock. Tests replace the source (UTC ticks) with SetUtcNowSource; an empty
  // function restores the system clock. Returns the previous source.
  static DateTime UtcNow();
  static DateTime Now();
  static DateTime Today();
  using NowSource = std::function<int64_t()>;
  static NowSource SetUtcNowSource(NowSource source);
  // A copy of the source in use (empty: the system clock), for a scope that puts it back.
  static NowSource UtcNowSource();

  static bool IsLeapYear(int32_t year);
  static int32_t DaysInMonth(int32_t year, int32_t month);  // 0 for an invalid month or year

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr DateTimeKind Kind() const { return _kind; }
  int32_t Year() const;
  int32_t Month() const;
  int32_t Day() const;
  int32_t DayOfYear() const;
  int32_t Hour() const { return static_cast<int32_t>((_ticks / TimeSpan::TicksPerHour) % 24); }
  int32_t Minute() const { return static_cast<int32_t>((_ticks / TimeSpan::TicksPerMinute) % 60); }
  int32_t Second() const { return static_cast<int32_t>((_ticks / TimeSpan::TicksPerSecond) % 60); }
  int32_t Millisecond() const { return static_cast<int32_t>((_ticks / TimeSpan::TicksPerMillisecond) % 1000); }
  DayOfWeek GetDayOfWeek() const;
  DateTime Date() const;                 // 00:00 of the same day, same kind
  DateTime StartOfMonth() const;         // 00:00 of the first of the month, same kind
  TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }

  DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(double value) const;
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  // As AddHours / AddDays, held at the first or last instant a date can name instead of throwing
  // (NaN adds nothing): for spans a table or a reply sets freely, such as an offer's window.
  DateTime AddHoursSaturated(double value) const;
  DateTime AddDaysSaturated(double value) const;
  DateTime AddMonths(int32_t months) const;
  DateTime AddYears(int32_t years) const;

  DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
  DateTime operator-(TimeSpan span) const;
  TimeSpan operator-(const DateTime& other) const { return TimeSpan(_ticks - other._ticks); }
  bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
  std::strong_ordering operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value._ticks, kind, Unchecked{}); }
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;

  // Packed 64-bit form and back (std::nullopt / std::invalid_argument for bad data).
  int64_t ToBinary() const;
  static std::optional<DateTime> TryFromBinary(int64_t data);
  static DateTime FromBinary(int64_t data);

  int64_t ToUnixTimeSeconds() const;
  int64_t ToUnixTimeMilliseconds() const;
  static DateTime FromUnixTimeSeconds(int64_t seconds);            // Utc; throws std::out_of_range
  static std::optional<DateTime> TryFromUnixTimeSeconds(int64_t seconds);  // Utc; std::nullopt out of range
  static DateTime FromUnixTimeMilliseconds(int64_t milliseconds);  // Utc; throws std::out_of_range

  // Default text: "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;
  // std::nullopt for an unknown standard format letter. Invariant culture.
  std::optional<std::string> ToString(std::string_view format) const;
  // The same under `culture`: its day and month names, AM/PM designators and the separators that
  // '/' and ':' stand for (the one-letter standard formats keep their invariant patterns).
  std::optional<std::string> ToString(std::string_view format, const DateTimeCulture& culture) const;
  // ISO 8601 round-trip text "yyyy-MM-ddTHH:mm:ss.fffffffK".
  std::string ToIsoString() const;

  // ISO 8601: yyyy-MM-dd, optionally followed by 'T' or ' ' and HH:mm[:ss[.fraction]], then
  // optionally (after the time or the date alone) 'Z' or ±hh[:mm] / ±hhmm. A zone gives a Utc
  // result (converted to UTC); none gives Unspecified. Also accepts '/' between the date fields
  // ("yyyy/MM/dd HH:mm:ss"). Space and tab around the text are ignored.
  static std::optional<DateTime> TryParseIso(std::string_view text);
  // A date and time in any form the invariant culture reads: the ISO forms above, then the
  // invariant month-first forms "M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss tt", "M/d/yyyy H:mm" and
  // "M/d/yyyy". The kind is the one the text states (Utc for a zone, else Unspecified).
  static std::optional<DateTime> TryParse(std::string_view text);
  // Exact parse with a custom format of the specifiers above (numeric ones, 'K', 'zzz', literals).
  // The result has `kind`, unless the format reads a zone (K/zzz): then it is converted to Utc.
  static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format,
                                               DateTimeKind kind = DateTimeKind::Unspecified);

  // Offset of the device's local time from UTC at a UTC instant, and at a local wall time. A
  // wall time the clocks pass twice (the hour repeated when daylight saving ends) is standard
  // time; one they skip (the hour lost when it starts) takes the offset before the change, so it
  // moves forward (02:30 on the day New York springs forward is 03:30 daylight time).
  static TimeSpan LocalUtcOffsetAtUtc(int64_t utcTicks);
  static TimeSpan LocalUtcOffsetAtLocal(int64_t localTicks);

 private:
  struct Unchecked {};
  constexpr DateTime(int64_t ticks, DateTimeKind kind, Unchecked) : _ticks(ticks), _kind(kind) {}
  // Same kind (and daylight mark) at other ticks.
  DateTime WithTicks(int64_t ticks) const {
    DateTime result(ticks, _kind, Unchecked{});
    result._ambiguousDaylight = _ambiguousDaylight;
    return result;
  }
  // A local time from a UTC instant, marked when it falls in the repeated hour on its daylight side.
  static DateTime LocalFromUtc(int64_t utcTicks, int64_t localTicks);
  static TimeSpan OffsetOfWallTime(int64_t localTicks, bool ambiguousDaylight);
  TimeSpan LocalOffset() const { return OffsetOfWallTime(_ticks, _ambiguousDaylight); }
  static int64_t DateToTicks(int32_t year, int32_t month, int32_t day);  // -1 when invalid
  void GetDateParts(int32_t& year, int32_t& month, int32_t& day) const;

  int64_t _ticks = 0;
  DateTimeKind _kind = DateTimeKind::Unspecified;
  // A local time in the repeated hour that was converted from its first (daylight) occurrence:
  // it converts back to that instant rather than to standard time. Not part of the value's
  // identity (equality and order compare ticks).
  bool _ambiguousDaylight = false;
};

}  // namespace engine
