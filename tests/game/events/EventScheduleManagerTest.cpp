/*
 * Checks how the schedule manager turns a list of dated rows into a set of active events, and when
 * it reports one as ended. Each test sets the fake clock, starts the manager on its rows, then
 * moves the clock and calls OnTimeTicked by hand. Nothing changes between those calls, so the
 * clock must be moved before the tick that should see it. Results are read from the active set and
 * from the fixture's list of ended rows.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/events/EventsFixture.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/server/time/TimeManager.h"

namespace test_events {
namespace {

using game::EEventType;

constexpr int32_t CC = static_cast<int32_t>(EEventType::CurtainCall);
constexpr int32_t ZERG = static_cast<int32_t>(EEventType::FindGoldenZergling);
constexpr int32_t WR = static_cast<int32_t>(EEventType::WastelandRevival);

class EventScheduleManagerTest : public EventsTest {
 protected:
  // The clock must be set before this call, since the first scan of the rows happens during it.
  // Dropping tableStore first keeps a repeated call within one test from starting with the earlier
  // call's store.
  game::EventScheduleManager& Start(const std::vector<RowSpec>& rows) {
    tableStore = nullptr;
    auto& schedule = StartSchedule(rows);
    RunFrame();
    return schedule;
  }
  static std::vector<int32_t> ActiveIndexes(const game::EventScheduleManager& schedule) {
    std::vector<int32_t> indexes;
    for (const auto& row : schedule.GetActiveEventSchedules()) indexes.push_back(row->index);
    return indexes;
  }
  // The list keeps growing across ticks and restarts, so a test that starts more than once has to
  // clear it in between.
  std::vector<int32_t> EndedIndexes() const {
    std::vector<int32_t> indexes;
    for (const auto& row : ended) indexes.push_back(row->index);
    return indexes;
  }
};

// A row is active while start <= now <= end. Here the end is 23:59:59 on the 10th, so the row
// leaves the set at 00:00:00 on the 11th.
TEST_F(EventScheduleManagerTest, BothBoundsAreOpenAndTheSecondAfterTheEndSendsOneEndedMessage) {
  const int64_t start = UnixOf(2026, 3, 1);
  const int64_t end = UnixOf(2026, 3, 10, 23, 59, 59);
  clockSource.SetUnix(start);
  auto& schedule = Start({{4001, CC, 1, start, end}});
  EXPECT_EQ(ActiveIndexes(schedule), std::vector<int32_t>{4001}) << "the start second is open";

  clockSource.SetUnix(end);
  // The same argument, 0, gives different results as the clock moves: the set follows the clock
  // source, not the value passed in.
  schedule.OnTimeTicked(0);
  EXPECT_EQ(ActiveIndexes(schedule), std::vector<int32_t>{4001}) << "the end second is open";
  EXPECT_TRUE(ended.empty());

  clockSource.SetUnix(end + 1);
  schedule.OnTimeTicked(0);
  EXPECT_TRUE(ActiveIndexes(schedule).empty());
  EXPECT_EQ(EndedIndexes(), std::vector<int32_t>{4001});
  schedule.OnTimeTicked(0);
  EXPECT_EQ(ended.size(), 1u) << "an ended season is reported once";
}

// On day 6 both rows are open, days 0 to 10 and days 5 to 20, and one per kind is kept: the one
// later in the list. Replacing 4001 with 4002 reports 4001 as ended. When both rows carry 4001,
// that index is still active, so nothing is reported even though the season number goes from 1 to
// 2.
TEST_F(EventScheduleManagerTest, OverlappingRowsOfOneKindFollowListOrder) {
  const int64_t day = 86400;
  const int64_t t0 = UnixOf(2026, 3, 1);
  struct Case {
    const char* name;
    int32_t secondIndex;
    std::vector<int32_t> endedOnOverlap;
  };
  const std::vector<Case> cases = {{"another season", 4002, {4001}}, {"the same index", 4001, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ended.clear();
    clockSource.SetUnix(t0);
    auto& schedule = Start({{4001, CC, 1, t0, t0 + 10 * day}, {c.secondIndex, CC, 2, t0 + 5 * day, t0 + 20 * day}});
    EXPECT_EQ(ActiveIndexes(schedule), std::vector<int32_t>{4001});
    clockSource.SetUnix(t0 + 6 * day);
    schedule.OnTimeTicked(0);
    // Fatal on purpose, because the next line indexes element 0.
    ASSERT_EQ(schedule.GetActiveEventSchedules().size(), 1u);
    EXPECT_EQ(schedule.GetActiveEventSchedules()[0]->seasonNumber, 2) << "the later row wins the overlap";
    EXPECT_EQ(EndedIndexes(), c.endedOnOverlap);
  }
}

// Both rows end on the same tick. Two calls prove that the first exception does not stop the loop,
// and the lookup inside the handler proves that the active set is replaced after the messages go
// out, not before.
TEST_F(EventScheduleManagerTest, TheEndedMessageIsSentWhileTheOldSetHoldsTheRowAndAThrowingHandlerIsLogged) {
  const int64_t t0 = UnixOf(2026, 3, 1);
  clockSource.SetUnix(t0);
  auto& schedule = Start({{4001, CC, 1, t0, t0 + 10}, {1001, WR, 1, t0, t0 + 10}});
  bool sawActive = false;
  int32_t calls = 0;
  // Carries no data; its address identifies the subscription for subscribing and unsubscribing.
  struct Listener {};
  Listener listener;
  broker.Subscribe<game::EventScheduleEndedEventData>(
      &listener, std::function<void(const game::EventScheduleEndedEventData&)>([&](const auto& m) {
        ++calls;
        if (schedule.GetActiveEventByType(m.Schedule->eventType) == m.Schedule) sawActive = true;
        throw std::runtime_error("handler failed");
      }));
  clockSource.SetUnix(t0 + 11);
  schedule.OnTimeTicked(0);
  EXPECT_TRUE(sawActive);
  EXPECT_EQ(calls, 2) << "the second ended row is still reported";
  EXPECT_TRUE(schedule.GetActiveEventSchedules().empty());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EventScheduleManager] 이벤트 종료 알림 처리 중 오류: handler failed"));
  // The handler captures locals by reference, so it has to be removed before they go out of scope.
  broker.UnsubscribeAll(&listener);
}

// At t0 + 150 the first row is already over and the second is open. 4001 was never in the active
// set, because no scan could read the clock while it ran, so its end is not reported. Losing the
// clock later does not empty the set, which would otherwise look like 4002 ending.
TEST_F(EventScheduleManagerTest, TheInitialScanAndTheFirstReadableTickAfterAnUnsyncedClockAreSilent) {
  const int64_t t0 = UnixOf(2026, 3, 1);
  clockSource.synced = false;
  auto& schedule = Start({{4001, CC, 1, t0, t0 + 100}, {4002, CC, 2, t0 + 101, t0 + 200}});
  EXPECT_TRUE(schedule.GetActiveEventSchedules().empty());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EventScheduleManager] Failed to load event Schedule data: "))
      << "the start-up scan's unreadable clock is logged";
  schedule.OnTimeTicked(0);
  EXPECT_TRUE(schedule.GetActiveEventSchedules().empty()) << "an unsynchronised tick decides nothing";

  clockSource.synced = true;
  clockSource.SetUnix(t0 + 150);
  schedule.OnTimeTicked(0);
  EXPECT_EQ(ActiveIndexes(schedule), std::vector<int32_t>{4002});
  EXPECT_TRUE(ended.empty());

  clockSource.synced = false;
  schedule.OnTimeTicked(0);
  EXPECT_EQ(ActiveIndexes(schedule), std::vector<int32_t>{4002}) << "a tick without a clock keeps the set";
  EXPECT_TRUE(ended.empty());
}

// The clock stands at t0 + 50. Kind 99 is no defined event type, so its row is skipped although
// its time is open. For CurtainCall, 4002 and 4004 both start at t0 + 300, ahead of 4003 at t0 +
// 500, and 4002 comes first in the list. WastelandRevival has no next row because its single row
// has already started.
TEST_F(EventScheduleManagerTest, UndefinedKindsAreNeverActiveAndQueriesScanTheWholeList) {
  const int64_t t0 = UnixOf(2026, 3, 1);
  clockSource.SetUnix(t0 + 50);
  auto& schedule = Start({{99001, 99, 1, t0, t0 + 100},
                          {1, ZERG, 1, t0, t0 + 100},
                          {1001, WR, 1, t0, t0 + 100},
                          {4003, CC, 3, t0 + 500, t0 + 600},
                          {4002, CC, 2, t0 + 300, t0 + 400},
                          {4004, CC, 4, t0 + 300, t0 + 450}});
  EXPECT_EQ(ActiveIndexes(schedule), (std::vector<int32_t>{1, 1001}));
  ASSERT_NE(schedule.GetCurrentEventData(), nullptr);
  EXPECT_EQ(schedule.GetCurrentEventData()->index, 1) << "any kind, first in the list";
  ASSERT_NE(schedule.GetNextEventData(EEventType::CurtainCall), nullptr);
  EXPECT_EQ(schedule.GetNextEventData(EEventType::CurtainCall)->index, 4002) << "earliest start, ties by list order";
  EXPECT_EQ(schedule.GetNextEventData(EEventType::WastelandRevival), nullptr);
  EXPECT_EQ(schedule.GetActiveEventByType(EEventType::CurtainCall), nullptr);
}

// Bypasses Start so that it can supply its own table, a JSON text cut off after the opening
// bracket. No time manager is provided either, and the second error shows it. The rows are still
// there afterwards, so a failed clock lookup does not discard a loaded calendar.
TEST_F(EventScheduleManagerTest, AnUnreadableServerTableFallsBackToTheShippedAssets) {
  auto& store = Give<TableStore, game::BalanceDataManager>();
  store.tables["EventSchedule"] = "{\"datas\": [";
  auto& schedule = Give<game::EventScheduleManager>();
  schedule.InitializeAsync().Forget();
  RunFrame();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EventScheduleManager] EventSchedule JSON 파싱 실패: "));
  EXPECT_FALSE(schedule.AllRows().empty()) << "the shipped calendar";
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EventScheduleManager] TimeManager를 찾을 수 없습니다."));
}

}  // namespace
}  // namespace test_events
