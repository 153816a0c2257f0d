#pragma once
// The event managers on the manual clock: a broker and a service locator of the fixture's own, a
// server clock the test sets to chosen instants, and a balance-data store that answers the
// tables a test gives it. Every kind binding made meanwhile is removed at the end.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/core/messages/EventMessages.h"
#include "game/data/BalanceDataManager.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/LuckySpin.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "support/BalanceTableStore.h"

namespace test_events {

// A rewarded-ad manager that holds each ad's completion until the test answers it.
class HeldAds final : public game::IRewardedAdManager {
 public:
  std::function<void()> complete;
  void ShowRewardedAd(const std::string&, std::function<void()> onAdComplete, std::function<void()>) override {
    complete = std::move(onAdComplete);
  }
};

inline engine::DateTime Utc(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
  return engine::DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Utc);
}
inline int64_t UnixOf(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
  return Utc(y, mo, d, h, mi, s).ToUnixTimeSeconds();
}

constexpr int64_t DAY = 86400;
// The number a table stores for a kind.
constexpr int32_t K(game::EEventType kind) { return static_cast<int32_t>(kind); }

// The server clock: synchronised at `now` unless told otherwise.
class FakeSeasonSource final : public game::SeasonClock::Source {
 public:
  bool hasServerClock = true;
  bool synced = true;
  engine::DateTime now = Utc(2026, 3, 10, 12);

  bool HasServerClock() const override { return hasServerClock; }
  bool IsSynchronized() const override { return synced; }
  engine::DateTime NowUnscaled() const override {
    return synced ? now : engine::DateTime(0, engine::DateTimeKind::Utc);
  }
  void SetUnix(int64_t seconds) { now = engine::DateTime::FromUnixTimeSeconds(seconds); }
};

using TableStore = support::TableStore;

// A save store whose records have arrived (Ready) and that tells what it holds queued for sending.
class ReadyStore final : public game::SaveDataManager {
 public:
  void Ready() {
    _dataInitialized = true;
    _isDataLoaded = true;
  }
  template <class Record>
  void Put(game::ESaveDataType type, std::shared_ptr<Record> record) {
    _cachedData[type] = game::SaveRecord::Of(record);
  }
  bool Queued(game::ESaveDataType type) { return QueuedRecords().count(type) > 0; }
  // As if the queue had gone to the server.
  void ForgetQueued() {
    std::lock_guard lock(_saveQueueLock);
    _saveQueue.clear();
  }
};

// One schedule row as table text.
struct RowSpec {
  int32_t index;
  int32_t eventType;
  int32_t season;
  int64_t start;
  int64_t end;
  int32_t unlockLevel = 1;
  int32_t unlockStage = 1;
};

std::string ScheduleText(const std::vector<RowSpec>& rows);

// One roulette slot of a lucky event's table (index = slot index + 1); a skin box sets its own
// fields.
inline game::LuckySlot LuckySlotOf(int32_t slotIndex, game::ECurrencyType reward, int32_t amount, int32_t weight) {
  game::LuckySlot slot;
  slot.index = slotIndex + 1;
  slot.slotIndex = slotIndex;
  slot.rewardType = reward;
  slot.rewardAmount = amount;
  slot.weight = weight;
  return slot;
}

// The two texts of a table that give no rows: text that is no JSON at all (a failed load, logged
// as such) and a table without records.
struct TableTextCase {
  const char* name;
  const char* text;
  bool failedLoad;
};
inline constexpr TableTextCase TABLE_TEXTS_WITHOUT_ROWS[] = {
    {"text that is no JSON", "{\"datas\":[{\"index\":1,", true},
    {"a table without records", R"({"datas":[]})", false},
};

// One record of a winners feed: the winner's nick name and the prize's currency name and amount.
inline game::EventRecordListItem WinnerRecordOf(std::string nick, std::string itemId, int32_t count) {
  game::EventRecordListItem record;
  record.nick_name = std::move(nick);
  game::RewardItem prize;
  prize.item_id = std::move(itemId);
  prize.item_count = count;
  record.rewardItem = prize;
  return record;
}

// The wallet fixture's broker, locator and wallet, with the server clock and the kind bindings.
class EventsTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    broker.Subscribe<game::EventScheduleEndedEventData>(
        this, std::function<void(const game::EventScheduleEndedEventData&)>(
                  [this](const game::EventScheduleEndedEventData& m) { ended.push_back(m.Schedule); }));
    game::EventKindTable::UnbindAll();
  }
  void TearDown() override {
    game::EventKindTable::UnbindAll();
    owned.clear();
    WalletTest::TearDown();
  }

  // Runs frames until the task ends; its result.
  template <class T>
  T Run(engine::Task<T> task) {
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    return task.GetResult();
  }
  void Run(engine::Task<> task) { EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); })); }

  // A player of `level` who cleared the given stage ids.
  game::PlayerDataManager& GivePlayer(int32_t level, const std::vector<int32_t>& clearedStageIds) {
    auto& player = Give<game::PlayerDataManager>();
    player.SetCurrentLevel(level);
    for (int32_t id : clearedStageIds) {
      game::StageClearRecord record;
      record.stageID = id;
      player.StageClearRecords().push_back(record);
    }
    return player;
  }

  // The calendar of `rows` (served as the "EventSchedule" table) on a time manager of its own,
  // initialised at the clock's instant. The table store stays available for more tables.
  game::EventScheduleManager& StartSchedule(const std::vector<RowSpec>& rows);

  FakeSeasonSource clockSource;
  TableStore* tableStore = nullptr;
  game::SeasonClock::ScopedSource scopedClock{&clockSource};
  std::vector<std::shared_ptr<game::EventScheduleSO>> ended;
};



}  // namespace test_events
