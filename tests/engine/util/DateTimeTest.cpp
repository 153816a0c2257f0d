/*
 * Pins down the behaviour of the date, time span and culture classes with fixed inputs and
 * expected results: calendar fields, arithmetic, packing into 64 bits, zone conversion, formatting
 * and parsing. Most tests walk a table of cases and stream the input into the failure message, so
 * a broken row names itself. Equality of two dates looks at their ticks and not at their kind,
 * which is why kinds are checked on their own. Checks that depend on the local zone run inside a
 * block holding a ScopedTimeZone. The clock source is shared by the whole process, so the test
 * that replaces it also puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <utility>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/DateTimeCulture.h"
#include "engine/util/Format.h"
#include "support/ScopedEnv.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

using support::ScopedTimeZone;

TEST(DateTimeTest, CalendarFieldsLeapYearsAndMonthEnds) {
  struct Case {
    int year, month, days;
  };
  // Century years are leap years only when divisible by 400, hence 28 days for 1900 and 2100 but
  // 29 for 2000. A month or year outside the calendar gives 0 days here instead of throwing.
  for (const Case c : std::vector<Case>{{2024, 2, 29}, {2023, 2, 28}, {1900, 2, 28}, {2000, 2, 29}, {2100, 2, 28},
                                        {2024, 4, 30}, {2024, 12, 31}, {1, 1, 31}, {9999, 12, 31}, {2024, 13, 0}, {0, 1, 0}}) {
    EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
  }
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));

  const DateTime t(2024, 2, 29, 23, 59, 58, 123, DateTimeKind::Utc);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 2);
  EXPECT_EQ(t.Day(), 29);
  EXPECT_EQ(t.Hour(), 23);
  EXPECT_EQ(t.Minute(), 59);
  EXPECT_EQ(t.Second(), 58);
  EXPECT_EQ(t.Millisecond(), 123);
  // 31 days of January plus 29 of February.
  EXPECT_EQ(t.DayOfYear(), 60);
  EXPECT_EQ(t.GetDayOfWeek(), DayOfWeek::Thursday);
  EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(t.Date().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(t.StartOfMonth(), DateTime(2024, 2, 1));
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 23, 59, 58, 123));

  // A tick is 100 ns, counted from 1 January of year 1: 738885 days times 864000000000 ticks a
  // day.
  EXPECT_EQ(DateTime(2024, 1, 1).Ticks(), 638396640000000000LL);
  EXPECT_EQ(DateTime(1, 1, 1).GetDayOfWeek(), DayOfWeek::Monday);
  // A millisecond is 10000 ticks, so 9999 more after .999 reach the very last tick of year 9999;
  // one further would leave the range.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999).Ticks(), DateTime::MaxTicks);
  // Round trip of the calendar over every day boundary of a leap cycle.
  for (int64_t day = 0; day < 146097 * 2; day += 37) {
    // 146097 days make one 400-year cycle. The step of 37 samples two such cycles and lands on
    // varying days and months, so conversion from ticks to fields and back is tried at month ends
    // as well as inside months.
    const DateTime d(day * TimeSpan::TicksPerDay);
    EXPECT_EQ(DateTime(d.Year(), d.Month(), d.Day()), d) << day;
  }
}

TEST(DateTimeTest, AddMonthsClampsToTheMonthEnd) {
  struct Case {
    DateTime from;
    int months;
    DateTime expected;
  };
  // The day is cut to the length of the target month and the time of day is kept: 31 January 12:00
  // plus one month is 29 February 12:00 in 2024. Month counts carry across years in both
  // directions, so 13 months back from January 2024 is December 2022.
  const std::vector<Case> cases = {
      {DateTime(2024, 1, 31, 12, 0, 0), 1, DateTime(2024, 2, 29, 12, 0, 0)},
      {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
      {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
      {DateTime(2024, 12, 15), 1, DateTime(2025, 1, 15)},
      {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
      {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},
      {DateTime(2024, 5, 31), -12, DateTime(2023, 5, 31)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.from.AddMonths(c.months), c.expected) << c.months;
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 2, 28).AddDays(2), DateTime(2024, 3, 1));
  // Fractions of a second are kept to the tick. Rounding to whole milliseconds would give 170000
  // ticks here instead of 166667.
  EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(0.0166667).Ticks() - DateTime(2024, 1, 1).Ticks(), 166667);
  EXPECT_EQ(DateTime(2024, 1, 1).AddHours(-0.5), DateTime(2023, 12, 31, 23, 30, 0));
  EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan::FromDays(29));
  EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
  // A default date is tick 0, so one day less would need negative ticks.
  EXPECT_THROW(DateTime().AddDays(-1), std::out_of_range);
  EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
  // The Try forms report a bad date or tick count with an empty result where the constructor
  // throws.
  EXPECT_FALSE(DateTime::TryCreate(2024, 4, 31));
  EXPECT_FALSE(DateTime::TryFromTicks(-1));
}

TEST(DateTimeTest, PackedBinaryFormKeepsKind) {
  const DateTime utc(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  // The top two bits hold the kind and the lower 62 the ticks. Utc is the value 1, which sets bit
  // 62; an unspecified kind leaves both bits clear, so its packed form equals its ticks.
  EXPECT_EQ(utc.ToBinary(), 638396640000000000LL | 0x4000000000000000LL);
  const DateTime unspecified(2024, 1, 1);
  EXPECT_EQ(unspecified.ToBinary(), 638396640000000000LL);
  // The largest date is included, with and without a kind, to show that its ticks still fit below
  // the kind bits.
  for (const DateTime& d : {utc, unspecified, DateTime(), DateTime::MaxValue(), DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc)}) {
    const auto back = DateTime::TryFromBinary(d.ToBinary());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), d.Ticks());
    EXPECT_EQ(back->Kind(), d.Kind());
  }
  // Ticks beyond the calendar are rejected, not wrapped.
  EXPECT_FALSE(DateTime::TryFromBinary(DateTime::MaxTicks + 1));
  // Here the kind bits read as Utc and the 62 tick bits are all set, which is more than MaxTicks.
  // The next value has the same ticks with no kind; the throwing form reports it as
  // invalid_argument, not out_of_range.
  EXPECT_FALSE(DateTime::TryFromBinary(0x7FFFFFFFFFFFFFFFLL));
  EXPECT_THROW(DateTime::FromBinary(0x3FFFFFFFFFFFFFFFLL), std::invalid_argument);
}

TEST(DateTimeTest, LocalKindPacksAsUtcTicksAndFollowsTheTimeZone) {
  const DateTime local(2024, 6, 1, 9, 0, 0, 0, DateTimeKind::Local);
  // Lives outside both blocks because the value packed in the first zone is unpacked in the
  // second.
  int64_t packed = 0;
  {
    // POSIX zone strings count hours west of Greenwich as positive, so "-9" means nine hours ahead
    // of UTC.
    ScopedTimeZone seoul("KST-9");
    packed = local.ToBinary();
    // A local kind sets the sign bit, making the packed number negative. The shift is done
    // unsigned so that it yields 2 and not a sign-extended value.
    const uint64_t bits = static_cast<uint64_t>(packed);
    EXPECT_EQ(bits >> 62, 2u);
    EXPECT_EQ(static_cast<int64_t>(bits & 0x3FFFFFFFFFFFFFFFULL), DateTime(2024, 6, 1).Ticks());  // 00:00 UTC
    const auto back = DateTime::TryFromBinary(packed);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, local);
    EXPECT_EQ(back->Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), DateTime(2024, 6, 1, 0, 0, 0));
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime(2024, 6, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(), local);
    EXPECT_EQ(*local.ToString("o"), "2024-06-01T09:00:00.0000000+09:00");
    // Unspecified counts as local for UTC conversions, as UTC for local ones.
    EXPECT_EQ(DateTime(2024, 6, 1, 9, 0, 0).ToUnixTimeSeconds(), 1717200000);
    EXPECT_EQ(DateTime(2024, 6, 1, 0, 0, 0).ToLocalTime().Hour(), 9);
    // A local time near the start of the calendar wraps instead of going negative.
    const auto early = DateTime(1, 1, 1, 3, 0, 0, 0, DateTimeKind::Local);
    // 03:00 less nine hours falls six hours before tick 0, yet the packed form must still be
    // accepted on the way back.
    EXPECT_TRUE(DateTime::TryFromBinary(early.ToBinary()));
  }
  {
    // Five hours behind UTC, with daylight time from the second Sunday of March to the first
    // Sunday of November; the changes come at 02:00, the default when the string gives no hour.
    ScopedTimeZone newYork("EST5EDT,M3.2.0,M11.1.0");
    const auto moved = DateTime::TryFromBinary(packed);  // the same instant seen from another zone
    ASSERT_TRUE(moved);
    // Packing stored 00:00 UTC, which in June is 20:00 of the day before at four hours behind. The
    // January check below uses the winter offset of five hours: 12:00 becomes 07:00.
    EXPECT_EQ(*moved, DateTime(2024, 5, 31, 20, 0, 0));
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime().Hour(), 7);
  }
}

// Around New York's changes of 2024: the repeated hour of 3 November is standard time, the
// skipped hour of 10 March moves forward; the packed form and the offset texts follow. A local
// time converted from the first (daylight) occurrence of the repeated hour converts back to it.
TEST(DateTimeTest, LocalTimesAroundDaylightSavingChanges) {
  struct Case {
    int32_t month, day, hour, minute;
    DateTime utc;
    const char* offset;
  };
  // Each UTC value is the local time minus its offset: 00:30 at -04:00 is 04:30, 01:30 at -05:00
  // is 06:30. The skipped 02:30 and the real 03:30 of 10 March both give 07:30 UTC, but their
  // offset texts differ, since 02:30 is read with the standard offset.
  const std::vector<Case> cases = {
      {11, 3, 0, 30, DateTime(2024, 11, 3, 4, 30, 0), "-04:00"},
      {11, 3, 1, 30, DateTime(2024, 11, 3, 6, 30, 0), "-05:00"},  // repeated: standard time
      {11, 3, 2, 30, DateTime(2024, 11, 3, 7, 30, 0), "-05:00"},
      {3, 10, 1, 30, DateTime(2024, 3, 10, 6, 30, 0), "-05:00"},
      {3, 10, 2, 30, DateTime(2024, 3, 10, 7, 30, 0), "-05:00"},  // skipped: 03:30 daylight time
      {3, 10, 3, 30, DateTime(2024, 3, 10, 7, 30, 0), "-04:00"},
  };
  std::vector<const char*> zones = {"EST5EDT,M3.2.0,M11.1.0"};
  // The system's zone database is tried as well where it is installed; elsewhere the POSIX string
  // alone carries the test.
  if (std::ifstream("/usr/share/zoneinfo/America/New_York")) zones.push_back("America/New_York");
  for (const char* zone : zones) {
    ScopedTimeZone newYork(zone);
    for (const auto& c : cases) {
      const DateTime local(2024, c.month, c.day, c.hour, c.minute, 0, 0, DateTimeKind::Local);
      const std::string where = std::string(zone) + " " + *local.ToString("yyyy-MM-dd HH:mm");
      EXPECT_EQ(local.ToUniversalTime(), c.utc) << where;
      EXPECT_EQ(*local.ToString("zzz"), c.offset) << where;
      // The percent sign makes a lone letter a custom specifier; a single letter by itself is
      // taken as a standard format such as "o" or "s".
      EXPECT_EQ(*local.ToString("%K"), c.offset) << where;
      EXPECT_EQ(static_cast<int64_t>(static_cast<uint64_t>(local.ToBinary()) & 0x3FFFFFFFFFFFFFFFULL), c.utc.Ticks())
          << where;
      const DateTime back = DateTime::FromBinary(local.ToBinary());
      // The instant is compared, not the local fields, because the skipped 02:30 comes back from
      // UTC as 03:30.
      EXPECT_EQ(back.ToUniversalTime(), c.utc) << where;
      // The table's UTC values have no kind, and ToLocalTime reads such values as UTC.
      EXPECT_EQ(c.utc.ToLocalTime().ToUniversalTime(), c.utc) << where;
    }
    EXPECT_EQ(DateTime(2024, 3, 10, 2, 30, 0, 0, DateTimeKind::Local).ToUniversalTime().ToLocalTime(),
              DateTime(2024, 3, 10, 3, 30, 0));

    // Both occurrences of 01:30 on 3 November, converted from UTC, convert back to their instant.
    for (const auto& [utc, offset] : {std::pair{DateTime(2024, 11, 3, 5, 30, 0, 0, DateTimeKind::Utc), "-04:00"},
                                      std::pair{DateTime(2024, 11, 3, 6, 30, 0, 0, DateTimeKind::Utc), "-05:00"}}) {
      const DateTime local = utc.ToLocalTime();
      EXPECT_EQ(local, DateTime(2024, 11, 3, 1, 30, 0)) << zone;
      // Both instants show the same local 01:30, so the ticks alone cannot tell them apart. The
      // converted value has to remember which occurrence it came from, and that must survive
      // packing and the addition of minutes below: the daylight 01:30 plus ten is 05:40 UTC.
      EXPECT_EQ(local.ToUniversalTime(), utc) << zone << " " << offset;
      EXPECT_EQ(*local.ToString("zzz"), offset) << zone;
      EXPECT_EQ(DateTime::FromBinary(local.ToBinary()).ToUniversalTime(), utc) << zone << " " << offset;
      EXPECT_EQ(local.AddMinutes(10).ToUniversalTime(), utc.AddMinutes(10)) << zone << " " << offset;
    }
  }
}

TEST(DateTimeTest, UnixTimeAndNowSource) {
  EXPECT_EQ(DateTime(2024, 1, 31, 12, 0, 0, 0, DateTimeKind::Utc).ToUnixTimeSeconds(), 1706702400);
  EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToUnixTimeMilliseconds(), 1704067200000LL);
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime(1970, 1, 1));
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1704067200123LL), DateTime(2024, 1, 1, 0, 0, 0, 123));
  // The first second of year 1 is the lowest Unix time accepted. The checks below take the first
  // second of year 10000 and the second before year 1, which are refused, and the last whole
  // second of 9999, which is MaxValue without its 9999999 trailing ticks.
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(-62135596800LL), DateTime());
  EXPECT_THROW(DateTime::FromUnixTimeSeconds(253402300800LL), std::out_of_range);
  EXPECT_EQ(DateTime::TryFromUnixTimeSeconds(253402300799LL), DateTime::MaxValue().AddTicks(-9999999));
  EXPECT_FALSE(DateTime::TryFromUnixTimeSeconds(1798761600000LL));  // milliseconds read as seconds
  EXPECT_FALSE(DateTime::TryFromUnixTimeSeconds(-62135596801LL));

  // The source returns bare ticks and UtcNow adds the Utc kind. The old source is kept and moved
  // back below, or later tests in the process would see a frozen clock; EXPECT does not leave the
  // test on a mismatch, so the restore is still reached.
  auto previous = DateTime::SetUtcNowSource([] { return DateTime(2025, 9, 22, 0, 0, 0).Ticks(); });
  EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 9, 22));
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  DateTime::SetUtcNowSource(std::move(previous));
  EXPECT_GT(DateTime::UtcNow().Year(), 2020);
}

TEST(DateTimeTest, FormatsTheGameUses) {
  // Single-digit month, day, minute and second, and 45 ms, make missing zero padding visible.
  const DateTime t(2024, 3, 5, 14, 7, 9, 45, DateTimeKind::Utc);
  struct Case {
    const char* format;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"yyyy-MM-dd", "2024-03-05"},
      {"yyyy-MM-dd HH:mm", "2024-03-05 14:07"},
      {"yyyy-MM-dd HH:mm:ss", "2024-03-05 14:07:09"},
      {"yyyy-MM-ddTHH:mm:ssZ", "2024-03-05T14:07:09Z"},
      {"yyyy-MM-ddTHH:mm:ss.fffZ", "2024-03-05T14:07:09.045Z"},
      {"yyyy/MM/dd HH:mm:ss", "2024/03/05 14:07:09"},
      {"HH:mm:ss.fff", "14:07:09.045"},
      {"MM/dd", "03/05"},
      {"yy.MM.dd", "24.03.05"},
      {"yyyy.MM.dd", "2024.03.05"},
      {"d/M h:m tt", "5/3 2:7 PM"},
      {"ddd dddd MMM MMMM", "Tue Tuesday Mar March"},
      {"ss.FFF", "09.045"},
      {"'yyyy'\\H", "yyyyH"},
      {"o", "2024-03-05T14:07:09.0450000Z"},
      {"s", "2024-03-05T14:07:09"},
      {"u", "2024-03-05 14:07:09Z"},
      {"R", "Tue, 05 Mar 2024 14:07:09 GMT"},
      {"K zzz", "Z +00:00"},
      {"", "03/05/2024 14:07:09"},
  };
  for (const auto& c : cases) {
    const auto text = t.ToString(c.format);
    // Must stop the test on failure, as the next line dereferences the result.
    ASSERT_TRUE(text) << c.format;
    EXPECT_EQ(*text, c.expected) << c.format;
  }
  // Capital F drops trailing zeros, and with a zero fraction the point before it goes too.
  EXPECT_EQ(*DateTime(2024, 3, 5, 14, 7, 9).ToString("HH:mm:ss.FFF"), "14:07:09");
  EXPECT_FALSE(t.ToString("Q"));
  // Seven fraction digits are all a tick can express, so eight are refused, as is the unknown
  // letter above.
  EXPECT_FALSE(t.ToString("ffffffff"));
  // Only the first colon separates the index from the format, so the colons in the time pattern
  // reach the date intact.
  EXPECT_EQ(engine::Format("{0:MM/dd} {0:HH:mm:ss.fff}", t), "03/05 14:07:09.045");
  EXPECT_FALSE(engine::TryFormat("{0:J}", t));
}

TEST(DateTimeTest, ParsesIsoAndExactFormats) {
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
    DateTimeKind kind;
  };
  const auto U = DateTimeKind::Utc;
  const auto N = DateTimeKind::Unspecified;
  // An offset is folded into the result, which becomes Utc: 09:00+09:00 is 00:00, and a bare date
  // with +09:00 is 15:00 of the day before. Text without a zone stays Unspecified. Fraction digits
  // past the seventh are cut, not rounded, and spaces around the text are ignored, but other
  // trailing text is refused.
  const std::vector<Case> cases = {
      {"2024-01-01T00:00:00Z", DateTime(2024, 1, 1), U},
      {"2024-01-01T09:00:00+09:00", DateTime(2024, 1, 1), U},
      {"2024-01-01T00:00:00-0130", DateTime(2024, 1, 1, 1, 30, 0), U},
      {"2024-01-01T12:34:56.789Z", DateTime(2024, 1, 1, 12, 34, 56, 789), U},
      {"2024-01-01T12:34:56.12345678901Z", DateTime(2024, 1, 1, 12, 34, 56).AddTicks(1234567), U},
      {"2024-01-01 12:34", DateTime(2024, 1, 1, 12, 34, 0), N},
      {"2024-01-01", DateTime(2024, 1, 1), N},
      {"2024-01-01Z", DateTime(2024, 1, 1), U},
      {"2024-01-01+09:00", DateTime(2023, 12, 31, 15, 0, 0), U},
      {"2024/01/01-0500", DateTime(2024, 1, 1, 5, 0, 0), U},
      {"2024-01-01Zx", std::nullopt, N},
      {"2024-01-01+9", std::nullopt, N},
      {" 2024/02/29 23:59:59 ", DateTime(2024, 2, 29, 23, 59, 59), N},
      {"2023-02-29", std::nullopt, N},
      {"2024-01-01T24:00:00", std::nullopt, N},
      {"2024-01-01T00:00:00+15:00", std::nullopt, N},
      {"2024-1-1x", std::nullopt, N},
      {"", std::nullopt, N},
      {"abc", std::nullopt, N},
      {"0000-01-01", std::nullopt, N},
      {"0001-01-01T00:00:00+01:00", std::nullopt, N},  // before the first instant
  };
  for (const auto& c : cases) {
    const auto parsed = DateTime::TryParseIso(c.text);
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    // Rows that expect a refusal end here, before either optional is dereferenced.
    if (!parsed) continue;
    EXPECT_EQ(*parsed, *c.expected) << c.text;
    EXPECT_EQ(parsed->Kind(), c.kind) << c.text;
  }

  EXPECT_EQ(DateTime::TryParseExact("2024-03-05", "yyyy-MM-dd"), DateTime(2024, 3, 5));
  // The third argument supplies the kind when the text names no zone.
  EXPECT_EQ(DateTime::TryParseExact("2024/03/05 14:07:09", "yyyy/MM/dd HH:mm:ss", U)->Kind(), U);
  EXPECT_EQ(DateTime::TryParseExact("2024-03-05T14:07:09.045Z", "yyyy-MM-ddTHH:mm:ss.fffZ"),
            DateTime(2024, 3, 5, 14, 7, 9, 45));
  // K reads the offset and turns the time into UTC: 14:07 less nine hours is 05:07.
  EXPECT_EQ(DateTime::TryParseExact("2024-03-05T14:07:09+09:00", "yyyy-MM-ddTHH:mm:ssK"), DateTime(2024, 3, 5, 5, 7, 9));
  EXPECT_EQ(DateTime::TryParseExact("05 Mar 24 2:07 PM", "dd MMM yy h:mm tt"), DateTime(2024, 3, 5, 14, 7, 0));
  // Exact parsing trims nothing, wants two digits for MM, and fails if the pattern goes on after
  // the text ends.
  EXPECT_FALSE(DateTime::TryParseExact("2024-03-05 ", "yyyy-MM-dd"));
  EXPECT_FALSE(DateTime::TryParseExact("2024-3-05", "yyyy-MM-dd"));
  EXPECT_FALSE(DateTime::TryParseExact("2024-03-05", "yyyy-MM-dd HH"));

  // The invariant culture's general parse: ISO first, then its month-first forms.
  EXPECT_EQ(DateTime::TryParse("2024-03-05T14:07:09Z")->Kind(), U);
  EXPECT_EQ(DateTime::TryParse("03/05/2024 14:07:09"), DateTime(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(DateTime::TryParse("3/5/2024 2:07:09 PM"), DateTime(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(DateTime::TryParse(" 3/5/2024 "), DateTime(2024, 3, 5));
  // 13 is no month, and there is no second try with the day first.
  EXPECT_FALSE(DateTime::TryParse("13/05/2024"));
  EXPECT_FALSE(DateTime::TryParse("next tuesday"));
}

TEST(TimeSpanTest, ComponentsTotalsAndText) {
  const auto span = TimeSpan::FromSeconds(3725.5);
  EXPECT_EQ(span.Hours(), 1);
  EXPECT_EQ(span.Minutes(), 2);
  EXPECT_EQ(span.Seconds(), 5);
  EXPECT_EQ(span.Milliseconds(), 500);
  // Totals express the whole span in one unit, while the components above split 3725.5 s into 1 h,
  // 2 min, 5 s and 500 ms.
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), 3725.5 / 60);
  EXPECT_EQ(span.ToString(), "01:02:05.5000000");

  const TimeSpan negative = -TimeSpan(1, 2, 3, 4, 5);
  EXPECT_EQ(negative.Days(), -1);
  // The sign is carried by the components, but the text shows it once in front.
  EXPECT_EQ(negative.Hours(), -2);
  EXPECT_EQ(negative.ToString(), "-1.02:03:04.0050000");
  // "g" leaves out what it can, such as trailing zeros of the fraction; "G" prints the days even
  // when 0 and seven fraction digits.
  EXPECT_EQ(*negative.ToString("g"), "-1:2:03:04.005");
  EXPECT_EQ(*TimeSpan(0, 5, 7).ToString("G"), "0:00:05:07.0000000");
  EXPECT_EQ(*TimeSpan(1, 0, 5, 0).ToString("d\\.hh\\:mm"), "1.00:05");
  EXPECT_EQ(*TimeSpan(0, 3, 9).ToString("mm':'ss"), "03:09");
  EXPECT_EQ(*TimeSpan::FromMilliseconds(1234).ToString("s\\.FFF"), "1.234");
  EXPECT_FALSE(TimeSpan(0, 3, 9).ToString("mm:ss"));  // unescaped literal, as the original rejects
  // Its size, 9223372036854775808 ticks, is one more than a signed 64-bit integer can hold, so
  // formatting cannot simply negate the value.
  EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
  // Building a span from a double clamps to the range, and a NaN becomes zero; neither throws.
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
  EXPECT_EQ(engine::Format("{0:hh\\:mm}", TimeSpan(13, 5, 0)), "13:05");

  EXPECT_EQ(TimeSpan::TryParse("1.02:03:04.5"), TimeSpan(1, 2, 3, 4, 500));
  EXPECT_EQ(TimeSpan::TryParse("-00:00:30"), TimeSpan::FromSeconds(-30));
  EXPECT_EQ(TimeSpan::TryParse("12:30"), TimeSpan(12, 30, 0));
  // A number alone counts days. Hours stop at 23 and do not carry into days, and 99999999 days
  // exceed the range of about 10675199.
  EXPECT_EQ(TimeSpan::TryParse("3"), TimeSpan::FromDays(3));
  EXPECT_FALSE(TimeSpan::TryParse("24:00"));
  EXPECT_FALSE(TimeSpan::TryParse("99999999"));
  EXPECT_FALSE(TimeSpan::TryParse("1:2:3:4"));
}

}  // namespace

// Spans a table sets freely (an offer of 2147483647 hours, a pass cycle of -1e300 days) hold at
// the ends of the date range instead of throwing; in range they add exactly as the plain forms.
TEST(DateTimeTest, SaturatedSpansHoldAtTheEndsOfTheRange) {
  const DateTime start(2026, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc);
  // About 245000 years ahead; the plain form throws, which is the contrast to the saturated one.
  EXPECT_THROW((void)start.AddHours(2147483647.0), std::out_of_range);
  // In-range rows take their expected ticks from AddHours itself, so any difference in rounding
  // between the two forms shows up. Infinity clamps like a huge number, while NaN leaves the date
  // unchanged.
  const struct {
    double hours;
    int64_t ticks;
  } cases[] = {
      {36.0, start.AddHours(36.0).Ticks()},
      {-12.5, start.AddHours(-12.5).Ticks()},
      {2147483647.0, DateTime::MaxTicks},
      {1e300, DateTime::MaxTicks},
      {-1e300, DateTime::MinTicks},
      {std::numeric_limits<double>::infinity(), DateTime::MaxTicks},
      {std::numeric_limits<double>::quiet_NaN(), start.Ticks()},
  };
  for (const auto& c : cases) {
    const DateTime end = start.AddHoursSaturated(c.hours);
    EXPECT_EQ(end.Ticks(), c.ticks) << c.hours;
    // The kind has to survive clamping too, not just ordinary addition.
    EXPECT_EQ(end.Kind(), DateTimeKind::Utc);
  }
  EXPECT_EQ(start.AddDaysSaturated(30).Ticks(), start.AddDays(30).Ticks());
  // 3e9 days are about 2.6e21 ticks, beyond a 64-bit integer, so the limit must be applied before
  // the product is converted to one.
  EXPECT_EQ(start.AddDaysSaturated(3.0e9).Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(DateTime::MaxValue().AddHoursSaturated(1).Ticks(), DateTime::MaxTicks);
}

// Under a culture the names, designators and the separators behind '/' and ':' are the culture's;
// quoted text stays as written, and the invariant culture keeps the plain form.
TEST(DateTimeTest, FormatsUnderACulture) {
  const engine::DateTime t(2026, 3, 9, 15, 4, 5);
  const auto& ko = engine::DateTimeCulture::ForLocale("ko-KR");
  // A single t gives the first character of the designator, which is a whole multi-byte character
  // here. The slashes of the date turn into the culture's dashes, but the quoted one stays.
  EXPECT_EQ(t.ToString("yyyy/MM/dd ddd MMM t tt HH:mm '/'", ko), "2026-03-09 월 3월 오 오후 15:04 /");
  EXPECT_EQ(t.ToString("yyyy/MM/dd ddd MMM tt", engine::DateTimeCulture::ForLocale("zh_CN.UTF-8")),
            "2026/03/09 周一 3月 下午");
  // The language code must match as a whole: "kok" begins with "ko" but is not Korean. Comparing
  // addresses shows that an unknown locale yields the shared invariant object itself.
  EXPECT_EQ(&engine::DateTimeCulture::ForLocale("kok-IN"), &engine::DateTimeCulture::Invariant());
  EXPECT_EQ(t.ToString("yyyy/MM/dd ddd MMM tt", engine::DateTimeCulture::ForLocale("fr_FR")), t.ToString("yyyy/MM/dd ddd MMM tt"));
  EXPECT_EQ(t.ToString("ddd MMM t"), "Mon Mar P");
}
