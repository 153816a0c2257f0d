/*
 * Finds the Friday that opens a date's week and derives the next one, and the time left until it,
 * from that.
 */
#include "game/core/util/DateTimeUtils.h"

namespace game {

engine::DateTime DateTimeUtils::GetFridayOfWeek(const engine::DateTime& date) {
  const int32_t dayOfWeek = static_cast<int32_t>(date.GetDayOfWeek());
  const int32_t friday = static_cast<int32_t>(engine::DayOfWeek::Friday);
  // Adding 7 keeps the remainder from going negative: Thursday gives (-1 + 7) % 7 = 6, Friday 0.
  const int32_t daysBack = (dayOfWeek - friday + 7) % 7;
  const engine::DateTime day = date.Date();
  const int64_t back = static_cast<int64_t>(daysBack) * engine::TimeSpan::TicksPerDay;
  if (day.Ticks() - engine::DateTime::MinValue().Ticks() < back) return date;
  return day.AddTicks(-back);
}

engine::DateTime DateTimeUtils::GetNextFridayUtc(const engine::DateTime& now) {
  const engine::DateTime friday = GetFridayOfWeek(now);
  // Exactly at Friday 00:00 the answer is a week later, so the remaining time is 604800 seconds,
  // not 0.
  return now >= friday ? friday.AddDays(7) : friday;
}

engine::TimeSpan DateTimeUtils::GetTimeUntilNextFridayUtc(const engine::DateTime& now) {
  return GetNextFridayUtc(now) - now;
}

int32_t DateTimeUtils::GetSecondsUntilNextFriday(const engine::DateTime& now) {
  return static_cast<int32_t>(GetTimeUntilNextFridayUtc(now).TotalSeconds());
}

}  // namespace game
