/*
 * Tracks the current UTC day, week and month and announces when one of them changes.
 * InitializeAsync waits until ServerTimeManager is synced, records the three period starts and
 * launches one PeriodLeftTime loop per period. A loop wakes once a second, reads the clock,
 * publishes the seconds left and hands a new start to PeriodChange, which calls the handlers and
 * then sends the reset message. Independent of these, _activeTasks holds keyed one-shot timers
 * that can be restarted or stopped. Cancellation sources end both kinds, and StopAllTimers cancels
 * them together.
 */
#include "game/server/time/TimeManager.h"

#include <exception>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/util/RLog.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

REGISTER_MANAGER(TimeManager);

namespace {

// Indexed by PeriodIndex, so the order must match its values, as in PERIOD_RULES.
constexpr const char* kLoopErrors[] = {
    "[TimeManager] 일일 타이머 오류: ",
    "[TimeManager] 주간 타이머 오류: ",
    "[TimeManager] 월간 타이머 오류: ",
};

// Only relabels the kind; the ticks are not shifted.
engine::DateTime AsUtc(const engine::DateTime& value) {
  return engine::DateTime::SpecifyKind(value, engine::DateTimeKind::Utc);
}

// Whole seconds from `now` to `target`, the fraction cut off.
int32_t WholeSecondsBetween(const engine::DateTime& now, const engine::DateTime& target) {
  // The longest period, 31 days, is 2678400 seconds and fits an int32_t easily.
  return static_cast<int32_t>((target - now).Ticks() / engine::TimeSpan::TicksPerSecond);
}

template <class Message>
void PublishTimeMessage(pellum::IMessageBrokerService& broker, const engine::DateTime& reset, const engine::DateTime& previous,
             const char* type, int32_t days) {
  Message message;
  message.UpdateValues(reset, previous, type, days);
  broker.PublishSafe(message);
}

}  // namespace

// ---- boundaries ----

engine::DateTime TimeManager::GetStartOfTodayUtc(const engine::DateTime& utcNow) { return AsUtc(utcNow.Date()); }

engine::DateTime TimeManager::GetStartOfWeekUtc(const engine::DateTime& utcNow) {
  const int32_t weekday = static_cast<int32_t>(utcNow.GetDayOfWeek());
  // Counts days back to Monday with Sunday as 0: Monday gives (1+6)%7 = 0, Wednesday 2 and Sunday
  // 6, so Sunday closes the week.
  return GetStartOfTodayUtc(utcNow).AddDays(-((weekday + 6) % 7));
}

engine::DateTime TimeManager::GetStartOfMonthUtc(const engine::DateTime& utcNow) {
  return AsUtc(utcNow.StartOfMonth());
}

engine::DateTime TimeManager::GetStartOfTomorrowUtc(const engine::DateTime& utcNow) {
  return GetStartOfTodayUtc(utcNow).AddDays(1);
}

engine::DateTime TimeManager::GetStartOfNextWeekUtc(const engine::DateTime& utcNow) {
  return GetStartOfWeekUtc(utcNow).AddDays(7);
}

engine::DateTime TimeManager::GetStartOfNextMonthUtc(const engine::DateTime& utcNow) {
  // Adds the month to day 1, which each month has, so no day needs cutting to a shorter month.
  return GetStartOfMonthUtc(utcNow).AddMonths(1);
}

// Pairs the start of the period holding an instant with the start of the one after it. An instant
// exactly on a boundary belongs to the new period, and its countdown runs to the next boundary.
const TimeManager::PeriodRule TimeManager::PERIOD_RULES[3] = {
    {&TimeManager::GetStartOfTodayUtc, &TimeManager::GetStartOfTomorrowUtc},
    {&TimeManager::GetStartOfWeekUtc, &TimeManager::GetStartOfNextWeekUtc},
    {&TimeManager::GetStartOfMonthUtc, &TimeManager::GetStartOfNextMonthUtc},
};

// ---- clock reads ----

ServerTimeManager* TimeManager::ServerClock() const {
  // The lock ends with this method, so the raw pointer is for immediate use and must be fetched
  // again after an await. It is null once the manager is gone, or before InitializeAsync has set
  // it.
  std::shared_ptr<BaseService> clock = _serverTimeManager.lock();
  return static_cast<ServerTimeManager*>(clock.get());
}

engine::DateTime TimeManager::GetCurrentDateTime() const {
  if (ServerTimeManager* clock = ServerClock()) return clock->NowUnscaled();
  // Without a server clock the device clock stands in.
  return engine::DateTime::UtcNow();
}

// Counts seconds from year 1, not from the Unix epoch, and has no device-clock fallback: without a
// manager it answers 0.
int64_t TimeManager::GetCurrentTimeSecTick() const {
  if (ServerTimeManager* clock = ServerClock()) return clock->NowUnscaledSecTick();
  return 0;
}

engine::DateTime TimeManager::GetTodayDate() const {
  if (ServerTimeManager* clock = ServerClock()) return clock->GetTodayStartTime(true);
  return engine::DateTime::UtcNow().Date();
}

TimeManager::EDay TimeManager::GetTodayDayOfWeek() const {
  return static_cast<EDay>(static_cast<int32_t>(GetTodayDate().GetDayOfWeek()));
}

int32_t TimeManager::GetWeekOfYear(const engine::DateTime& date) {
  // Weeks start on Monday; week 1 is the first with at least four days of this year. Days before
  // it belong to the last week of the year before; the last days of December stay in this year.
  constexpr int32_t kMonday = 1;
  constexpr int32_t kFullDays = 4;
  const int32_t dayOfYear = date.DayOfYear() - 1;  // 1 January is day 0
  // Weekday of 1 January modulo 7, possibly negative: Sunday 3 January 2021 gives 0 - 2 = -2,
  // which stands for Friday. The 14 added below keeps the remainder positive.
  const int32_t dayForJan1 = static_cast<int32_t>(date.GetDayOfWeek()) - (dayOfYear % 7);
  int32_t offset = (kMonday - dayForJan1 + 14) % 7;
  // The offset is the distance from 1 January to the first Monday. At 4 or more, the week
  // containing 1 January has enough days to be week 1, so the start moves back before the new
  // year.
  if (offset != 0 && offset >= kFullDays) offset -= 7;
  const int32_t day = dayOfYear - offset;
  // 3 January 2021 has offset 3 and day -1, so it is counted as 31 December 2020. There the offset
  // 5 becomes -2, day is 365 + 2 = 367, and 367 / 7 + 1 gives week 53.
  if (day >= 0) return day / 7 + 1;
  if (date.Year() <= 1) return 1;  // no year before the first to count in
  // Counted as 31 December of the year before.
  return GetWeekOfYear(date.AddDays(-(dayOfYear + 1)));
}

TimeManager::EWeekOddEven TimeManager::GetWeekOddEven() const {
  return GetWeekOfYear(GetTodayDate()) % 2 == 1 ? EWeekOddEven::Odd : EWeekOddEven::Even;
}

float TimeManager::GetDeltaTime(bool useUnscaledWhenPaused) {
  // At time scale 0 the scaled delta is zero, so callers that must go on during a pause get the
  // unscaled one.
  if (useUnscaledWhenPaused && engine::Time::timeScale() <= 0.0f) return engine::Time::unscaledDeltaTime();
  return engine::Time::deltaTime();
}

float TimeManager::GetTime(bool useUnscaledWhenPaused) {
  if (useUnscaledWhenPaused && engine::Time::timeScale() <= 0.0f) return engine::Time::unscaledTime();
  return engine::Time::time();
}

// ---- start-up and shut-down ----

engine::Task<> TimeManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  ServerTimeManager* clock = GetManager<ServerTimeManager>();
  if (clock == nullptr) {
    RLog::LogError("[TimeManager] ServerTimeManager를 찾을 수 없습니다.");
    co_return;
  }
  // Held weakly: the clock may go away while this manager waits or runs.
  _serverTimeManager = clock->weak_from_this();
  if (!co_await WaitForServerTimeSync()) co_return;
  // Must come before the loops: they compare against these starts, and an unset one would look
  // like a change and announce a reset at start-up.
  InitializeTimeTracking();
  PeriodLeftTime(DAY).Forget();
  PeriodLeftTime(WEEK).Forget();
  PeriodLeftTime(MONTH).Forget();
  co_await BaseManager::InitializeAsync();
}

engine::Task<bool> TimeManager::WaitForServerTimeSync() {
  while (true) {
    ServerTimeManager* clock = ServerClock();
    if (clock == nullptr || !engine::IsAlive(this)) co_return false;  // gone while waiting
    if (clock->IsServerTimeSynced()) co_return true;
    co_await engine::Delay(SYNC_POLL_MS);
  }
}

void TimeManager::InitializeTimeTracking() {
  const engine::DateTime now = GetCurrentDateTime();
  for (PeriodIndex period : {DAY, WEEK, MONTH}) _periods[period].start = PERIOD_RULES[period].startOf(now);
}

void TimeManager::Cleanup() {
  if (!IsInitialized()) return;
  // Ends the loops before the handlers they call are cleared.
  StopAllTimers();
  for (Period& period : _periods) {
    period.onChange.Clear();
    period.onTimeChanged.Clear();
  }
  BaseManager::Cleanup();
}

void TimeManager::StopAllTimers() {
  for (Period& period : _periods) {
    if (!period.timerCts) continue;
    period.timerCts->Cancel();
    period.timerCts->Dispose();
    period.timerCts.reset();
  }
  // Moved out before cancelling: a cancelled timer may run on at once and erase its entry from
  // _activeTasks, which would upset a loop over that map.
  std::map<std::string, engine::CancellationTokenSource> timers = std::move(_activeTasks);
  // A moved-from map has no guaranteed content, so it is emptied explicitly.
  _activeTasks.clear();
  for (auto& [key, source] : timers) {
    source.Cancel();
    source.Dispose();
  }
}

// ---- the period loops ----

engine::Task<> TimeManager::PeriodLeftTime(PeriodIndex period) {
  Period& state = _periods[period];
  // A second start for the same period ends the earlier loop, so two never count side by side.
  if (state.timerCts) {
    state.timerCts->Cancel();
    state.timerCts->Dispose();
  }
  state.timerCts.emplace();
  const engine::CancellationToken token = state.timerCts->Token();
  const std::function<void(std::exception_ptr)> onHandlerError = [period](std::exception_ptr error) {
    LogLoopError(period, error);
  };
  try {
    const PeriodRule& rule = PERIOD_RULES[period];
    const engine::DateTime first = GetCurrentDateTime();
    // Gives readers a countdown before the first one-second step has passed.
    state.remain = WholeSecondsBetween(first, rule.nextStartOf(first));
    while (true) {
      // Unscaled, so countdowns and resets go on while the game is paused. Cancelling the token
      // ends the wait with OperationCanceled, which leaves the loop without a log.
      co_await engine::Delay(ONE_SECOND * 1000, engine::DelayType::Unscaled, token);
      // Recomputed from the clock on every step: however long a step took, the countdown and the
      // change detection follow the clock itself.
      const engine::DateTime now = GetCurrentDateTime();
      state.remain = WholeSecondsBetween(now, rule.nextStartOf(now));
      // At 23:59:58.7 the daily value is 1, the remaining 1.3 s cut to whole seconds. A handler's
      // exception goes to the log and does not end the loop.
      state.onTimeChanged.InvokeIsolated(onHandlerError, state.remain);
      const engine::DateTime start = rule.startOf(now);
      // Compares starts, not elapsed time, so a clock that jumps over several days announces one
      // change, to the current day.
      if (state.start.Date() != start.Date()) PeriodChange(period, start);
    }
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    LogLoopError(period, std::current_exception());
  }
}

void TimeManager::PeriodChange(PeriodIndex period, const engine::DateTime& newStart) {
  Period& state = _periods[period];
  if (state.start.Date() == newStart.Date()) return;
  // Stored before anyone is told: FireResetEvent reads the new start from here, and the next step
  // must not see the same change again.
  state.start = newStart;
  state.onChange.InvokeIsolated([period](std::exception_ptr error) { LogLoopError(period, error); }, newStart);
  // A failing broker or message is logged here, so the period loop carries on.
  try {
    FireResetEvent(period);
  } catch (...) {
    LogLoopError(period, std::current_exception());
  }
}

void TimeManager::FireResetEvent(PeriodIndex period) {
  const engine::DateTime reset = _periods[period].start;
  pellum::IMessageBrokerService& broker = MessageBroker();
  switch (period) {
    case DAY:
      // The previous start is counted back from the new one, not taken from the last start seen,
      // so after a longer gap it still names the adjoining period.
      PublishTimeMessage<DailyResetMessage>(broker, reset, reset.AddDays(-1), "Daily", 1);
      return;
    case WEEK:
      PublishTimeMessage<WeeklyResetMessage>(broker, reset, reset.AddDays(-7), "Weekly", 7);
      return;
    case MONTH: {
      // Month lengths differ, so the days are measured: a reset on 1 March gives 28, or 29 in a
      // leap year.
      const engine::DateTime previous = reset.AddMonths(-1);
      PublishTimeMessage<MonthlyResetMessage>(broker, reset, previous, "Monthly", (reset - previous).Days());
      return;
    }
  }
}

void TimeManager::LogLoopError(PeriodIndex period, const std::exception_ptr& error) {
  RLog::LogError(kLoopErrors[period] + RLog::MessageOf(error));
}

// ---- one-shot timers ----

void TimeManager::StartOneShotTimer(const std::string& key, int32_t delayMs, std::function<void()> onFinish) {
  StopOneShotTimer(key);
  engine::CancellationTokenSource source;
  // Stored before the timer starts, so a timer that ends at once finds its entry and removes it.
  _activeTasks.insert_or_assign(key, source);
  OneShotTimerAsync(key, delayMs, std::move(onFinish), source).Forget();
}

void TimeManager::StopOneShotTimer(const std::string& key) {
  const auto found = _activeTasks.find(key);
  if (found == _activeTasks.end()) return;
  // The copy keeps the source usable after the erase. Erasing first means a timer that runs on
  // during Cancel finds no entry left.
  engine::CancellationTokenSource source = found->second;
  _activeTasks.erase(found);
  source.Cancel();
  source.Dispose();
}

// Key, callback and source are taken by value because the coroutine outlives the call that started
// it.
engine::Task<> TimeManager::OneShotTimerAsync(std::string key, int32_t delayMs, std::function<void()> onFinish,
                                              engine::CancellationTokenSource source) {
  // Only this timer's own entry is removed: a restart under the key has put a new one there.
  const auto removeOwnEntry = [this, &key, &source] {
    const auto found = _activeTasks.find(key);
    if (found != _activeTasks.end() && found->second == source) _activeTasks.erase(found);
  };
  std::exception_ptr failure;
  try {
    // Scaled time, so a one-shot timer stands still while the game is paused.
    co_await engine::Delay(delayMs, engine::DelayType::Scaled, source.Token());
    // Removed before the callback, so onFinish can start a new timer under the same key without
    // cancelling this one.
    removeOwnEntry();
    if (onFinish) onFinish();
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    failure = std::current_exception();
  }
  // Covers the cancelled and failed ways out. After a normal finish it changes nothing, even if
  // onFinish has restarted the key, since the new entry has another source.
  removeOwnEntry();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace game
