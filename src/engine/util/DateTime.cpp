/*
 * Turns a count of 100-nanosecond ticks into calendar fields, text, Unix time, a packed integer or
 * local time, and back. Calendar work rests on one pair of inverse steps, DateToTicks and
 * GetDateParts. Range checks belong to the public entry points and to Clamp and SaturatedTicks,
 * because the private Unchecked constructor that builds most results tests nothing. Both parsers
 * walk a Cursor through the text, gather fields and hand them to Compose, which validates them and
 * applies a zone. Local time goes through OffsetOfWallTime, which settles repeated and skipped
 * hours. The only mutable shared state here is the replaceable clock source, guarded by a mutex.
 */
#include "engine/util/DateTime.h"

#include "engine/util/DateTimeCulture.h"

#include "engine/util/PatternText.h"

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

// Two to the 62nd, one past the largest value the 62-bit tick field of the packed form can hold. A
// Local time whose UTC ticks are negative is stored by adding this, and TryFromBinary takes it off
// again.
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr int64_t kUnixEpochSeconds = DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;  // 62135596800
constexpr int64_t kMinUnixSeconds = -kUnixEpochSeconds;
// The last whole second of year 9999, 253402300799. Checking seconds against these two limits
// first keeps the later multiplication by TicksPerSecond from overflowing.
constexpr int64_t kMaxUnixSeconds = DateTime::MaxTicks / TimeSpan::TicksPerSecond - kUnixEpochSeconds;

// Entry m - 1 holds the days before month m. The thirteenth entry is the length of the year, so
// December can be measured by subtraction like the rest and the month search in GetDateParts has a
// bound to stop at.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Used for parsing only, so parsed names are English; ToString takes its names from the culture it
// is given.
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
// The position of a name gives the month number when parsing, so the order matters.
constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                          "July",    "August",   "September", "October", "November", "December"};

// The bytes of the UTF-8 character that starts with `lead` (the 't' pattern takes one character).
std::size_t Utf8Length(char lead) {
  // The cast matters where char is signed: a lead byte of 0x80 or above would otherwise be
  // negative and pass the one-byte test.
  const auto byte = static_cast<unsigned char>(lead);
  if (byte < 0x80) return 1;
  if ((byte & 0xE0) == 0xC0) return 2;
  if ((byte & 0xF0) == 0xE0) return 3;
  return 4;
}

// Guards the slot below. Both are function-local statics, built on first use, so the clock can be
// read even while other globals are still being initialised.
std::mutex& NowMutex() {
  static std::mutex mutex;
  return mutex;
}

// Hand out and use this reference only with NowMutex held. An empty function means the system
// clock.
DateTime::NowSource& NowSourceSlot() {
  static DateTime::NowSource source;
  return source;
}

int64_t SystemUtcTicks() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

// Holds a result inside the date range where a zone shift near year 1 or 9999, or a replaced
// clock, could carry it outside.
int64_t Clamp(int64_t ticks) { return ticks < DateTime::MinTicks ? DateTime::MinTicks : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks); }

using pattern::Pad;
using pattern::RepeatCount;

// The sign is split off first so that hours and minutes come from a positive number: -330 minutes
// gives 5 and 30, written "-05:30" in form 3. Forms 1 and 2 leave the minutes out.
std::string OffsetText(TimeSpan offset, int form) {  // form 1 "+9", 2 "+09", 3 "+09:00"
  const int64_t minutesTotal = offset.Ticks() / TimeSpan::TicksPerMinute;
  const char sign = minutesTotal < 0 ? '-' : '+';
  const int64_t magnitude = minutesTotal < 0 ? -minutesTotal : minutesTotal;
  const int64_t hours = magnitude / 60;
  const int64_t minutes = magnitude % 60;
  std::string out(1, sign);
  if (form == 1) return out + std::to_string(hours);
  out += Pad(hours, 2);
  if (form == 3) out += ":" + Pad(minutes, 2);
  return out;
}

// An unknown letter gives an empty view, which both callers turn into std::nullopt. The separators
// in quotes stay fixed under any culture, while a bare '/' or ':' is replaced by the culture's own
// in ToString.
std::string_view StandardPattern(char letter) {
  switch (letter) {
    case 'd': return "MM/dd/yyyy";
    case 'D': return "dddd, dd MMMM yyyy";
    case 'f': return "dddd, dd MMMM yyyy HH:mm";
    case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g': return "MM/dd/yyyy HH:mm";
    case 'G': return "MM/dd/yyyy HH:mm:ss";
    case 'M': case 'm': return "MMMM dd";
    case 'O': case 'o': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'R': case 'r': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't': return "HH:mm";
    case 'T': return "HH:mm:ss";
    case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'Y': case 'y': return "yyyy MMMM";
    default: return {};
  }
}

// ---- parsing helpers ----

struct Cursor {
  std::string_view text;
  std::size_t pos = 0;

  bool AtEnd() const { return pos >= text.size(); }
  // Returns '\0' at the end, so callers can test for a sign, a separator or a digit without a
  // bounds check of their own.
  char Peek() const { return AtEnd() ? '\0' : text[pos]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos;
    return true;
  }
  // Between min and max digits.
  bool Digits(std::size_t min, std::size_t max, int64_t& value, std::size_t* count = nullptr) {
    // Reads greedily up to max digits and leaves the rest: two calls with a limit of 2 split
    // "0930" into 9 and 30. The position moves even on failure, so callers give up rather than
    // retry from here.
    const std::size_t start = pos;
    value = 0;
    while (!AtEnd() && pos - start < max && text[pos] >= '0' && text[pos] <= '9') {
      value = value * 10 + (text[pos] - '0');
      ++pos;
    }
    if (count) *count = pos - start;
    return pos - start >= min;
  }
  // Compares without regard to ASCII case and moves the position only on a full match, which lets
  // the callers try one name after another from the same place.
  bool Word(std::string_view word) {
    if (text.size() - pos < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char a = text[pos + i];
      char b = word[i];
      if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
      if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
      if (a != b) return false;
    }
    pos += word.size();
    return true;
  }
};

// Fraction digits as ticks (first seven digits; the rest are dropped).
bool Fraction(Cursor& c, std::size_t min, std::size_t max, int64_t& ticks) {
  // Scales the digits to seven places: "5" becomes 5, then six zeros are added for 5000000 ticks,
  // half a second. Digits past the seventh are consumed but not rounded in.
  std::size_t count = 0;
  int64_t value = 0;
  const std::size_t start = c.pos;
  while (!c.AtEnd() && c.pos - start < max && c.Peek() >= '0' && c.Peek() <= '9') {
    if (count < 7) {
      value = value * 10 + (c.Peek() - '0');
      ++count;
    }
    ++c.pos;
  }
  if (c.pos - start < min) return false;
  for (std::size_t i = count; i < 7; ++i) value *= 10;
  ticks = value;
  return true;
}

// Z, or ±hh[:mm], or ±hhmm; no zone at all is accepted too (hasZone stays false).
bool Zone(Cursor& c, bool& hasZone, int64_t& offsetTicks) {
  if (c.Take('Z') || c.Take('z')) {
    hasZone = true;
    offsetTicks = 0;
    return true;
  }
  const char sign = c.Peek();
  // No sign means no zone, which is a success that consumes nothing. Stray text here is caught by
  // the callers' own end checks.
  if (sign != '+' && sign != '-') return true;
  ++c.pos;
  int64_t hours = 0;
  int64_t minutes = 0;
  if (!c.Digits(2, 2, hours)) return false;
  if (c.Take(':')) {
    if (!c.Digits(2, 2, minutes)) return false;
  } else if (!c.AtEnd()) {
    // After the hours the text must end, or go on with a colon or two minute digits, so "+09"
    // passes and "+09x" fails.
    if (!c.Digits(2, 2, minutes)) return false;
  }
  if (hours > 14 || minutes > 59) return false;
  hasZone = true;
  // Positive means local time ahead of UTC, so Compose subtracts it: 12:00+09:00 is 03:00 UTC.
  offsetTicks = (hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute) * (sign == '-' ? -1 : 1);
  return true;
}

std::optional<DateTime> Compose(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second,
                                int64_t fractionTicks, bool hasZone, int64_t offsetTicks, DateTimeKind kind) {
  // Checked while the values are still 64 bits wide, because narrowing a long run of digits to
  // int32_t first could turn it into a valid-looking field.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  if (day < 1 || day > DateTime::DaysInMonth(static_cast<int32_t>(year), static_cast<int32_t>(month))) return std::nullopt;
  auto date = DateTime::TryCreate(static_cast<int32_t>(year), static_cast<int32_t>(month), static_cast<int32_t>(day),
                                  static_cast<int32_t>(hour), static_cast<int32_t>(minute), static_cast<int32_t>(second));
  if (!date) return std::nullopt;
  // Added after TryCreate, which takes nothing finer than milliseconds.
  int64_t ticks = date->Ticks() + fractionTicks;
  if (hasZone) {
    ticks -= offsetTicks;
    kind = DateTimeKind::Utc;
  }
  // The range is tested again because the zone can move a valid date out of it:
  // 0001-01-01T00:00+01:00 would fall before the first tick and gives std::nullopt.
  return DateTime::TryFromTicks(ticks, kind);
}

}  // namespace

// ---------------------------------------------------------------- construction

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
  if (ticks < MinTicks || ticks > MaxTicks) throw std::out_of_range("DateTime ticks out of range");
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind) {
  auto value = TryCreate(year, month, day, hour, minute, second, millisecond, kind);
  if (!value) throw std::out_of_range("DateTime component out of range");
  *this = *value;
}

std::optional<DateTime> DateTime::TryFromTicks(int64_t ticks, DateTimeKind kind) {
  if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
  return DateTime(ticks, kind, Unchecked{});
}

std::optional<DateTime> DateTime::TryCreate(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                            int32_t second, int32_t millisecond, DateTimeKind kind) {
  // Failure is -1 and not 0, since 0 is the valid first day of year 1. With each field in range
  // the sum cannot pass MaxTicks, so the Unchecked constructor is enough. A leap second, 60, is
  // refused.
  const int64_t date = DateToTicks(year, month, day);
  if (date < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    return std::nullopt;
  }
  return DateTime(date + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                      second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond,
                  kind, Unchecked{});
}

DateTime DateTime::UtcNow() {
  // The source is copied under the lock and called after it is released. The mutex is not
  // recursive, so a source that itself used these clock functions would deadlock if called inside.
  NowSource source;
  {
    std::lock_guard lock(NowMutex());
    source = NowSourceSlot();
  }
  return DateTime(Clamp(source ? source() : SystemUtcTicks()), DateTimeKind::Utc, Unchecked{});
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
// Midnight of the device's local day, which near midnight can differ from the UTC day.
DateTime DateTime::Today() { return Now().Date(); }

DateTime::NowSource DateTime::SetUtcNowSource(NowSource source) {
  std::lock_guard lock(NowMutex());
  // The swap leaves the previous source in the parameter, which is then returned so the caller can
  // restore it.
  std::swap(NowSourceSlot(), source);
  return source;
}

DateTime::NowSource DateTime::UtcNowSource() {
  std::lock_guard lock(NowMutex());
  return NowSourceSlot();
}

// ---------------------------------------------------------------- calendar

bool DateTime::IsLeapYear(int32_t year) { return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0); }

// Subtracts neighbouring table entries: February 2024 is 60 - 31 = 29.
int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
  if (month < 1 || month > 12 || year < 1 || year > 9999) return 0;
  const auto& days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[static_cast<std::size_t>(month)] - days[static_cast<std::size_t>(month - 1)];
}

// Counts whole days since 0001-01-01: the days of the past years, their leap days, the past months
// and the past days of this month. For 2024-01-31 that is 2023 * 365 + 505 - 20 + 5 + 0 + 30 =
// 738915.
int64_t DateTime::DateToTicks(int32_t year, int32_t month, int32_t day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return -1;
  if (day < 1 || day > DaysInMonth(year, month)) return -1;
  const auto& days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  const int64_t y = year - 1;
  const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[static_cast<std::size_t>(month - 1)] + day - 1;
  return n * TimeSpan::TicksPerDay;
}

// The inverse of DateToTicks, peeling off cycles of 400, 100, 4 and 1 years. Day 738915 gives 5
// cycles of 400 with 8430 left, 0 centuries, 5 blocks of four with 1125 left, and 3 years with 30
// left: year 2000 + 20 + 3 + 1 = 2024, day 30 of the year counted from 0, January 31.
void DateTime::GetDateParts(int32_t& year, int32_t& month, int32_t& day) const {
  int64_t n = _ticks / TimeSpan::TicksPerDay;
  const int64_t y400 = n / 146097;
  n -= y400 * 146097;
  int64_t y100 = n / 36524;
  // The last day of a 400-year cycle is day 146096, and 146096 / 36524 is 4, one century too many.
  // Holding it at 3 keeps 31 December of year 400 from becoming a day of year 401.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  const int64_t y4 = n / 1461;
  n -= y4 * 1461;
  int64_t y1 = n / 365;
  // The same correction for the leap day that ends a four-year block: 1460 / 365 is 4, but the day
  // still belongs to the fourth year.
  if (y1 == 4) y1 = 3;
  n -= y1 * 365;
  year = static_cast<int32_t>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  // The fourth year of a block is a leap year, except in the last block of a century (year 100),
  // unless that century closes the 400-year cycle (year 400).
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const auto& days = leap ? kDaysToMonth366 : kDaysToMonth365;
  int m = 1;
  while (n >= days[static_cast<std::size_t>(m)]) ++m;
  month = m;
  day = static_cast<int32_t>(n - days[static_cast<std::size_t>(m - 1)] + 1);
}

int32_t DateTime::Year() const {
  int32_t y = 0, m = 0, d = 0;
  GetDateParts(y, m, d);
  return y;
}

int32_t DateTime::Month() const {
  int32_t y = 0, m = 0, d = 0;
  GetDateParts(y, m, d);
  return m;
}

int32_t DateTime::Day() const {
  int32_t y = 0, m = 0, d = 0;
  GetDateParts(y, m, d);
  return d;
}

int32_t DateTime::DayOfYear() const {
  int32_t y = 0, m = 0, d = 0;
  GetDateParts(y, m, d);
  const auto& days = IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
  // Counts from 1, so 1 March 2024 is 60 + 1 = 61.
  return days[static_cast<std::size_t>(m - 1)] + d;
}

DayOfWeek DateTime::GetDayOfWeek() const {
  // Day 0, 0001-01-01, is a Monday, hence the added 1 with Sunday as 0. For 2024-01-31, 738916 % 7
  // is 3, Wednesday.
  return static_cast<DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return WithTicks(_ticks - _ticks % TimeSpan::TicksPerDay); }

DateTime DateTime::StartOfMonth() const {
  int32_t y = 0, m = 0, d = 0;
  GetDateParts(y, m, d);
  return WithTicks(DateToTicks(y, m, 1));
}

// ---------------------------------------------------------------- arithmetic

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Compares with the room left before the limit instead of adding first, because the sum itself
  // could overflow.
  if ((ticks > 0 && _ticks > MaxTicks - ticks) || (ticks < 0 && _ticks < MinTicks - ticks)) {
    throw std::out_of_range("DateTime arithmetic out of range");
  }
  return WithTicks(_ticks + ticks);
}

DateTime DateTime::operator-(TimeSpan span) const {
  // The lowest 64-bit value has no positive counterpart, so negating it would overflow.
  if (span.Ticks() == INT64_MIN) throw std::out_of_range("DateTime arithmetic out of range");
  return AddTicks(-span.Ticks());
}

namespace {
// Half an hour gives 18000000000 ticks. NaN, infinities and oversized products are rejected before
// the cast, since converting a double that does not fit int64_t is undefined. AddTicks then checks
// the exact sum.
int64_t UnitsToTicks(double value, int64_t ticksPerUnit) {
  const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  if (!std::isfinite(ticks) || std::fabs(ticks) > static_cast<double>(DateTime::MaxTicks)) {
    throw std::out_of_range("DateTime arithmetic out of range");
  }
  return static_cast<int64_t>(ticks);
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const { return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerMillisecond)); }
DateTime DateTime::AddSeconds(double value) const { return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMinutes(double value) const { return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddHours(double value) const { return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddDays(double value) const { return AddTicks(UnitsToTicks(value, TimeSpan::TicksPerDay)); }

namespace {
// The ticks `value` units past `from`, held at the ends of the date range.
int64_t SaturatedTicks(int64_t from, double value, int64_t ticksPerUnit) {
  if (std::isnan(value)) return from;
  // A rough sum in double, which sends infinities and huge spans to an end of the range before the
  // cast below could see them.
  const double target = static_cast<double>(from) + value * static_cast<double>(ticksPerUnit);
  if (target >= static_cast<double>(DateTime::MaxTicks)) return DateTime::MaxTicks;
  if (target <= static_cast<double>(DateTime::MinTicks)) return DateTime::MinTicks;
  const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  const int64_t step = static_cast<int64_t>(ticks);
  // Repeats the test in exact integers: near the upper end neighbouring doubles are 512 ticks
  // apart, so the rough test can miss a small overshoot.
  if (step > 0 && from > DateTime::MaxTicks - step) return DateTime::MaxTicks;
  if (step < 0 && from < DateTime::MinTicks - step) return DateTime::MinTicks;
  return from + step;
}
}  // namespace

DateTime DateTime::AddHoursSaturated(double value) const {
  return WithTicks(SaturatedTicks(_ticks, value, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDaysSaturated(double value) const {
  return WithTicks(SaturatedTicks(_ticks, value, TimeSpan::TicksPerDay));
}

DateTime DateTime::AddMonths(int32_t months) const {
  // 120000 months are 10000 years, more than the whole date range, so nothing reachable is
  // refused.
  if (months < -120000 || months > 120000) throw std::out_of_range("DateTime months out of range");
  int32_t y = 0, m = 0, d = 0;
  GetDateParts(y, m, d);
  // Months count from 0 here so that division by 12 gives the year step and the remainder the
  // month.
  int64_t index = static_cast<int64_t>(m) - 1 + months;
  int64_t year = y;
  if (index >= 0) {
    year += index / 12;
    index %= 12;
  } else {
    // Rounds down where plain division would round toward zero. January minus one month is index
    // -1: the year step is -12 / 12 = -1 and the index becomes 11, December of the year before.
    year += (index - 11) / 12;
    index = ((index % 12) + 12) % 12;
  }
  if (year < 1 || year > 9999) throw std::out_of_range("DateTime arithmetic out of range");
  const auto newMonth = static_cast<int32_t>(index + 1);
  const int32_t maxDay = DaysInMonth(static_cast<int32_t>(year), newMonth);
  // Keeps the day inside the new month. Steps therefore do not add up: 31 January 2024 plus one
  // month twice is 29 March, but plus two months at once is 31 March.
  const int32_t newDay = d > maxDay ? maxDay : d;
  return DateTime(DateToTicks(static_cast<int32_t>(year), newMonth, newDay) + _ticks % TimeSpan::TicksPerDay, _kind,
                  Unchecked{});
}

DateTime DateTime::AddYears(int32_t years) const {
  // Keeps years * 12 within the limit AddMonths accepts. 29 February moved to a common year
  // becomes 28 February.
  if (years < -10000 || years > 10000) throw std::out_of_range("DateTime years out of range");
  return AddMonths(years * 12);
}

// ---------------------------------------------------------------- kinds and time zones

namespace {

struct LocalZone {
  int64_t offset = 0;  // ticks
  bool daylight = false;
};

LocalZone LocalZoneAtUtc(int64_t utcTicks) {
  int64_t seconds = (utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
  // Division rounds toward zero, so half a second before 1970 would give second 0 instead of -1.
  // This step rounds down instead.
  if (utcTicks < DateTime::UnixEpochTicks && (utcTicks - DateTime::UnixEpochTicks) % TimeSpan::TicksPerSecond != 0) --seconds;
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // If the C library cannot convert the instant, the zone counts as UTC without daylight saving.
  if (!localtime_r(&t, &tm)) return {};
  return {static_cast<int64_t>(tm.tm_gmtoff) * TimeSpan::TicksPerSecond, tm.tm_isdst > 0};
}

}  // namespace

TimeSpan DateTime::LocalUtcOffsetAtUtc(int64_t utcTicks) { return TimeSpan(LocalZoneAtUtc(utcTicks).offset); }

TimeSpan DateTime::LocalUtcOffsetAtLocal(int64_t localTicks) { return OffsetOfWallTime(localTicks, false); }

// In New York's spring change, 02:30 under -5 names 07:30 UTC, where -4 already applies, and under
// -4 names 06:30 UTC, where -5 still does. Neither fits, so -5 is used. In autumn, 01:30 names
// 05:30 UTC under -4 and 06:30 UTC under -5, and both fit; ambiguousDaylight then picks between
// them.
TimeSpan DateTime::OffsetOfWallTime(int64_t localTicks, bool ambiguousDaylight) {
  // The offsets a day before and after the wall time (changes are months apart); a wall time
  // fits an offset when the instant it names under that offset has that offset.
  const LocalZone before = LocalZoneAtUtc(localTicks - TimeSpan::TicksPerDay);
  const LocalZone after = LocalZoneAtUtc(localTicks + TimeSpan::TicksPerDay);
  if (before.offset == after.offset) return TimeSpan(LocalZoneAtUtc(localTicks - before.offset).offset);
  const bool fitsBefore = LocalZoneAtUtc(localTicks - before.offset).offset == before.offset;
  const bool fitsAfter = LocalZoneAtUtc(localTicks - after.offset).offset == after.offset;
  if (fitsBefore && fitsAfter) {  // repeated: standard time, unless marked as the daylight occurrence
    if (before.daylight != after.daylight) {
      const LocalZone& daylight = before.daylight ? before : after;
      const LocalZone& standard = before.daylight ? after : before;
      return TimeSpan(ambiguousDaylight ? daylight.offset : standard.offset);
    }
    // An hour can also repeat without a change of daylight saving, when a zone moves its offset
    // back. The flag has no meaning there, and the earlier occurrence is taken.
    return TimeSpan(before.offset);
  }
  if (fitsAfter) return TimeSpan(after.offset);
  return TimeSpan(before.offset);  // fits before only, or skipped: the offset before the change
}

// Sets the mark only if reading the wall time as standard would give a different offset and
// reading it as daylight gives the true one. In New York's autumn change 05:30 UTC becomes a
// marked 01:30 and 06:30 UTC an unmarked one, so each converts back to its own instant.
DateTime DateTime::LocalFromUtc(int64_t utcTicks, int64_t localTicks) {
  DateTime local(localTicks, DateTimeKind::Local, Unchecked{});
  local._ambiguousDaylight = OffsetOfWallTime(localTicks, false).Ticks() != localTicks - utcTicks &&
                             OffsetOfWallTime(localTicks, true).Ticks() == localTicks - utcTicks;
  return local;
}

DateTime DateTime::ToUniversalTime() const {
  if (_kind == DateTimeKind::Utc) return *this;
  // Near the ends of the range the result is held at the limit instead of throwing, so such a
  // value may not convert back to the same ticks.
  return DateTime(Clamp(_ticks - LocalOffset().Ticks()), DateTimeKind::Utc, Unchecked{});
}

DateTime DateTime::ToLocalTime() const {
  if (_kind == DateTimeKind::Local) return *this;
  return LocalFromUtc(_ticks, Clamp(_ticks + LocalUtcOffsetAtUtc(_ticks).Ticks()));
}

int64_t DateTime::ToBinary() const {
  if (_kind == DateTimeKind::Local) {
    // Local times are stored as UTC ticks, so they read back correctly in another time zone.
    int64_t stored = _ticks - LocalOffset().Ticks();
    // A wall time in the first hours of year 1, in a zone ahead of UTC, has negative UTC ticks.
    // Adding the ceiling puts it within a day below two to the 62nd, far above MaxTicks, where the
    // reader can recognise it. The daylight mark is not stored, as the UTC ticks are enough to
    // work it out again.
    if (stored < 0) stored += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalMask);
  }
  const uint64_t kindBits = _kind == DateTimeKind::Utc ? (uint64_t{1} << 62) : 0;
  return static_cast<int64_t>(static_cast<uint64_t>(_ticks) | kindBits);
}

std::optional<DateTime> DateTime::TryFromBinary(int64_t data) {
  const auto bits = static_cast<uint64_t>(data);
  // The top bit alone decides for Local; bit 62 is then masked away.
  if (bits & kLocalMask) {
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // Undoes the wrap from ToBinary: values in the last day below the ceiling stand for negative
    // ticks.
    if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
    int64_t offset = 0;
    // The stored UTC ticks may lie slightly outside the range although the local time is inside
    // it, so the offset is looked up at the nearest valid instant.
    if (ticks < MinTicks) offset = LocalUtcOffsetAtUtc(MinTicks).Ticks();
    else if (ticks > MaxTicks) offset = LocalUtcOffsetAtUtc(MaxTicks).Ticks();
    else offset = LocalUtcOffsetAtUtc(ticks).Ticks();
    ticks += offset;
    // Small values wrap around a day, so times of day still compare.
    if (ticks < 0) ticks += TimeSpan::TicksPerDay;
    if (ticks < MinTicks || ticks > MaxTicks) return std::nullopt;
    return LocalFromUtc(ticks - offset, ticks);
  }
  const auto ticks = static_cast<int64_t>(bits & kTicksMask);
  // The 62-bit field can hold more than MaxTicks, so TryFromTicks still has to reject corrupt
  // values.
  return TryFromTicks(ticks, (bits >> 62) & 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

DateTime DateTime::FromBinary(int64_t data) {
  auto value = TryFromBinary(data);
  if (!value) throw std::invalid_argument("bad packed DateTime data");
  return *value;
}

int64_t DateTime::ToUnixTimeSeconds() const {
  // Ticks are never negative, so dividing before subtracting the epoch rounds down for dates
  // before 1970 too: half a second before it gives -1, not 0.
  return ToUniversalTime().Ticks() / TimeSpan::TicksPerSecond - kUnixEpochSeconds;
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
  return ToUniversalTime().Ticks() / TimeSpan::TicksPerMillisecond - kUnixEpochSeconds * 1000;
}

std::optional<DateTime> DateTime::TryFromUnixTimeSeconds(int64_t seconds) {
  if (seconds < kMinUnixSeconds || seconds > kMaxUnixSeconds) return std::nullopt;
  return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc, Unchecked{});
}

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
  auto value = TryFromUnixTimeSeconds(seconds);
  if (!value) throw std::out_of_range("Unix seconds out of range");
  return *value;
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
  // The extra 999 admits the milliseconds of the last second of year 9999.
  if (milliseconds < kMinUnixSeconds * 1000 || milliseconds > kMaxUnixSeconds * 1000 + 999) {
    throw std::out_of_range("Unix milliseconds out of range");
  }
  return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc, Unchecked{});
}

// ---------------------------------------------------------------- text

std::string DateTime::ToString() const { return *ToString("G"); }

// Dereferenced without a check, which holds while 'o' has an entry in StandardPattern that the
// formatter accepts.
std::string DateTime::ToIsoString() const { return *ToString("o"); }

std::optional<std::string> DateTime::ToString(std::string_view format) const {
  return ToString(format, DateTimeCulture::Invariant());
}

std::optional<std::string> DateTime::ToString(std::string_view format, const DateTimeCulture& culture) const {
  if (format.empty()) format = "G";
  DateTime value = *this;
  // One character is read as a standard format name, so a custom pattern of a single specifier
  // needs a prefix: "%d" is the day, "d" the short date.
  if (format.size() == 1) {
    const std::string_view pattern = StandardPattern(format[0]);
    if (pattern.empty()) return std::nullopt;
    // 'U' has the same pattern as 'F' and differs only in this conversion. The work goes on with
    // the copy, so the fields below must be read from value and not from this object.
    if (format[0] == 'U') value = ToUniversalTime();
    format = pattern;
  }
  int32_t y = 0, mo = 0, d = 0;
  value.GetDateParts(y, mo, d);
  const int64_t fraction = value._ticks % TimeSpan::TicksPerSecond;
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    const std::size_t n = RepeatCount(format, i);
    switch (c) {
      case 'd':
        if (n <= 2) out += Pad(d, static_cast<int>(n));
        else if (n == 3) out += culture.abbreviatedDayNames[static_cast<std::size_t>(value.GetDayOfWeek())];
        else out += culture.dayNames[static_cast<std::size_t>(value.GetDayOfWeek())];
        i += n;
        break;
      case 'M':
        if (n <= 2) out += Pad(mo, static_cast<int>(n));
        else if (n == 3) out += culture.abbreviatedMonthNames[static_cast<std::size_t>(mo - 1)];
        else out += culture.monthNames[static_cast<std::size_t>(mo - 1)];
        i += n;
        break;
      case 'y':
        out += n <= 2 ? Pad(y % 100, static_cast<int>(n)) : Pad(y, static_cast<int>(n));
        i += n;
        break;
      case 'h': {
        // Hours 0 and 12 both show as 12.
        const int hour12 = value.Hour() % 12 == 0 ? 12 : value.Hour() % 12;
        out += Pad(hour12, n >= 2 ? 2 : 1);
        i += n;
        break;
      }
      case 'H':
        out += Pad(value.Hour(), n >= 2 ? 2 : 1);
        i += n;
        break;
      case 'm':
        out += Pad(value.Minute(), n >= 2 ? 2 : 1);
        i += n;
        break;
      case 's':
        out += Pad(value.Second(), n >= 2 ? 2 : 1);
        i += n;
        break;
      case 'f':
      case 'F': {
        if (n > 7) return std::nullopt;
        int64_t scaled = fraction;
        // Cuts digits off without rounding: 1234567 ticks under "fff" give 123. Rounding up could
        // turn .9999 into a full second that the seconds field, already written, would not show.
        for (std::size_t k = n; k < 7; ++k) scaled /= 10;
        std::string digits = Pad(scaled, static_cast<int>(n));
        // 'F' drops trailing zeros, and with none left also the point already written: ".FFF"
        // shows half a second as ".5" and a whole second as nothing.
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        i += n;
        break;
      }
      case 't':
      {
        const std::string_view designator = value.Hour() < 12 ? culture.amDesignator : culture.pmDesignator;
        // A single 't' takes the first character and not the first byte, since a culture's
        // designator may start with a multi-byte one.
        out += n == 1 ? designator.substr(0, designator.empty() ? 0 : Utf8Length(designator.front())) : designator;
        i += n;
        break;
      }
      case '/':
        out += culture.dateSeparator;
        ++i;
        break;
      case ':':
        out += culture.timeSeparator;
        ++i;
        break;
      case 'g':
        out += "A.D.";
        i += n;
        break;
      case 'K':
        // An Unspecified value writes nothing, which keeps the three kinds apart in round-trip
        // text.
        if (value._kind == DateTimeKind::Utc) out += "Z";
        else if (value._kind == DateTimeKind::Local) out += OffsetText(value.LocalOffset(), 3);
        i += n;
        break;
      case 'z': {
        // Unlike 'K', this has to write some offset, so an Unspecified value is treated as local.
        const TimeSpan offset = value._kind == DateTimeKind::Utc ? TimeSpan::Zero() : value.LocalOffset();
        out += OffsetText(offset, n >= 3 ? 3 : static_cast<int>(n));
        i += n;
        break;
      }
      default: {
        const auto literal = pattern::ConsumeLiteral(format, i, out);
        if (literal == pattern::Literal::Malformed) return std::nullopt;
        if (literal == pattern::Literal::NotLiteral) {
          out.push_back(c);
          ++i;
        }
        break;
      }
    }
  }
  return out;
}

std::optional<DateTime> DateTime::TryParseIso(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  Cursor c{text};
  int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0, offset = 0;
  bool hasZone = false;
  if (!c.Digits(4, 4, year)) return std::nullopt;
  const char separator = c.Peek();
  // The separator found here must also follow the month, so "2024-01/02" is refused.
  if (separator != '-' && separator != '/') return std::nullopt;
  ++c.pos;
  if (!c.Digits(1, 2, month) || !c.Take(separator) || !c.Digits(1, 2, day)) return std::nullopt;
  if (c.Take('T') || c.Take('t') || c.Take(' ')) {
    // An hour needs its minutes; only the seconds and the fraction may be left out.
    if (!c.Digits(1, 2, hour) || !c.Take(':') || !c.Digits(2, 2, minute)) return std::nullopt;
    if (c.Take(':')) {
      if (!c.Digits(2, 2, second)) return std::nullopt;
      if (c.Take('.') || c.Take(',')) {
        // Accepts up to 64 digits so that text with finer precision still parses; Fraction keeps
        // the first seven.
        if (!Fraction(c, 1, 64, fraction)) return std::nullopt;
      }
    }
  }
  // A zone may follow the time or the date alone ("2024-01-01Z" is midnight UTC).
  if (!Zone(c, hasZone, offset)) return std::nullopt;
  if (!c.AtEnd()) return std::nullopt;
  return Compose(year, month, day, hour, minute, second, fraction, hasZone, offset, DateTimeKind::Unspecified);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  // The ISO forms start with four digits and the forms below with a month of at most two, so
  // trying ISO first cannot take a text meant for them.
  if (auto iso = TryParseIso(text)) return iso;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // Each attempt must use up the whole text, so a shorter form cannot match the start of a longer
  // one: "1/2/2024 5:06:07 PM" fails the first form on the leftover " PM" and matches the second.
  for (std::string_view format : {"M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss tt", "M/d/yyyy H:mm", "M/d/yyyy"}) {
    if (auto parsed = TryParseExact(text, format)) return parsed;
  }
  return std::nullopt;
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format, DateTimeKind kind) {
  if (format.size() == 1) {
    const std::string_view pattern = StandardPattern(format[0]);
    if (pattern.empty()) return std::nullopt;
    format = pattern;
  }
  Cursor c{text};
  // Fields the format does not mention keep these values, so "HH:mm" alone gives a time on
  // 0001-01-01.
  int64_t year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0, offset = 0;
  bool hasZone = false;
  bool pm = false;
  bool hasMeridiem = false;
  bool twelveHour = false;
  for (std::size_t i = 0; i < format.size();) {
    const char f = format[i];
    const std::size_t n = RepeatCount(format, i);
    bool ok = true;
    switch (f) {
      case 'y':
        if (n <= 2) {
          ok = c.Digits(n, 2, year);
          // Two-digit years pivot at 50: 49 is 2049 and 50 is 1950.
          if (ok) year += year <= 49 ? 2000 : 1900;
        } else {
          // "yyyy" takes exactly four digits, "yyy" three or four.
          ok = c.Digits(n, std::max<std::size_t>(n, 4), year);
        }
        break;
      case 'M':
        if (n <= 2) {
          ok = c.Digits(n, 2, month);
        } else {
          ok = false;
          for (std::size_t m = 0; m < kMonthNames.size() && !ok; ++m) {
            if ((n == 3 && c.Word(kMonthNames[m].substr(0, 3))) || (n > 3 && c.Word(kMonthNames[m]))) {
              month = static_cast<int64_t>(m) + 1;
              ok = true;
            }
          }
        }
        break;
      case 'd':
        if (n <= 2) {
          ok = c.Digits(n, 2, day);
        } else {
          ok = false;
          // The name has to be a weekday, but it is only read past and plays no part in the
          // result.
          for (const auto name : kDayNames) {
            if ((n == 3 && c.Word(name.substr(0, 3))) || (n > 3 && c.Word(name))) {
              ok = true;
              break;
            }
          }
        }
        break;
      case 'H':
      case 'h':
        ok = n <= 2 && c.Digits(n, 2, hour);
        twelveHour |= f == 'h';
        break;
      case 'm':
        ok = n <= 2 && c.Digits(n, 2, minute);
        break;
      case 's':
        ok = n <= 2 && c.Digits(n, 2, second);
        break;
      case 'f':
        // 'f' wants exactly as many digits as it has letters, while 'F' below takes up to that
        // many, or none.
        ok = n <= 7 && Fraction(c, n, n, fraction);
        break;
      case 'F':
        ok = n <= 7 && Fraction(c, 0, n, fraction);
        break;
      case 't':
        hasMeridiem = true;
        if (c.Word(n == 1 ? "A" : "AM")) pm = false;
        else if (c.Word(n == 1 ? "P" : "PM")) pm = true;
        else ok = false;
        break;
      case 'K':
        ok = Zone(c, hasZone, offset);
        break;
      case 'z':
        // Asks for a sign, so unlike 'K' it accepts neither a missing zone nor a 'Z'.
        ok = (c.Peek() == '+' || c.Peek() == '-') && Zone(c, hasZone, offset);
        break;
      case '\'':
      case '"': {
        const std::size_t close = format.find(f, i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view literal = format.substr(i + 1, close - i - 1);
        ok = text.substr(c.pos, literal.size()) == literal;
        c.pos += literal.size();
        i = close + 1;
        continue;
      }
      case '\\':
        if (i + 1 >= format.size()) return std::nullopt;
        ok = c.Take(format[i + 1]);
        i += 2;
        if (!ok) return std::nullopt;
        continue;
      case '%':
        ++i;
        continue;
      default:
        // The run was counted as one, so the text must repeat the character just as often.
        for (std::size_t k = 0; k < n && ok; ++k) ok = c.Take(f);
        break;
    }
    if (!ok) return std::nullopt;
    i += n;
  }
  if (!c.AtEnd()) return std::nullopt;
  if (twelveHour) {
    if (hour < 1 || hour > 12) return std::nullopt;
    // The remainder maps 12 to 0 before the afternoon is added: 12 AM is 0, 12 PM is 12 and 5 PM
    // is 17. Without a designator the hour stays as read.
    if (hasMeridiem) hour = (hour % 12) + (pm ? 12 : 0);
  } else if (hasMeridiem && pm && hour < 12) {
    // A 24-hour field with a PM mark is moved only if it is still a morning hour, so "05 PM" is 17
    // and "17 PM" stays 17.
    hour += 12;
  }
  return Compose(year, month, day, hour, minute, second, fraction, hasZone, offset, kind);
}

}  // namespace engine
