#pragma once
// TimeSpan: a signed duration in 100-nanosecond ticks.
//
//   auto span = engine::TimeSpan::FromSeconds(3725.5);
//   span.Hours() == 1; span.Minutes() == 2; span.Seconds() == 5; span.TotalMinutes() == 62.09...
//   span.ToString()              -> "01:02:05.5000000"   ("c": [-][d.]hh:mm:ss[.fffffff])
//   span.ToString("hh\\:mm\\:ss") -> "01:02:05"           (custom: d h m s f F, literals quoted or escaped)
//
// Components (Days, Hours, ...) are truncated toward zero and carry the span's sign. The From*
// factories round to the nearest tick and saturate at MinValue/MaxValue (NaN gives Zero). In a
// custom format every character that is not a specifier must be quoted or escaped, as in the
// original runtime; such a format returns std::nullopt (so "{0:mm:ss}" fails detectably).

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 600'000'000;
  static constexpr int64_t TicksPerHour = 36'000'000'000;
  static constexpr int64_t TicksPerDay = 864'000'000'000;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
  constexpr TimeSpan(int32_t hours, int32_t minutes, int32_t seconds)
      : _ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
  constexpr TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds = 0)
      : _ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond +
               milliseconds * TicksPerMillisecond) {}

  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
  static TimeSpan FromDays(double value) { return FromUnits(value, TicksPerDay); }
  static TimeSpan FromHours(double value) { return FromUnits(value, TicksPerHour); }
  static TimeSpan FromMinutes(double value) { return FromUnits(value, TicksPerMinute); }
  static TimeSpan FromSeconds(double value) { return FromUnits(value, TicksPerSecond); }
  static TimeSpan FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond); }

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr int32_t Days() const { return static_cast<int32_t>(_ticks / TicksPerDay); }
  constexpr int32_t Hours() const { return static_cast<int32_t>((_ticks / TicksPerHour) % 24); }
  constexpr int32_t Minutes() const { return static_cast<int32_t>((_ticks / TicksPerMinute) % 60); }
  constexpr int32_t Seconds() const { return static_cast<int32_t>((_ticks / TicksPerSecond) % 60); }
  constexpr int32_t Milliseconds() const { return static_cast<int32_t>((_ticks / TicksPerMillisecond) % 1000); }

  constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(_ticks) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(_ticks) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(_ticks) / TicksPerMillisecond; }

  constexpr TimeSpan Duration() const { return TimeSpan(_ticks < 0 ? -_ticks : _ticks); }
  constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
  constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
  constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }
  constexpr TimeSpan& operator+=(TimeSpan other) {
    _ticks += other._ticks;
    return *this;
  }
  constexpr TimeSpan& operator-=(TimeSpan other) {
    _ticks -= other._ticks;
    return *this;
  }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // "c" form: [-][d.]hh:mm:ss[.fffffff]
  std::string ToString() const;
  // "c", "t", "T" (the same), "g" ([-][d:]h:mm:ss[.FFFFFFF]), "G" ([-]d:hh:mm:ss.fffffff) or custom.
  std::optional<std::string> ToString(std::string_view format) const;

  // [ws][-]{ d | [d.]hh:mm[:ss[.fffffff]] }[ws]
  static std::optional<TimeSpan> TryParse(std::string_view text);

 private:
  static TimeSpan FromUnits(double value, int64_t ticksPerUnit);
  int64_t _ticks = 0;
};

}  // namespace engine
