/*
 * Combines two independent sources of time. SetSeasonSchedule stores the season's start and end,
 * and the injected clock is asked anew on each query, so no answer is cached. The season queries
 * compare that instant with the stored window, while PlayStateAt works from the weekday and hour
 * alone and never looks at the season.
 */
#include "game/modes/ark/ArkScheduleService.h"

#include <exception>

#include "game/core/util/DateTimeUtils.h"
#include "game/modes/ark/ArkTime.h"
#include "game/server/records/ArkRecords.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

ArkScheduleService::ArkScheduleService(ClockGetter getNow) : _getNow(std::move(getNow)) {}

ArkScheduleService::ClockGetter ArkScheduleService::ServerClock(std::function<ServerTimeManager*()> getServerTimeManager) {
  return [getServerTimeManager = std::move(getServerTimeManager)]() -> std::optional<engine::DateTime> {
    ServerTimeManager* clock = getServerTimeManager ? getServerTimeManager() : nullptr;
    if (clock == nullptr) return std::nullopt;
    return NormalizeToUtc(clock->NowUnscaled());
  };
}

void ArkScheduleService::SetSeasonSchedule(const ArkSeasonData* seasonData) {
  if (seasonData == nullptr) {
    ClearSchedule();
    return;
  }
  // Each date is parsed on its own, so one can be known without the other: GetTimeRemaining needs
  // just the end, IsArkScheduleActive needs both.
  _seasonStartTime = ParseArkDateTime(seasonData->rankingStartDate);
  _seasonEndTime = ParseArkDateTime(seasonData->rankingEndDate);
}

void ArkScheduleService::ClearSchedule() {
  _seasonStartTime.reset();
  _seasonEndTime.reset();
}

bool ArkScheduleService::IsArkScheduleActive() const {
  const std::optional<engine::DateTime> now = _getNow ? _getNow() : std::nullopt;
  if (!now || !_seasonStartTime || !_seasonEndTime) return false;
  return *now >= *_seasonStartTime && *now <= *_seasonEndTime;
}

bool ArkScheduleService::IsSeasonEndKnown() const {
  // Reading the clock may throw; that counts as an unknown end rather than reaching the caller.
  try {
    return _seasonEndTime.has_value() && _getNow && _getNow().has_value();
  } catch (const std::exception&) {
    return false;
  }
}

engine::TimeSpan ArkScheduleService::GetTimeRemaining() const {
  try {
    const std::optional<engine::DateTime> now = _getNow ? _getNow() : std::nullopt;
    // At the exact end instant this already gives zero, although IsArkScheduleActive still answers
    // true there.
    if (!now || !_seasonEndTime || !(*now < *_seasonEndTime)) return engine::TimeSpan::Zero();
    return *_seasonEndTime - *now;
  } catch (const std::exception&) {
    return engine::TimeSpan::Zero();
  }
}

engine::TimeSpan ArkScheduleService::GetTimeUntilStart() const {
  try {
    const std::optional<engine::DateTime> now = _getNow ? _getNow() : std::nullopt;
    if (!now) return engine::TimeSpan::Zero();
    // With no season start known, the countdown runs to the next Friday, the day PlayStateAt turns
    // Playable.
    if (!_seasonStartTime) return DateTimeUtils::GetTimeUntilNextFridayUtc(*now);
    if (*now < *_seasonStartTime) return *_seasonStartTime - *now;
    return engine::TimeSpan::Zero();
  } catch (const std::exception&) {
    return engine::TimeSpan::Zero();
  }
}

EDungeonScheduleState ArkScheduleService::PlayStateAt(const engine::DateTime& utcNow) {
  switch (utcNow.GetDayOfWeek()) {
    case engine::DayOfWeek::Friday:
    case engine::DayOfWeek::Saturday:
    case engine::DayOfWeek::Sunday:
      return EDungeonScheduleState::Playable;
    case engine::DayOfWeek::Monday:
      // Monday 02:59 still aggregates; from 03:00 the hour test fails and the Ark is closed until
      // Friday.
      return utcNow.Hour() < 3 ? EDungeonScheduleState::RankingAggregating : EDungeonScheduleState::Closed;
    default:
      return EDungeonScheduleState::Closed;
  }
}

EDungeonScheduleState ArkScheduleService::GetCurrentPlayState() const {
  const std::optional<engine::DateTime> now = _getNow ? _getNow() : std::nullopt;
  return now ? PlayStateAt(*now) : EDungeonScheduleState::Closed;
}

}  // namespace game
