/*
 * Tests the small helpers that the events share: a saver that gathers requests into one write, day
 * stamps and the events' day, weighted picking, purchase counts, reward grants, a one-second
 * countdown and the slot that guards a stored record. Time is simulated: tests run frames or
 * advance the clock, then look at what was written or ticked. The saver tests steer their writes
 * through a shared log, whose switches decide how the next write ends. The reward tests read the
 * wallet, the inventory and the published change messages together, to show that a refused reward
 * leaves no trace.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "engine/tasks/TaskCompletionSource.h"
#include "engine/time/Clock.h"
#include "game/events/EventsFixture.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/kit/DebouncedSaver.h"
#include "game/events/kit/EventCountdown.h"
#include "game/events/kit/EventQuestCounters.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/kit/EventRecordSlot.h"
#include "game/events/kit/RewardGrant.h"
#include "game/meta/currency/DropDataManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/events/kit/PurchaseCounter.h"
#include "game/events/kit/WeightedPicker.h"

namespace test_events {
namespace {

// A write that records when it ran and answers what the test says.
struct WriteLog {
  // One entry for each write that began, whether or not it succeeded, so the size is also the
  // number of writes.
  std::vector<double> times;
  std::vector<bool> parallel;
  std::optional<engine::TaskCompletionSource<bool>> hold;  // a write that waits until released
  bool succeed = true;
  bool throws = false;
  // What the saver's second callback answers; false means that the record must not be written.
  bool canWrite = true;
};

class DebouncedSaverTest : public EventsTest {
 protected:
  // The callbacks reach the log through the fixture and read its switches when a write begins. A
  // test may therefore change the outcome after it has made the request.
  game::DebouncedSaver MakeSaver() {
    return game::DebouncedSaver(
        "TestEventManager",
        [this](bool parallel) -> engine::Task<bool> {
          // Recorded before the outcome is chosen, so a write that throws or hangs is counted as
          // well.
          log.times.push_back(engine::Time::unscaledTimeAsDouble());
          log.parallel.push_back(parallel);
          // A held write comes before the other two switches: while hold is set, throws and
          // succeed have no effect.
          if (log.hold) return log.hold->GetTask();
          if (log.throws) throw std::runtime_error("disk full");
          return engine::FromResult(log.succeed);
        },
        [this] { return log.canWrite; });
  }
  // Frames of 10 ms until the unscaled clock reaches `seconds`.
  void RunTo(double seconds) {
    while (engine::Time::unscaledTimeAsDouble() + 1e-4 < seconds) RunFrames(1, 0.01f);
  }
  WriteLog log;
};

TEST_F(DebouncedSaverTest, RequestsWithinTheWindowShareOneWriteAfterTheLastRequest) {
  game::DebouncedSaver saver = MakeSaver();
  const double t0 = engine::Time::unscaledTimeAsDouble();
  engine::Task<bool> first = saver.RequestSave();
  RunTo(t0 + 0.10);
  engine::Task<bool> second = saver.RequestSave();
  // Each request starts the quiet time of 0.2 s again. The requests at 0, 0.10 and 0.25 s move the
  // write from 0.20 to 0.30 and then to 0.45 s, so nothing may be written by 0.44.
  RunTo(t0 + 0.25);
  engine::Task<bool> third = saver.RequestSave();
  RunTo(t0 + 0.44);
  EXPECT_TRUE(log.times.empty());
  RunTo(t0 + 0.52);
  ASSERT_EQ(log.times.size(), 1u);
  // The tolerance is three frames of 10 ms, as the write can only begin on a frame.
  EXPECT_NEAR(log.times[0] - t0, 0.45, 0.03);
  // The two earlier requests must be answered by the same write as the last one, not left waiting.
  for (const engine::Task<bool>* waiter : {&first, &second, &third}) {
    ASSERT_TRUE(waiter->IsCompleted());
    EXPECT_TRUE(waiter->GetResult());
  }
  EXPECT_FALSE(saver.IsScheduled());
}

// A saver on real time (the garanbee's) counts its quiet time on the device's clock, whatever the
// frames took.
TEST_F(DebouncedSaverTest, ARealTimeSaverCountsRealTime) {
  auto write = [this](bool) {
    log.times.push_back(engine::Time::unscaledTimeAsDouble());
    return engine::FromResult(true);
  };
  // Built here and not with MakeSaver, because the kind of delay is an argument of the
  // constructor.
  game::DebouncedSaver saver("TestEventManager", write, [] { return true; }, engine::DelayType::Realtime);
  engine::Task<bool> waiter = saver.RequestSave();
  RunFrames(2, 0.01f);
  EXPECT_TRUE(log.times.empty());
  // Longer than the quiet time of 0.2 s, while the frames on both sides add up to only 0.04 s. A
  // saver that counted frames would still be waiting.
  clock().AdvanceRealtime(0.3);
  RunFrames(2, 0.01f);
  EXPECT_EQ(log.times.size(), 1u) << "0.2 s of real time went by in 0.04 s of frames";
  EXPECT_TRUE(waiter.IsCompleted());
}

TEST_F(DebouncedSaverTest, AnImmediateSaveEndsTheScheduledRunAndCoversItsWaiters) {
  for (const bool immediateSucceeds : {true, false}) {
    SCOPED_TRACE(immediateSucceeds ? "immediate save written" : "immediate save failed");
    // Puts back the switches as well as the counts, since the pass before may have changed both.
    log = {};
    game::DebouncedSaver saver = MakeSaver();
    engine::Task<bool> waiting = saver.RequestSave();
    // Well inside the quiet time of 0.2 s, so the scheduled run is still pending when the
    // immediate save takes over.
    RunFor(0.05f);
    log.succeed = immediateSucceeds;
    engine::Task<bool> immediate = saver.SaveImmediateAsync();
    // No frame has run since the call, so the immediate save must finish within it.
    ASSERT_TRUE(immediate.IsCompleted());
    EXPECT_EQ(immediate.GetResult(), immediateSucceeds);
    ASSERT_TRUE(waiting.IsCompleted()) << "the waiter covered by the immediate save resumes";
    EXPECT_EQ(waiting.GetResult(), immediateSucceeds);
    EXPECT_FALSE(saver.IsScheduled());
    // Longer than the quiet time, so a scheduled run that had survived would show up as a second
    // write.
    RunFor(0.5f);
    EXPECT_EQ(log.times.size(), 1u) << "the cancelled run writes nothing";

    log.succeed = true;
    engine::Task<bool> later = saver.RequestSave();
    EXPECT_TRUE(saver.IsScheduled()) << "the next request schedules a new run";
    RunFor(0.4f);
    EXPECT_EQ(log.times.size(), 2u);
    EXPECT_TRUE(later.IsCompleted() && later.GetResult());
  }
}

TEST_F(DebouncedSaverTest, TheRunWritesAsItsSchedulingRequestAskedAndARequestDuringAWriteWaitsForTheNext) {
  game::DebouncedSaver saver = MakeSaver();
  // This request schedules the run, so its true decides the flag; the false of the next one is
  // ignored.
  engine::Task<bool> first = saver.RequestSave(true);
  engine::Task<bool> joined = saver.RequestSave(false);
  RunFor(0.3f);
  ASSERT_EQ(log.parallel, (std::vector<bool>{true})) << "a joining request does not change the run's value";
  EXPECT_TRUE(first.IsCompleted() && joined.IsCompleted());
  saver.SaveImmediateAsync(true).Forget();
  ASSERT_EQ(log.parallel, (std::vector<bool>{true, true}));

  // A change requested while a write is under way is written by the next write, not the running one.
  log.hold.emplace();
  engine::Task<bool> before = saver.RequestSave();
  RunFor(0.3f);
  // The third write has begun and now hangs on the held task, which is what the next request needs
  // in order to arrive during a write.
  ASSERT_EQ(log.times.size(), 3u);
  engine::Task<bool> during = saver.RequestSave();
  // The copy completes the same task that the write returned. The log's own is cleared before the
  // release, or the next write would be handed the finished task and not an outcome of its own.
  engine::TaskCompletionSource<bool> running = *log.hold;
  log.hold.reset();
  running.TrySetResult(true);
  // Answered inside TrySetResult, without a frame in between.
  EXPECT_TRUE(before.IsCompleted() && before.GetResult());
  EXPECT_FALSE(during.IsCompleted()) << "its change was made after the running write took the record";
  RunFor(0.3f);
  EXPECT_EQ(log.times.size(), 4u);
  EXPECT_TRUE(during.IsCompleted() && during.GetResult());
}

TEST_F(DebouncedSaverTest, RefusedWritesAndStandInRecordsAnswerFalseAndAThrowingWriteFailsItsWaiters) {
  struct Case {
    const char* name;
    bool succeed, throws, canWrite;
    size_t writes;
  };
  // The last column is the number of writes expected. A write that fails still counts as one,
  // while a record that may not be written never reaches the write callback.
  const std::vector<Case> cases = {
      {"write refused", false, false, true, 1},
      {"write throws", true, true, true, 1},
      {"stand-in record", true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log = {};
    log.succeed = c.succeed;
    log.throws = c.throws;
    log.canWrite = c.canWrite;
    ClearLogs();
    game::DebouncedSaver saver = MakeSaver();
    engine::Task<bool> waiting = saver.RequestSave();
    engine::Task<bool> joined = saver.RequestSave();
    RunFor(0.4f);
    // Both requests joined one run, so they must both get its outcome, whether that is false or
    // the error.
    for (engine::Task<bool>* task : {&waiting, &joined}) {
      ASSERT_TRUE(task->IsCompleted());
      if (c.throws) {
        EXPECT_THROW(task->GetResult(), std::runtime_error) << "every waiter receives the write's error";
      } else {
        EXPECT_FALSE(task->GetResult());
      }
    }
    EXPECT_EQ(log.times.size(), c.writes);
    EXPECT_TRUE(Logs().empty()) << "the saver logs nothing of its own; the owner's write says what it wants";
    // The same saver is used again after its failure, now with all three switches in order.
    log.canWrite = true;
    log.throws = false;
    log.succeed = true;
    engine::Task<bool> again = saver.RequestSave();
    RunFor(0.4f);
    EXPECT_TRUE(again.IsCompleted() && again.GetResult()) << "a failure leaves the saver usable";
  }
}

// An immediate save that throws passes the error to its caller and to the requests it took over,
// which would otherwise wait for a write that never comes.
TEST_F(DebouncedSaverTest, AThrowingImmediateSaveFailsItsCallerAndTheRequestsItTookOver) {
  game::DebouncedSaver saver = MakeSaver();
  engine::Task<bool> waiting = saver.RequestSave();
  // Set after the request but before any frame has run, so the immediate save is the first write
  // to meet it.
  log.throws = true;
  engine::Task<bool> now = saver.SaveImmediateAsync();
  ASSERT_TRUE(now.IsCompleted() && waiting.IsCompleted());
  EXPECT_THROW(now.GetResult(), std::runtime_error);
  EXPECT_THROW(waiting.GetResult(), std::runtime_error);
  RunFor(0.4f);
  // The single entry is the immediate save itself. The wait above is twice the quiet time, so a
  // run left behind would have added a second.
  EXPECT_EQ(log.times.size(), 1u) << "the run it took over writes nothing";
  EXPECT_FALSE(saver.IsScheduled());
}

TEST_F(DebouncedSaverTest, PauseSavesAtOnceAndADestroyedSaverReleasesItsWaiters) {
  // Declared outside the block, so it can still be examined after the saver is gone.
  engine::Task<bool> orphan;
  {
    game::DebouncedSaver saver = MakeSaver();
    // False is the return from a pause and writes nothing. True writes at once, even though no
    // request is waiting.
    saver.OnApplicationPause(false);
    EXPECT_TRUE(log.times.empty());
    saver.OnApplicationPause(true);
    EXPECT_EQ(log.times.size(), 1u);
    // Still waiting when the block ends. The destructor must answer it with false, because no
    // write will come for it.
    orphan = saver.RequestSave();
  }
  ASSERT_TRUE(orphan.IsCompleted());
  EXPECT_FALSE(orphan.GetResult());
  RunFor(0.4f);
  EXPECT_EQ(log.times.size(), 1u);
}

TEST(DayStampTest, RoundTripsBothKindsAndComparesByDate) {
  for (const engine::DateTimeKind kind : {engine::DateTimeKind::Utc, engine::DateTimeKind::Unspecified}) {
    const engine::DateTime noon(2026, 3, 10, 12, 30, 0, 0, kind);
    const int64_t stamp = game::DayStamp::Of(noon);
    // A stamp is the binary form of midnight on that date in the same kind, so a day already
    // stored in that form stays readable.
    EXPECT_EQ(stamp, engine::DateTime(2026, 3, 10, 0, 0, 0, 0, kind).ToBinary()) << "written as before";
    const auto decoded = game::DayStamp::Decode(stamp);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->Ticks(), noon.Date().Ticks());
    EXPECT_EQ(decoded->Kind(), kind);
  }
  const int64_t utcDay = game::DayStamp::Of(Utc(2026, 3, 10, 1));
  // Built with the default kind and a late hour, so its stamp differs in the kind bits from the
  // UTC one although the date is the same.
  const int64_t plainDay = game::DayStamp::Of(engine::DateTime(2026, 3, 10, 23, 0, 0));
  EXPECT_TRUE(game::DayStamp::IsSameDay(utcDay, plainDay)) << "kind bits ignored";
  EXPECT_FALSE(game::DayStamp::IsSameDay(utcDay, game::DayStamp::Of(Utc(2026, 3, 11))));
  // Zero means that no day was stored, so two such stamps are not the same day even though the
  // numbers are equal.
  EXPECT_FALSE(game::DayStamp::IsSameDay(0, 0)) << "never matches no day";
  EXPECT_FALSE(game::DayStamp::Decode(0).has_value());
}

// A stored stamp that is no date at all reads as no day, and nothing is logged for it.
TEST_F(EventsTest, AnUnreadableDayStampReadsAsNoDayWithoutALog) {
  const int64_t unreadable = std::numeric_limits<int64_t>::max();  // UTC bits, ticks past the last day
  EXPECT_FALSE(game::DayStamp::Decode(unreadable).has_value());
  // Equal to itself as a number, yet not the same day, since neither side decodes to a date.
  EXPECT_FALSE(game::DayStamp::IsSameDay(unreadable, unreadable));
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

// The events' day: the server's once it has synchronised; before that a day stamp still gets a
// real day (the device's), never the zero instant, and what must wait for the server's day (the
// login day of the event quests) waits.
TEST_F(EventsTest, TheDayBeforeTheClockSynchronisesIsTheDevicesAndTheLoginDayWaits) {
  const engine::DateTime device = engine::DateTime::UtcNow().Date();
  struct Case {
    const char* what;
    bool hasClock, synced;
    engine::DateTime today;
    bool known;
  };
  // The cases tell "not yet" from "not at all": with a server clock still to synchronise the day
  // is unknown, but with no server clock the device's day counts as known, as there is nothing to
  // wait for.
  const Case cases[] = {
      {"synchronised", true, true, clockSource.now.Date(), true},
      {"not synchronised yet", true, false, device, false},
      {"no server clock", false, false, device, true},
  };
  for (const Case& c : cases) {
    clockSource.hasServerClock = c.hasClock;
    clockSource.synced = c.synced;
    const engine::DateTime today = game::SeasonClock::Today();
    // The device clock may pass midnight within the case.
    EXPECT_LE((today - c.today).Days(), 1) << c.what;
    // Rules out the zero instant, whose year is 1.
    EXPECT_GE(today.Year(), 2024) << c.what;
    EXPECT_EQ(game::SeasonClock::TryToday().has_value(), c.known) << c.what;
    int64_t lastDay = 0;
    // Passing no day must be refused and leave the stored day at zero, so the login can still be
    // counted once the day is known.
    EXPECT_EQ(game::EventQuestCounters::TakeLoginDay(lastDay, game::SeasonClock::TryToday()), c.known) << c.what;
    EXPECT_EQ(lastDay != 0, c.known) << c.what;
  }
}

TEST(WeightedPickerTest, BoundariesFallbacksAndNegativeWeights) {
  // The zero and the negative weight own no rolls. Index 0 takes rolls 0 to 2, index 2 takes 3 and
  // 4, and index 4 takes 5 to 9, which makes ten in all.
  const std::vector<int64_t> weights = {3, 0, 2, -5, 5};
  auto weightOf = [&](size_t i) { return weights[i]; };
  using F = game::WeightedPicker::Fallback;
  struct Case {
    int64_t roll;
    size_t expected;
  };
  // Tries the first and the last roll of each range, where a slip of one would give the neighbour.
  for (const Case& c : std::vector<Case>{{0, 0}, {2, 0}, {3, 2}, {4, 2}, {5, 4}, {9, 4}}) {
    EXPECT_EQ(game::WeightedPicker::IndexForRoll(weights.size(), weightOf, c.roll, F::Last), c.expected) << c.roll;
  }
  EXPECT_EQ(game::WeightedPicker::Total(weights.size(), weightOf), 10);
  // With false the negative weight is added as it stands: 3 + 0 + 2 - 5 + 5 = 5. By default it
  // counts as zero, which gives 10.
  EXPECT_EQ(game::WeightedPicker::Total(weights.size(), weightOf, false), 5);

  const std::vector<int64_t> zeros = {0, 0, 0};
  auto zeroOf = [&](size_t i) { return zeros[i]; };
  engine::Random random(7);
  // With no weight to share out, the fallback decides: the last of three entries is index 2, the
  // first is 0. An empty list has no entry to fall back on and gives no index at all.
  EXPECT_EQ(game::WeightedPicker::PickIndex(3, zeroOf, random, F::Last), 2u);
  EXPECT_EQ(game::WeightedPicker::PickIndex(3, zeroOf, random, F::First), 0u);
  EXPECT_FALSE(game::WeightedPicker::PickIndex(0, zeroOf, random, F::Last).has_value());

  std::vector<int32_t> hits(weights.size(), 0);
  for (int32_t i = 0; i < 2000; ++i) ++hits[*game::WeightedPicker::PickIndex(weights.size(), weightOf, random, F::Last)];
  EXPECT_EQ(hits[1], 0);
  EXPECT_EQ(hits[3], 0);
  // The shares are 5 and 2 out of 10, so about 1000 against 400 of the 2000 picks. That is far
  // enough apart for a comparison without exact numbers.
  EXPECT_GT(hits[4], hits[2]);
}

TEST(PurchaseCounterTest, StampsDecideWhatCountsAndTheDailyResetKeepsToday) {
  std::vector<game::ShopPurchaseEntry> daily, season;
  // The counter works on these two lists themselves: they are filled after it is built, and its
  // changes are read back from them below.
  game::PurchaseCounter counter(daily, season);
  const int64_t today = game::DayStamp::Of(Utc(2026, 3, 10, 9));
  const int64_t yesterday = game::DayStamp::Of(Utc(2026, 3, 9, 23));
  // An entry holds the item, its count and a stamp. The stamp is the day for daily items and the
  // season number for the other cycles.
  daily = {{1, 4, yesterday}, {2, -3, today}, {3, 2, today}};
  season = {{11, 5, 2}, {12, -1, 3}};
  using C = game::EShopCycleType;
  EXPECT_EQ(counter.Count(C::Daily, 1, today, 3), 0) << "yesterday's entry reads 0";
  EXPECT_EQ(counter.Count(C::Daily, 2, today, 3), 0) << "a negative count reads 0";
  EXPECT_EQ(counter.Count(C::Daily, 3, today, 3), 2);
  EXPECT_EQ(counter.Count(C::Weekly, 11, today, 3), 0) << "an older season stamp reads 0";
  // The stamp is the current season, so here it is the negative count that reads as 0.
  EXPECT_EQ(counter.Count(C::Monthly, 12, today, 3), 0);

  // A stale or negative count starts again from zero: yesterday's 4, today's -3 and last season's
  // 5 all become 1, not 5, -2 and 6.
  counter.Increment(C::Daily, 1, today, 3);
  counter.Increment(C::Daily, 2, today, 3);
  counter.Increment(C::Seasonal, 11, today, 3);
  counter.Increment(C::Seasonal, 13, today, 3);
  EXPECT_EQ(counter.Count(C::Daily, 1, today, 3), 1);
  EXPECT_EQ(counter.Count(C::Daily, 2, today, 3), 1);
  EXPECT_EQ(counter.Count(C::Seasonal, 11, today, 3), 1);
  EXPECT_EQ(counter.Count(C::Seasonal, 13, today, 3), 1);
  // Item 11 was updated in place and item 13 was added beside the untouched 12, so there are three
  // entries and no duplicates.
  EXPECT_EQ(season.size(), 3u);

  daily.push_back({4, 1, yesterday});
  counter.ResetDailyBefore(today);
  counter.ResetDailyBefore(today);
  EXPECT_EQ(counter.Count(C::Daily, 3, today, 3), 2) << "a second reset on one day keeps today's counts";
  // Only the entry stamped yesterday goes. Items 1 and 2 were stamped with today by their
  // increments, so they stay along with item 3.
  EXPECT_EQ(daily.size(), 3u);
}

}  // namespace
}  // namespace test_events

namespace test_events {
namespace {

// Adds nothing to its base; it gives the tests below a suite name of their own.
class EventKitWalletTest : public EventsTest {};

TEST_F(EventKitWalletTest, AGrantListsWhatWasGrantedAndLeavesOutARefusedLine) {
  game::GrantedRewards granted;
  EXPECT_TRUE(game::RewardGrant::Grant(*wallet, game::ECurrencyType::Gold, 100, granted));
  EXPECT_TRUE(game::RewardGrant::Grant(*wallet, game::ECurrencyType::Gem, 0, granted)) << "nothing to grant";
  EXPECT_FALSE(game::RewardGrant::Grant(*wallet, game::ECurrencyType::ArkGem, 5, granted)) << "no Ark mode to hold it";
  // Compares the whole map, so neither the zero gems nor the refused line may appear, not even
  // with an amount of 0.
  EXPECT_EQ(granted.currencies, (std::map<game::ECurrencyType, int32_t>{{game::ECurrencyType::Gold, 100}}));
  EXPECT_EQ(wallet->GetCurrency(game::ECurrencyType::Gold), 100);
}

TEST_F(EventKitWalletTest, AWholeRewardAppliesWholeOrLeavesNothingAndPublishesNoSpend) {
  using game::ECurrencyType;
  auto& equipment = Give<game::EquipmentManager>();
  // A single row leaves the random equipment just one outcome, so the grants below do not depend
  // on chance.
  ASSERT_TRUE(Give<game::DropDataManager>().ApplyEquipmentDropText(
      R"({"datas":[{"id":"RandomEquipment0_3","tier":3,"epicWeight":1}]})"));
  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Gold, 500, false, false, "test"));
  // Forgets the message that the starting gold may have sent, so the list holds only what the
  // rewards publish.
  changes.clear();
  game::GrantedRewards into;
  // A relic box without box rows passes the check (the wallet itself opens it) and is refused when
  // opened: the gold and the equipment of the lines before it go again, and no message went out, so
  // no spend counter and no pass sees the take-back as spending.
  EXPECT_FALSE(game::RewardGrant::GrantAll(
      *wallet, {{ECurrencyType::Gold, 100}, {ECurrencyType::RandomEquipment0_3, 2}, {ECurrencyType::Relicbox_Epic_1, 1}}, into));
  // A line the wallet cannot take now (no Ark mode for its gems) refuses before anything changes.
  EXPECT_FALSE(game::RewardGrant::GrantAll(*wallet, {{ECurrencyType::Gold, 100}, {ECurrencyType::ArkGem, 5}}, into));
  EXPECT_TRUE(into.Empty());
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 500);
  EXPECT_TRUE(equipment.Inventory().empty());
  // The first message is read only if the check fails, and then the list is not empty.
  EXPECT_TRUE(changes.empty()) << changes.size() << " change messages, the first of " << changes[0].ChangeAmount;

  // The retry of a reward that can go through grants it once, and then tells of it.
  EXPECT_TRUE(game::RewardGrant::GrantAll(*wallet, {{ECurrencyType::Gold, 100}, {ECurrencyType::RandomEquipment0_3, 2}}, into));
  // The starting 500 and one grant of 100. A take-back that had missed the gold of the first
  // attempt would show here as 700.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 600);
  EXPECT_EQ(equipment.Inventory().size(), 2u);
  EXPECT_EQ(into.equipments.size(), 2u);
  // The two pieces of equipment send no currency message, so the gold is the only change told, and
  // once.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].CurrencyType, ECurrencyType::Gold);
  EXPECT_EQ(changes[0].ChangeAmount, 100);
}

TEST_F(EventKitWalletTest, TheCountdownTicksOncePerSecondUntilStoppedOrDone) {
  int32_t ticks = 0;
  {
    game::EventCountdown countdown;
    countdown.Start([&] { return ++ticks < 3; }, engine::DelayType::Unscaled);
    EXPECT_EQ(ticks, 1) << "the first tick is at once";
    RunFor(1.05f);
    // Ticks fall at 0 s and 1 s. The third, at 2 s, answers false and is the last, though the wait
    // goes on well past it.
    EXPECT_EQ(ticks, 2);
    RunFor(5.0f);
    EXPECT_EQ(ticks, 3) << "a tick that answers false ends the loop";

    ticks = 0;
    // The same countdown can be started again after its loop has ended, and it again ticks at
    // once: 0, 1 and 2 s make three.
    countdown.Start([&] { return ++ticks < 100; }, engine::DelayType::Unscaled);
    RunFor(2.05f);
    EXPECT_EQ(ticks, 3);
  }
  // The callback would still answer true here, so without the stop at destruction the count would
  // go on to 6.
  RunFor(3.0f);
  EXPECT_EQ(ticks, 3) << "a destroyed countdown stops";
}

TEST(EventRecordSlotTest, OnlyALoadedRecordMayBeWritten) {
  game::EventRecordSlot<game::ShopPurchaseEntry> slot;
  EXPECT_EQ(slot.Record(), nullptr);
  // Each call makes a new record, so changes written to one before the load are not seen by the
  // next reader.
  EXPECT_NE(slot.GetSaveData(), slot.GetSaveData()) << "a throw-away record per reader before the load";
  EXPECT_FALSE(slot.CanWrite());
  slot.SetStandIn();
  EXPECT_EQ(slot.GetState(), game::EventRecordSlot<game::ShopPurchaseEntry>::State::StandIn);
  EXPECT_FALSE(slot.CanWrite()) << "defaults must not overwrite the stored record";
  slot.SetLoaded(std::make_shared<game::ShopPurchaseEntry>(game::ShopPurchaseEntry{7, 2, 0}));
  EXPECT_TRUE(slot.CanWrite());
  EXPECT_EQ(slot.GetSaveData()->itemId, 7);
  // After the load both accessors give the one stored record, so what a reader changes is what
  // gets saved.
  EXPECT_EQ(slot.GetSaveData(), slot.Record());
}

}  // namespace
}  // namespace test_events
