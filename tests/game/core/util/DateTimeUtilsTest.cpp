/*
 * Checks the weekly Friday boundary, which falls at 00:00 UTC: the Friday that began the current
 * week, the next one, and the time left until it. Dates are fixed, so the results do not depend on
 * the clock.
 */
#include "game/core/util/DateTimeUtils.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

DateTime Utc(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0, int32_t ms = 0) {
  return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}

TEST(DateTimeUtilsTest, FridayOfWeekIsTheLatestFridayOnOrBefore) {
  // 2026-12-25 is a Friday.
  const struct {
    DateTime date;
    DateTime friday;
  } cases[] = {
      {Utc(2026, 12, 25, 23, 59), Utc(2026, 12, 25)},  // Friday late: the same day
      {Utc(2026, 12, 25), Utc(2026, 12, 25)},          // Friday 00:00
      {Utc(2026, 12, 24, 12), Utc(2026, 12, 18)},      // Thursday: six days before
      {Utc(2026, 12, 27, 8), Utc(2026, 12, 25)},       // Sunday: two days before
      {Utc(2027, 1, 1, 1), Utc(2027, 1, 1)},           // across a year end
  };
  for (const auto& c : cases) {
    const DateTime friday = DateTimeUtils::GetFridayOfWeek(c.date);
    EXPECT_EQ(friday, c.friday) << c.date.ToString();
    EXPECT_EQ(friday.Kind(), DateTimeKind::Utc);
  }
  // The calendar begins on a Monday, so the Friday before it cannot be represented and the date
  // comes back unchanged.
  EXPECT_EQ(DateTimeUtils::GetFridayOfWeek(DateTime::MinValue()), DateTime::MinValue());
  const DateTime early(2 * engine::TimeSpan::TicksPerDay);  // 0001-01-03, before any Friday
  EXPECT_EQ(DateTimeUtils::GetFridayOfWeek(early), early);
}

TEST(DateTimeUtilsTest, NextFridayAndTheTimeUntilIt) {
  // Friday midnight already belongs to the new week, so the next Friday is seven days on, not the
  // same moment.
  EXPECT_EQ(DateTimeUtils::GetNextFridayUtc(Utc(2026, 12, 25)), Utc(2027, 1, 1));  // exactly Friday 00:00
  EXPECT_EQ(DateTimeUtils::GetNextFridayUtc(Utc(2026, 12, 23, 10)), Utc(2026, 12, 25));
  EXPECT_EQ(DateTimeUtils::GetTimeUntilNextFridayUtc(Utc(2026, 12, 24, 23)), engine::TimeSpan(1, 0, 0));
  // Part seconds are cut off: half a second left gives 0, and one and a half gives 1.
  EXPECT_EQ(DateTimeUtils::GetSecondsUntilNextFriday(Utc(2026, 12, 24, 23, 59, 59, 500)), 0);
  EXPECT_EQ(DateTimeUtils::GetSecondsUntilNextFriday(Utc(2026, 12, 24, 23, 59, 58, 500)), 1);
  EXPECT_EQ(DateTimeUtils::GetSecondsUntilNextFriday(Utc(2026, 12, 25)), 7 * 24 * 3600);
}

}  // namespace
}  // namespace game
