/*
 * Drives the day, week and month timers through simulated time and checks the reset messages,
 * handler calls and countdowns that result. A typical test sets the server time, brings up the
 * managers, attaches its listeners and then steps frames on a manual clock, so whole days pass
 * without waiting. The start time has to be in place before start-up, because the sync reads it
 * there, and listeners go on afterwards, so that the counts cover just the frames the test runs.
 * Calendar rules are checked directly through static functions, and one-shot timers and frame-time
 * reads have tests of their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/server/ServerClockFixture.h"
#include "game/core/messages/AppMessages.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"

namespace servertest {
namespace {

using engine::DateTime;
using engine::LogLevel;
using game::TimeManager;

// GoogleTest builds a new fixture object for each test, so the three message lists start empty
// every time.
class ResetTimersTest : public ServerClockFixture {
 protected:
  // The subscriptions made with this object as their owner capture it or locals of the test body,
  // so they are dropped before the base class tears down and before the object dies. The lookup
  // may give null, since some tests never create a root.
  void TearDown() override {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
    ServerClockFixture::TearDown();
  }

  // Records every reset message from now on.
  void ListenToResets() {
    // Call this once start-up is done: the broker has to be resolvable, and resets published
    // earlier are not recorded.
    auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
    broker->Subscribe<game::DailyResetMessage>(this, [this](const game::DailyResetMessage& m) { daily.push_back(m); });
    broker->Subscribe<game::WeeklyResetMessage>(this,
                                                [this](const game::WeeklyResetMessage& m) { weekly.push_back(m); });
    broker->Subscribe<game::MonthlyResetMessage>(this,
                                                 [this](const game::MonthlyResetMessage& m) { monthly.push_back(m); });
  }

  // Seconds to the next start on the clock itself.
  int32_t SecondsTo(const DateTime& target) const {
    // The fraction is cut off, not rounded: 604,799.48 s gives 604,799, and anything under one
    // second gives 0. Expected values therefore match a countdown only if it truncates the same
    // way.
    return static_cast<int32_t>((target - clockManager()->NowUnscaled()).Ticks() / engine::TimeSpan::TicksPerSecond);
  }

  // Messages are appended in the order they arrive, which lets the tests compare entry i with the
  // i-th boundary.
  std::vector<game::DailyResetMessage> daily;
  std::vector<game::WeeklyResetMessage> weekly;
  std::vector<game::MonthlyResetMessage> monthly;
};

TEST_F(ResetTimersTest, FortyDaysFromSunday20240225) {
  testsupport::DevServerFixture peer;
  peer.SetServerTimeMs(1'708'862'400'000);  // 2024-02-25T12:00:00Z, a Sunday
  UseWire(peer);
  // The device clock is elsewhere: only the peer's reply can set the server clock.
  engine::DateTime::SetUtcNowSource([] { return Utc(2031, 7, 7).Ticks(); });
  CreateRoot(WIRE_ROWS);
  ASSERT_TRUE(Pump([this] { return timeManager() != nullptr && timeManager()->IsInitialized(); }));
  EXPECT_EQ(Root<game::UIManager>()->IsOpened<game::ServerLoadingPopupUI>(), nullptr)
      << "the loading popup of the sync is closed again";
  const DateTime synced = clockManager()->NowUnscaled();
  // The small allowance covers time that passes between the peer's reply and this read.
  ASSERT_LT((synced - Utc(2024, 2, 25, 12, 0, 0)).TotalSeconds(), 0.2) << "the clock took the peer's time";
  TimeManager& timers = *timeManager();
  EXPECT_EQ(timers.CurrentDay(), Utc(2024, 2, 25));
  EXPECT_EQ(timers.CurrentWeekStartDate(), Utc(2024, 2, 19)) << "the week started on the Monday before";
  EXPECT_EQ(timers.CurrentMonthStartDate(), Utc(2024, 2, 1));
  // Listening starts after the sync, so the counts below belong to the 40 simulated days alone.
  ListenToResets();

  // 40 days of ten-minute frames on the manual clock (each loop steps once a frame).
  RunFrames(40 * 24 * 6, 600.0f);

  // From noon on 25 February, 40 days end at noon on 5 April. That span holds 40 midnights, six
  // Mondays (26 February, 4, 11, 18 and 25 March, 1 April) and two month starts. These are
  // assertions that stop the test, because the code below indexes into the lists.
  ASSERT_EQ(daily.size(), 40u);
  ASSERT_EQ(weekly.size(), 6u);
  ASSERT_EQ(monthly.size(), 2u);
  for (size_t i = 0; i < daily.size(); ++i) {
    SCOPED_TRACE(i);
    // Entry 0 is 26 February and entry 39 is 5 April, so a skipped or doubled day would shift the
    // entries after it.
    EXPECT_EQ(daily[i].ResetDateTime, Utc(2024, 2, 26).AddDays(static_cast<double>(i)));
    EXPECT_EQ(daily[i].PreviousDateTime, daily[i].ResetDateTime.AddDays(-1));
    EXPECT_EQ(daily[i].ResetType, "Daily");
    EXPECT_EQ(daily[i].DaysSinceLastReset, 1);
  }
  for (size_t i = 0; i < weekly.size(); ++i) {
    EXPECT_EQ(weekly[i].ResetDateTime, Utc(2024, 2, 26).AddDays(7.0 * static_cast<double>(i)));
    EXPECT_EQ(weekly[i].ResetDateTime.GetDayOfWeek(), engine::DayOfWeek::Monday);
    EXPECT_EQ(weekly[i].ResetType, "Weekly");
    // The length runs from one period start to the next, not from when the timers came up: the
    // first entry also says 7, although the clock began on the Sunday, since its week started on
    // 19 February.
    EXPECT_EQ(weekly[i].DaysSinceLastReset, 7);
  }
  EXPECT_EQ(monthly[0].ResetDateTime, Utc(2024, 3, 1));
  EXPECT_EQ(monthly[0].PreviousDateTime, Utc(2024, 2, 1));
  EXPECT_EQ(monthly[0].DaysSinceLastReset, 29) << "February of a leap year";
  EXPECT_EQ(monthly[1].ResetDateTime, Utc(2024, 4, 1));
  EXPECT_EQ(monthly[1].DaysSinceLastReset, 31);
  EXPECT_EQ(monthly[1].ResetType, "Monthly");

  // The tight tolerance shows that 5,760 frames of 600 s add up without drift.
  EXPECT_NEAR((clockManager()->NowUnscaled() - synced).TotalSeconds(), 40.0 * 86400.0, 1e-6);
  EXPECT_EQ(timers.CurrentDay(), Utc(2024, 4, 5));
  EXPECT_EQ(timers.CurrentWeekStartDate(), Utc(2024, 4, 1));
  EXPECT_EQ(timers.CurrentMonthStartDate(), Utc(2024, 4, 1));
  EXPECT_EQ(CountLogs(LogLevel::Error), 0u);

  // These go into the test report as attributes; the month lengths are written as "29,31".
  RecordProperty("daily", static_cast<int>(daily.size()));
  RecordProperty("weekly", static_cast<int>(weekly.size()));
  RecordProperty("monthly", static_cast<int>(monthly.size()));
  RecordProperty("monthDays", std::to_string(monthly[0].DaysSinceLastReset) + "," +
                                  std::to_string(monthly[1].DaysSinceLastReset));
}

TEST_F(ResetTimersTest, BoundariesAreUtcAndTheWeekStartsOnMonday) {
  struct Case {
    // The moment passed to the functions; the other fields are the starts expected for it, in UTC.
    DateTime now;
    DateTime today, week, month, tomorrow, nextWeek, nextMonth;
  };
  const std::vector<Case> cases = {
      // Monday 00:00:00 starts its own week.
      {Utc(2024, 2, 26), Utc(2024, 2, 26), Utc(2024, 2, 26), Utc(2024, 2, 1), Utc(2024, 2, 27), Utc(2024, 3, 4),
       Utc(2024, 3, 1)},
      // Sunday 23:59:59 is still in the week of the Monday six days earlier.
      {Utc(2024, 2, 25, 23, 59, 59), Utc(2024, 2, 25), Utc(2024, 2, 19), Utc(2024, 2, 1), Utc(2024, 2, 26),
       Utc(2024, 2, 26), Utc(2024, 3, 1)},
      // The last moment of a year; a week across the new year.
      {Utc(2024, 12, 31, 23, 59, 59, 999), Utc(2024, 12, 31), Utc(2024, 12, 30), Utc(2024, 12, 1), Utc(2025, 1, 1),
       Utc(2025, 1, 6), Utc(2025, 1, 1)},
      // The 31st of January: the next month starts on 1 February.
      {Utc(2023, 1, 31, 8), Utc(2023, 1, 31), Utc(2023, 1, 30), Utc(2023, 1, 1), Utc(2023, 2, 1), Utc(2023, 2, 6),
       Utc(2023, 2, 1)},
  };
  // A start is inclusive, so a moment exactly on a boundary belongs to the new period, and its
  // "next" start is a full period away: Monday 26 February 00:00 gives 4 March, not itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.ToIsoString());
    EXPECT_EQ(TimeManager::GetStartOfTodayUtc(c.now), c.today);
    EXPECT_EQ(TimeManager::GetStartOfWeekUtc(c.now), c.week);
    EXPECT_EQ(TimeManager::GetStartOfMonthUtc(c.now), c.month);
    EXPECT_EQ(TimeManager::GetStartOfTomorrowUtc(c.now), c.tomorrow);
    EXPECT_EQ(TimeManager::GetStartOfNextWeekUtc(c.now), c.nextWeek);
    EXPECT_EQ(TimeManager::GetStartOfNextMonthUtc(c.now), c.nextMonth);
    EXPECT_EQ(TimeManager::GetStartOfWeekUtc(c.now).Kind(), engine::DateTimeKind::Utc);
  }
}

TEST_F(ResetTimersTest, SundayJustBeforeMidnightResetsTheDayAndTheWeekOnceEach) {
  // Half a second before the day and week change together, while the month does not.
  connection.defaultTime = "2024-02-25T23:59:59.5Z";
  CreateRoot();
  // Start-up runs in one frame of 1/64 s; the frames here are 1/8 s.
  ASSERT_TRUE(RunUntil([this] { return timeManager() != nullptr && timeManager()->IsInitialized(); }, 10, 1.0f / 64));
  TimeManager& timers = *timeManager();
  ListenToResets();
  EXPECT_EQ(timers.CurrentWeekStartDate(), Utc(2024, 2, 19));
  // Less than one whole second is left to midnight, so both countdowns read 0 before the change.
  EXPECT_EQ(timers.WeekRemainTime(), 0);
  EXPECT_EQ(timers.TodayRemainTime(), 0);
  std::vector<DateTime> weekChanges;
  std::vector<int32_t> weekCountdown;
  timers.RegisterHandlerOnWeekChanged([&](DateTime start) { weekChanges.push_back(start); });
  timers.RegisterHandlerOnWeekTimeChanged([&](int32_t seconds) { weekCountdown.push_back(seconds); });

  // Eight frames of 1/8 s make exactly one second, since 1/8 has no rounding error in binary. That
  // gives one step of each loop, and it lands about half a second past midnight.
  RunFor(1.0f, 1.0f / 8);
  ASSERT_EQ(weekChanges.size(), 1u);
  EXPECT_EQ(weekChanges[0], Utc(2024, 2, 26));
  ASSERT_EQ(weekly.size(), 1u);
  EXPECT_EQ(weekly[0].ResetDateTime, Utc(2024, 2, 26));
  EXPECT_EQ(weekly[0].PreviousDateTime, Utc(2024, 2, 19));
  ASSERT_EQ(daily.size(), 1u);
  EXPECT_EQ(daily[0].ResetDateTime, Utc(2024, 2, 26));
  EXPECT_TRUE(monthly.empty());
  ASSERT_EQ(weekCountdown.size(), 1u);
  // Read from the clock after the midnight it passed: just under seven days, never negative.
  EXPECT_EQ(weekCountdown[0], SecondsTo(Utc(2024, 3, 4)));
  // About 604,799.5 s remain until 4 March, which is above the bound of 604,797. A value computed
  // against the old week start would be near zero or below.
  EXPECT_GT(weekCountdown[0], 7 * 86400 - 3);
  EXPECT_EQ(timers.TodayRemainTime(), SecondsTo(Utc(2024, 2, 27)));

  RunFor(60.0f, 1.0f / 8);
  EXPECT_EQ(daily.size(), 1u) << "steps within one day publish nothing";
  EXPECT_EQ(weekly.size(), 1u);
}

TEST_F(ResetTimersTest, CountdownsFollowTheClockWhenStepsRunLong) {
  // Two hours before a midnight that starts a new day, a new week (Monday) and a new month at
  // once, so one boundary serves all three loops.
  connection.defaultTime = "2024-03-31T22:00:00Z";
  StartAndSync();
  TimeManager& timers = *timeManager();
  ListenToResets();
  // Frames of 0.7 s: each one-second step takes 1.4 s, so a countdown that subtracted one second
  // per step would be an hour behind after a little over two hours.
  RunFor(3.0f * 3600.0f, 0.7f);
  // A step reads the clock as the previous frame's update left it and the last step may lie a
  // frame back: two frames of 0.7 s apart at most.
  const DateTime now = clockManager()->NowUnscaled();
  // A gap of 1.4 s can still show as 2 after truncation: 10.1 s and 8.7 s become 10 and 8.
  EXPECT_LE(std::abs(timers.TodayRemainTime() - SecondsTo(TimeManager::GetStartOfTomorrowUtc(now))), 2);
  EXPECT_LE(std::abs(timers.WeekRemainTime() - SecondsTo(TimeManager::GetStartOfNextWeekUtc(now))), 2);
  EXPECT_LE(std::abs(timers.MonthRemainTime() - SecondsTo(TimeManager::GetStartOfNextMonthUtc(now))), 2);
  // The monthly and weekly resets of Monday 1 April fired at the boundary, not later.
  ASSERT_EQ(monthly.size(), 1u);
  EXPECT_EQ(monthly[0].ResetDateTime, Utc(2024, 4, 1));
  EXPECT_EQ(monthly[0].DaysSinceLastReset, 31);
  ASSERT_EQ(weekly.size(), 1u);
  EXPECT_EQ(daily.size(), 1u);
}

TEST_F(ResetTimersTest, AThrowingHandlerOrSubscriberDoesNotStopTheResets) {
  connection.defaultTime = "2024-02-25T12:00:00Z";
  StartAndSync(60.0f);
  TimeManager& timers = *timeManager();
  int32_t dayChanges = 0;
  int32_t countdowns = 0;
  // The throwing handlers are registered ahead of the counting ones, so the counters prove that
  // the rest of a list is still called after a failure.
  timers.RegisterHandlerOnDayChanged([](DateTime) { throw std::runtime_error("day handler broke"); });
  timers.RegisterHandlerOnDayChanged([&](DateTime) { ++dayChanges; });
  timers.RegisterHandlerOnTimeChanged([](int32_t) { throw std::runtime_error("countdown broke"); });
  timers.RegisterHandlerOnTimeChanged([&](int32_t) { ++countdowns; });
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  broker->Subscribe<game::DailyResetMessage>(
      this, [](const game::DailyResetMessage&) { throw std::runtime_error("subscriber broke"); });
  // The subscription refers to this local, which is gone once the body ends. No reset may be
  // published between then and TearDown, which removes the subscription.
  std::vector<game::WeeklyResetMessage> weeks;
  broker->Subscribe<game::WeeklyResetMessage>(this, [&](const game::WeeklyResetMessage& m) { weeks.push_back(m); });
  // Start-up messages are cleared so that the totals below come from the three days alone.
  ClearLogs();

  RunFrames(3 * 24 * 60, 60.0f);
  EXPECT_EQ(dayChanges, 3) << "the loop went on after each failure";
  // A 60 s frame gives one step, not 60 catch-up steps, so three days make 4,320 calls.
  EXPECT_EQ(countdowns, 3 * 24 * 60);
  EXPECT_EQ(timers.CurrentDay(), Utc(2024, 2, 28));
  EXPECT_EQ(weeks.size(), 1u) << "the other loops are untouched";
  size_t dayHandler = 0, countdown = 0, subscriber = 0;
  // Every failure must be logged under its own text. On a midnight step three things throw, and
  // one failure must not hide or skip the others.
  for (const auto& entry : Logs()) {
    if (entry.message == "[TimeManager] 일일 타이머 오류: day handler broke") ++dayHandler;
    if (entry.message == "[TimeManager] 일일 타이머 오류: countdown broke") ++countdown;
    if (entry.message == "[TimeManager] 일일 타이머 오류: subscriber broke") ++subscriber;
  }
  EXPECT_EQ(dayHandler, 3u);
  EXPECT_EQ(countdown, static_cast<size_t>(3 * 24 * 60));
  EXPECT_EQ(subscriber, 3u);
}

TEST_F(ResetTimersTest, HandlerListsAreMulticast) {
  StartAndSync(60.0f);
  TimeManager& timers = *timeManager();
  struct Listener {
    int32_t calls = 0;
    void OnDay(DateTime) { ++calls; }
  } listener;
  int32_t plain = 0;
  const auto handler = [&plain](DateTime) { ++plain; };
  // The handle names this one entry, not the callable, so the identical second registration keeps
  // its own place in the list.
  const engine::EventHandle first = timers.RegisterHandlerOnDayChanged(handler);
  timers.RegisterHandlerOnDayChanged(handler);
  timers.RegisterHandlerOnDayChanged(&listener, &Listener::OnDay);
  timers.RegisterHandlerOnDayChanged(&listener, &Listener::OnDay);
  // Removing by object and method takes out one matching entry per call; of the two added, one
  // stays.
  EXPECT_TRUE(timers.UnregisterHandlerOnDayChanged(&listener, &Listener::OnDay));
  EXPECT_FALSE(timers.UnregisterHandlerOnWeekChanged(first)) << "a handle of another list changes nothing";
  // 1,440 frames of 60 s are exactly one day, so one midnight is crossed whatever the start time.
  RunFrames(24 * 60, 60.0f);
  EXPECT_EQ(plain, 2) << "added twice, called twice";
  EXPECT_EQ(listener.calls, 1);
  EXPECT_TRUE(timers.UnregisterHandlerOnDayChanged(first));
  EXPECT_FALSE(timers.UnregisterHandlerOnDayChanged(first));
  EXPECT_TRUE(timers.UnregisterHandlerOnDayChanged(&listener, &Listener::OnDay));
  RunFrames(24 * 60, 60.0f);
  // Two calls on the first day and one on the second, from the copy that was not removed.
  EXPECT_EQ(plain, 3);
  EXPECT_EQ(listener.calls, 1);
}

TEST_F(ResetTimersTest, CleanupStopsTheLoopsAndEmptiesTheLists) {
  StartAndSync(60.0f);
  TimeManager& timers = *timeManager();
  int32_t countdowns = 0;
  timers.RegisterHandlerOnTimeChanged([&](int32_t) { ++countdowns; });
  // Ten seconds is far beyond the three run here, so the timer is still pending when Cleanup has
  // to drop it.
  timers.StartOneShotTimer("later", 10'000, [] {});
  RunFrames(3, 1.0f);
  EXPECT_EQ(countdowns, 3);
  timers.Cleanup();
  EXPECT_FALSE(timers.IsInitialized());
  EXPECT_FALSE(timers.HasOneShotTimer("later"));
  RunFrames(5, 1.0f);
  EXPECT_EQ(countdowns, 3);
}

TEST_F(ResetTimersTest, WithoutTheServerClockTheTimersStayOff) {
  // A single row leaves out the server clock that the timers depend on.
  static constexpr game::ManagerFactory::ManagerDefinition ONLY_TIMERS[] = {{"TimeManager", 172, "System", true, false}};
  CreateRoot(ONLY_TIMERS);
  RunFrames(5);
  ASSERT_NE(timeManager(), nullptr);
  // The manager object exists but refuses to initialize, so callers have to check IsInitialized
  // and not just for null.
  EXPECT_FALSE(timeManager()->IsInitialized());
  EXPECT_TRUE(HasLog(LogLevel::Error, "[TimeManager] ServerTimeManager를 찾을 수 없습니다."));
  // The reads fall back to the device.
  engine::DateTime::SetUtcNowSource([] { return Utc(2024, 1, 3, 5).Ticks(); });
  EXPECT_EQ(timeManager()->GetCurrentDateTime(), Utc(2024, 1, 3, 5));
  EXPECT_EQ(timeManager()->GetTodayDate(), Utc(2024, 1, 3));
  EXPECT_EQ(timeManager()->GetTodayDayOfWeek(), TimeManager::EDay::Wed);
  // Unlike the date reads above, this one does not fall back to the device clock and gives 0.
  EXPECT_EQ(timeManager()->GetCurrentTimeSecTick(), 0);
}

TEST_F(ResetTimersTest, WeekOfYearAndItsParity) {
  struct Case {
    DateTime date;
    int32_t week;
  };
  // Weeks start on Monday, and the first one needs at least four days in the new year; earlier
  // days count with the last week of the old year. This differs from ISO 8601 at the other end: 30
  // December 2024 is week 53 here, where ISO makes it week 1 of 2025.
  const std::vector<Case> cases = {
      {Utc(2024, 1, 1), 1},    // a Monday
      {Utc(2024, 1, 7), 1},    // the Sunday of that week
      {Utc(2024, 1, 8), 2},
      {Utc(2023, 1, 1), 52},   // a Sunday: the last week of 2022
      {Utc(2021, 1, 3), 53},   // 2020 had 53 weeks
      {Utc(2024, 12, 30), 53}, // the last days of December stay in their year
      {Utc(2026, 1, 1), 1},    // a Thursday: four days of the year in its week
      {Utc(2027, 1, 1), 53},   // a Friday: counted with 2026
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.ToIsoString());
    EXPECT_EQ(TimeManager::GetWeekOfYear(c.date), c.week);
  }
  connection.defaultTime = "2024-01-08T09:00:00Z";  // week 2
  StartAndSync();
  EXPECT_EQ(timeManager()->GetWeekOddEven(), TimeManager::EWeekOddEven::Even);
  EXPECT_EQ(timeManager()->GetTodayDayOfWeek(), TimeManager::EDay::Mon);
  EXPECT_EQ(timeManager()->GetTodayDate(), Utc(2024, 1, 8));
}

TEST_F(ResetTimersTest, FrameTimeReadsForBattleCode) {
  RunFrame();
  clock().SetTimeScale(0.0f);
  RunFrames(4, 0.25f);
  // The argument true asks for time that ignores the time scale, so a paused game still sees 0.25
  // s per frame.
  EXPECT_FLOAT_EQ(TimeManager::GetDeltaTime(true), 0.25f);
  EXPECT_FLOAT_EQ(TimeManager::GetDeltaTime(false), 0.0f);
  EXPECT_FLOAT_EQ(TimeManager::GetTime(true), engine::Time::unscaledTime());
  EXPECT_FLOAT_EQ(TimeManager::GetTime(false), engine::Time::time());
  clock().SetTimeScale(1.0f);
  RunFrame();
  EXPECT_FLOAT_EQ(TimeManager::GetDeltaTime(true), 0.25f);
  // Game time stood still for four frames of 0.25 s, so it is a second behind unscaled time, yet
  // at scale 1 the true read follows game time. Compare two such reads only if the scale was the
  // same for both.
  EXPECT_FLOAT_EQ(TimeManager::GetTime(true), engine::Time::time());
}

TEST_F(ResetTimersTest, OneShotTimersRunOnGameTimeAndARestartReplacesThem) {
  StartAndSync();
  TimeManager& timers = *timeManager();
  std::vector<std::string> fired;
  timers.StartOneShotTimer("a", 500, [&] { fired.push_back("a1"); });
  // Durations are in milliseconds. Had the first timer survived, "a1" would appear at 0.5 s,
  // within the 0.6 s run below.
  timers.StartOneShotTimer("a", 1000, [&] { fired.push_back("a2"); });
  timers.StartOneShotTimer("b", 200, nullptr);
  timers.StopOneShotTimer("missing");
  RunFor(0.6f);
  EXPECT_TRUE(fired.empty()) << "the first 'a' was replaced";
  EXPECT_FALSE(timers.HasOneShotTimer("b")) << "a timer without a callback ends all the same";
  clock().SetTimeScale(0.0f);
  RunFor(1.0f);
  EXPECT_TRUE(fired.empty()) << "game time stands still";
  clock().SetTimeScale(1.0f);
  // Game time reaches 0.6 + 0 + 0.5 = 1.1 s, past the 1.0 s of the second timer.
  RunFor(0.5f);
  EXPECT_EQ(fired, (std::vector<std::string>{"a2"}));
  EXPECT_FALSE(timers.HasOneShotTimer("a"));

  // A timer restarted from its own callback keeps the new entry.
  int32_t rounds = 0;
  // A named std::function lets the callback refer to itself by reference, so it has to stay alive
  // until the last round has run.
  std::function<void()> again = [&] {
    if (++rounds < 3) timers.StartOneShotTimer("loop", 100, again);
  };
  timers.StartOneShotTimer("loop", 100, again);
  RunFor(0.15f);
  // After 0.15 s the first round has fired and started the second under the same name. Clearing
  // the finished entry by name after its callback would delete the new one and end the chain here.
  EXPECT_TRUE(timers.HasOneShotTimer("loop"));
  RunFor(0.5f);
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(timers.HasOneShotTimer("loop"));

  timers.StartOneShotTimer("stopped", 100, [&] { fired.push_back("stopped"); });
  timers.StopOneShotTimer("stopped");
  RunFor(0.3f);
  // The one entry is "a2" from before; the stopped timer added nothing.
  EXPECT_EQ(fired.size(), 1u);
}

}  // namespace
}  // namespace servertest
