#pragma once
// The day, week and month resets of the game (a scene-component manager). All boundaries are UTC
// on the server clock's unscaled time: the day starts at 00:00, the week on Monday at 00:00, the
// month on its 1st at 00:00.
//
// Once the server clock has synced, three loops step once per second of unscaled time. Each step
// recomputes its remaining seconds from the clock (no countdown is kept by subtraction, so none
// falls behind), calls its countdown handlers with them, and when the clock has entered a new
// period stores the new start, calls the change handlers and publishes DailyResetMessage,
// WeeklyResetMessage or MonthlyResetMessage. A handler or message subscriber that throws is
// logged and the others still run; the loops keep running for the rest of the process.
//
// Handlers are plain multicast lists: one added twice is called twice and needs two removals.
// Also: clock reads with a device fallback, frame-time reads for battle code, and named one-shot
// timers on game time.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class ServerTimeManager;

class TimeManager : public BaseManager {
 public:
  static constexpr int32_t ONE_SECOND = 1;
  static constexpr int32_t SYNC_POLL_MS = 100;

  enum class EDay { Sun = 0, Mon = 1, Tue = 2, Wed = 3, Thu = 4, Fri = 5, Sat = 6 };
  enum class EWeekOddEven { Odd = 0, Even = 1 };

  // The current periods (00:00 UTC of the day, Monday 00:00 of the week, the 1st 00:00 of the
  // month) and the seconds to the next start of each.
  engine::DateTime CurrentDay() const { return _periods[DAY].start; }
  engine::DateTime CurrentWeekStartDate() const { return _periods[WEEK].start; }
  engine::DateTime CurrentMonthStartDate() const { return _periods[MONTH].start; }
  int32_t TodayRemainTime() const { return _periods[DAY].remain; }
  int32_t WeekRemainTime() const { return _periods[WEEK].remain; }
  int32_t MonthRemainTime() const { return _periods[MONTH].remain; }
  void SetCurrentDay(engine::DateTime value) { _periods[DAY].start = value; }
  void SetCurrentWeekStartDate(engine::DateTime value) { _periods[WEEK].start = value; }
  void SetCurrentMonthStartDate(engine::DateTime value) { _periods[MONTH].start = value; }
  void SetTodayRemainTime(int32_t value) { _periods[DAY].remain = value; }
  void SetWeekRemainTime(int32_t value) { _periods[WEEK].remain = value; }
  void SetMonthRemainTime(int32_t value) { _periods[MONTH].remain = value; }

  // Change handlers get the new period start; countdown handlers the remaining seconds, every
  // second. Each Register answers a handle for the Unregister of the same list; the member forms
  // remove the most recent binding of that member on that object.
#define VORDAN_TIME_HANDLER_LIST(Changed, List, Arg)                                                      \
  engine::EventHandle RegisterHandler##Changed(std::function<void(Arg)> handler) {                     \
    return List().Add(std::move(handler));                                                             \
  }                                                                                                    \
  bool UnregisterHandler##Changed(engine::EventHandle handle) { return List().Remove(handle); }        \
  template <class C>                                                                                   \
  engine::EventHandle RegisterHandler##Changed(C* owner, void (C::*fn)(Arg)) {                         \
    return List().Add(owner, fn);                                                                      \
  }                                                                                                    \
  template <class C>                                                                                   \
  bool UnregisterHandler##Changed(C* owner, void (C::*fn)(Arg)) {                                      \
    return List().Remove(owner, fn);                                                                   \
  }
  VORDAN_TIME_HANDLER_LIST(OnDayChanged, OnDayChange, engine::DateTime)
  VORDAN_TIME_HANDLER_LIST(OnWeekChanged, OnWeekChange, engine::DateTime)
  VORDAN_TIME_HANDLER_LIST(OnMonthChanged, OnMonthChange, engine::DateTime)
  VORDAN_TIME_HANDLER_LIST(OnTimeChanged, OnTimeChanged, int32_t)
  VORDAN_TIME_HANDLER_LIST(OnWeekTimeChanged, OnWeekTimeChanged, int32_t)
  VORDAN_TIME_HANDLER_LIST(OnMonthTimeChanged, OnMonthTimeChanged, int32_t)
#undef VORDAN_TIME_HANDLER_LIST

  // Boundary arithmetic on a UTC instant; the results are of UTC kind.
  static engine::DateTime GetStartOfTodayUtc(const engine::DateTime& utcNow);
  // Monday 00:00 on or before utcNow.
  static engine::DateTime GetStartOfWeekUtc(const engine::DateTime& utcNow);
  static engine::DateTime GetStartOfMonthUtc(const engine::DateTime& utcNow);
  static engine::DateTime GetStartOfTomorrowUtc(const engine::DateTime& utcNow);
  static engine::DateTime GetStartOfNextWeekUtc(const engine::DateTime& utcNow);
  static engine::DateTime GetStartOfNextMonthUtc(const engine::DateTime& utcNow);

  // The unscaled server clock, or without the server clock the device's UTC time.
  engine::DateTime GetCurrentDateTime() const;
  // Whole seconds since 0001-01-01 on the server clock, or 0 without it.
  int64_t GetCurrentTimeSecTick() const;
  engine::DateTime GetTodayDate() const;
  EDay GetTodayDayOfWeek() const;
  // The parity of today's week of the year (weeks start on Monday; week 1 is the first with at
  // least four days of the year).
  EWeekOddEven GetWeekOddEven() const;
  // The week of the year as above, for a date.
  static int32_t GetWeekOfYear(const engine::DateTime& date);

  // The unscaled frame time when asked and the game is paused (time scale 0 or less), else the
  // scaled one; GetTime the same for the time since start.
  static float GetDeltaTime(bool useUnscaledWhenPaused = false);
  static float GetTime(bool useUnscaledWhenPaused = false);

  // Calls onFinish (when given) after delayMs of game time, unless stopped; a timer started
  // under a key that runs already replaces it.
  void StartOneShotTimer(const std::string& key, int32_t delayMs, std::function<void()> onFinish);
  void StopOneShotTimer(const std::string& key);
  bool HasOneShotTimer(const std::string& key) const { return _activeTasks.contains(key); }

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

 private:
  enum PeriodIndex : size_t { DAY = 0, WEEK = 1, MONTH = 2 };

  // One of the three periods: its loop's source, its current start, its countdown and handlers.
  struct Period {
    std::optional<engine::CancellationTokenSource> timerCts;
    engine::DateTime start;
    int32_t remain = 0;
    engine::Event<engine::DateTime> onChange;
    engine::Event<int32_t> onTimeChanged;
  };

  engine::Event<engine::DateTime>& OnDayChange() { return _periods[DAY].onChange; }
  engine::Event<engine::DateTime>& OnWeekChange() { return _periods[WEEK].onChange; }
  engine::Event<engine::DateTime>& OnMonthChange() { return _periods[MONTH].onChange; }
  engine::Event<int32_t>& OnTimeChanged() { return _periods[DAY].onTimeChanged; }
  engine::Event<int32_t>& OnWeekTimeChanged() { return _periods[WEEK].onTimeChanged; }
  engine::Event<int32_t>& OnMonthTimeChanged() { return _periods[MONTH].onTimeChanged; }

  ServerTimeManager* ServerClock() const;
  engine::Task<bool> WaitForServerTimeSync();
  void InitializeTimeTracking();
  void StopAllTimers();
  // The loop of one period (the daily, weekly and monthly timers).
  engine::Task<> PeriodLeftTime(PeriodIndex period);
  void PeriodChange(PeriodIndex period, const engine::DateTime& newStart);
  void FireResetEvent(PeriodIndex period);
  engine::Task<> OneShotTimerAsync(std::string key, int32_t delayMs, std::function<void()> onFinish,
                                   engine::CancellationTokenSource source);

  // The start of the period holding utcNow, and of the next one.
  struct PeriodRule {
    engine::DateTime (*startOf)(const engine::DateTime&);
    engine::DateTime (*nextStartOf)(const engine::DateTime&);
  };
  static const PeriodRule PERIOD_RULES[3];
  static void LogLoopError(PeriodIndex period, const std::exception_ptr& error);

  std::weak_ptr<BaseService> _serverTimeManager;
  std::map<std::string, engine::CancellationTokenSource> _activeTasks;
  std::array<Period, 3> _periods;
};

}  // namespace game
