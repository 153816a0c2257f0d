// The wasteland revival on the manual clock: watering the tree (the usable maximum, milestones,
// the completed cycle and its reset), the record's load and season and daily consistency, the
// unlock rule, the forwarding without sub-services, the water packages (legacy migration and
// grants) and the quests' conditions and claims.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/EventMessages.h"
#include "game/data/stage/StageDataSO.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/events/EventsFixture.h"
#include "game/events/kit/DayStamp.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"
#include "game/events/wasteland_revival/WastelandRevivalPackageController.h"
#include "game/events/wasteland_revival/WastelandRevivalPassService.h"
#include "game/events/wasteland_revival/WastelandRevivalQuestController.h"
#include "game/save/SaveDataManager.h"
#include "support/LogCapture.h"

namespace wr_test {

using game::ECurrencyType;
using game::EEventType;
using game::WastelandRevivalManager;
using test_events::DAY;
using test_events::K;
using QC = game::EDailyQuestCondition;
using Result = WastelandRevivalManager::WREventWateringResult;

// The season number put on the schedule row in Start. A stored record with this number loads as
// current, and one with SEASON - 1 makes the manager run its season reset.
constexpr int32_t SEASON = 3;
constexpr ECurrencyType WATER = ECurrencyType::WasteLandCurrency_Water;
constexpr ECurrencyType FRUIT = ECurrencyType::WasteLandCurrency_GoldFruit;

// Opens up inherited state of the save manager, so a test can hand over a record without a real
// load and see whether it was queued for saving.
class WastelandStore final : public game::SaveDataManager {
 public:
  // Marks the data as initialised and loaded, then puts the record in the cache under its type. It
  // has to run before the manager initialises, because that is when the record is read and
  // repaired.
  void Ready(std::shared_ptr<game::WastelandRevivalSaveData> record) {
    _dataInitialized = true;
    _isDataLoaded = true;
    // A null record sets only the two flags and leaves the cache as it was.
    if (record) _cachedData[game::ESaveDataType::WastelandRevival] = game::SaveRecord::Of(record);
  }
  // True while a wasteland record is among the queued ones, which is how tests see that a repair
  // or a season change asked for a save.
  bool Queued() { return QueuedRecords().count(game::ESaveDataType::WastelandRevival) > 0; }
};

// Builds one water package row. The ad flag is derived from the purchase type, so the two can't
// disagree, and the product id is passed just for IAP rows, which are looked up by it when a
// purchase arrives.
std::shared_ptr<game::WastelandRevivalEventPackageDataSO> Package(int32_t id, game::EPurchaseType type, int32_t reward,
                                                                  int32_t limit, game::EShopCycleType cycle,
                                                                  std::string productId = "") {
  auto row = std::make_shared<game::WastelandRevivalEventPackageDataSO>();
  row->id = id;
  row->purchaseType = type;
  row->rewardAmount = reward;
  row->purchaseLimit = limit;
  row->shopCycleType = cycle;
  row->iapProductId = std::move(productId);
  row->isAd = type == game::EPurchaseType::Ad;
  return row;
}

// Builds one quest row. Progress is counted per condition, not per quest, so the condition links a
// row to its counter, while `required` is the count to reach and `reward` the water paid.
std::shared_ptr<game::WastelandRevivalQuestDataSO> Quest(int32_t id, QC condition, int32_t required, int32_t reward) {
  auto row = std::make_shared<game::WastelandRevivalQuestDataSO>();
  row->eventquestID = id;
  row->questName = "q" + std::to_string(id);
  row->condition = condition;
  row->requiredValue = required;
  row->rewardAmount = reward;
  return row;
}

// Base fixture: each test seeds a record, calls Start, and then drives the manager directly while
// the store, the wallet, the broker and the clock around it stay under the test's control.
class WastelandRevivalTest : public test_events::EventsTest {
 protected:
  // The base set-up comes first because the clock is read from it. `now` is taken once, in Unix
  // seconds, and doesn't follow a test that moves the clock later.
  void SetUp() override {
    EventsTest::SetUp();
    now = clockSource.now.ToUnixTimeSeconds();
    store = &Give<WastelandStore, game::SaveDataManager>();
  }
  void TearDown() override {
    // Tests that restart the manager may leave it null here. A living one is cleaned up and
    // released before the base fixture takes its surroundings down.
    if (manager) manager->Cleanup();
    manager.reset();
    EventsTest::TearDown();
  }

  // The manager initialised on `stored` (a fresh record without one) in a running season
  // SEASON whose unlock needs `unlockLevel` and stage `unlockStage`.
  void Start(std::shared_ptr<game::WastelandRevivalSaveData> stored = nullptr, int32_t unlockLevel = 1,
             int32_t unlockStage = 0) {
    // The season window runs from five days before to five days after `now`, so the event is
    // running, and a test may move the clock by a day without leaving the season.
    StartSchedule({{1001, K(EEventType::WastelandRevival), SEASON, now - 5 * DAY, now + 5 * DAY, unlockLevel, unlockStage}});
    RunFrames(2);
    // The default record already carries SEASON, otherwise its number would differ from the
    // schedule's and the load would go through the season reset.
    if (stored == nullptr) {
      stored = std::make_shared<game::WastelandRevivalSaveData>();
      stored->seasonNumber = SEASON;
    }
    // The record goes into the store before the manager exists, since initialising reads it,
    // repairs it and applies season and daily resets.
    store->Ready(stored);
    manager = std::make_shared<WastelandRevivalManager>();
    // Subscribed before initialising so no event is missed. `results` keeps growing for the whole
    // test, so results[1] is the second accepted watering, not the second attempt.
    manager->OnWateringProcessed.Add([this](const Result& r) { results.push_back(r); });
    Run(manager->InitializeAsync());
  }

  // The manager's live record by reference: tests read it for checks and also write it to force a
  // state. It needs a manager that Start has initialised.
  game::WastelandRevivalSaveData& R() { return *manager->Record(); }
  // Adds water straight to the wallet, so it also works before Start. A failed ASSERT here returns
  // from this helper only and the test body goes on.
  void Fund(int32_t water) { ASSERT_TRUE(wallet->ModifyCurrency(WATER, water, false, false, "test")); }
  int32_t Held(ECurrencyType type) { return wallet->GetCurrency(type); }
  // Day stamp of the clock's current date. Unlike `now` it is computed on each call, so it follows
  // a clock that the test has moved.
  int64_t Today() const { return game::DayStamp::Of(clockSource.now.Date()); }

  int64_t now = 0;
  WastelandStore* store = nullptr;
  std::shared_ptr<WastelandRevivalManager> manager;
  std::vector<Result> results;
};

// ---------------------------------------------------------------- watering

TEST_F(WastelandRevivalTest, WateringUsesTheUsableMaximumAndCompletesTheCycleOnce) {
  auto stored = std::make_shared<game::WastelandRevivalSaveData>();
  stored->seasonNumber = SEASON;
  // The cycle holds 100, so 90 leaves room for 10. With 40 drops held and 250 asked for, the
  // watering uses the smallest of the three: min(250, 40, 100 - 90) = 10.
  stored->wateredCountInCycle = 90;
  // With the three milestones already claimed, the reward map can hold nothing but the cycle's
  // completion reward.
  stored->milestoneClaimed = {true, true, true};
  Start(stored);
  Fund(40);
  // Compared as a difference, because pass XP grows by the water really used (10) and not by the
  // amount asked for (250).
  const int32_t xpBefore = manager->GetPassProgress().CurrentXP;

  ASSERT_TRUE(manager->TryWater(250));
  EXPECT_EQ(R().wateredCountInCycle, 100);
  EXPECT_EQ(Held(WATER), 30) << "ten drops fill the cycle";
  EXPECT_EQ(Held(FRUIT), 5);
  EXPECT_EQ(manager->GetPassProgress().CurrentXP, xpBefore + 10);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].addedWater, 10);
  EXPECT_TRUE(results[0].completedCycle);
  EXPECT_TRUE(results[0].reachedMilestones.empty());
  EXPECT_EQ(results[0].aggregatedRewards.at(FRUIT), 5);
  EXPECT_TRUE(R().pendingCycleReset);
  EXPECT_TRUE(manager->IsPlayingEvolution());

  // Nothing more until the presentation ends, and even then the full cycle waits for its reset.
  EXPECT_FALSE(manager->TryWater(1));
  // The wallet still holds 30 drops, but the count stands at 100, so the room left in the cycle is
  // 0.
  EXPECT_EQ(manager->GetMaxWaterUsableNow(), 0);
  // Ending the presentation is also what applies the pending reset: count back to 0, milestone
  // flags cleared, and the pending flag dropped. Only then is watering accepted again.
  manager->EndEvolutionAndApplyResetIfNeeded();
  EXPECT_EQ(R().wateredCountInCycle, 0);
  EXPECT_EQ(R().milestoneClaimed, (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(R().pendingCycleReset);
  EXPECT_FALSE(manager->IsPlayingEvolution());
  EXPECT_TRUE(manager->TryWater(1));
  EXPECT_EQ(Held(FRUIT), 5) << "the completion pays once";
}

// 20 + 60 = 80 passes 25, 50 and 75 in one watering but stays under 100, so the milestones pay
// together in a single event and the cycle stays open.
TEST_F(WastelandRevivalTest, CrossingThreeMilestonesGrantsEachOnce) {
  auto stored = std::make_shared<game::WastelandRevivalSaveData>();
  stored->seasonNumber = SEASON;
  stored->wateredCountInCycle = 20;
  Start(stored);
  Fund(100);

  ASSERT_TRUE(manager->TryWater(60));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].reachedMilestones, (std::vector<int32_t>{25, 50, 75}));
  EXPECT_FALSE(results[0].completedCycle);
  EXPECT_EQ(results[0].aggregatedRewards.at(ECurrencyType::Gold), 300);
  EXPECT_EQ(Held(ECurrencyType::Gold), 300);
  EXPECT_EQ(results[0].aggregatedRewards.count(ECurrencyType::RandomKit), 0u) << "kits arrive as what they opened into";
  int32_t kits = 0;
  // Sums whatever isn't Gold, so the check holds whichever currencies the kits open into and only
  // their total has to be 15.
  for (const auto& [type, amount] : results[0].aggregatedRewards)
    if (type != ECurrencyType::Gold) kits += amount;
  EXPECT_EQ(kits, 15) << "10 random kits and 5 equipment kits";
  EXPECT_TRUE(manager->IsPlayingEvolution());
  manager->EndEvolutionAndApplyResetIfNeeded();
  EXPECT_EQ(R().wateredCountInCycle, 80) << "no pending reset before the cycle is complete";

  // 80 + 5 = 85 is still above the three thresholds, but their flags are set, so nothing is
  // granted again.
  ASSERT_TRUE(manager->TryWater(5));
  EXPECT_TRUE(results[1].reachedMilestones.empty());
  EXPECT_TRUE(results[1].aggregatedRewards.empty());
  EXPECT_EQ(Held(ECurrencyType::Gold), 300);
  EXPECT_FALSE(manager->IsPlayingEvolution()) << "a watering without a milestone presents nothing";
}

// One manager serves all the cases, so each pass first rebuilds the state and then checks that a
// refused watering changes no balance, count or XP and raises no event.
TEST_F(WastelandRevivalTest, WateringRefusals) {
  // `water` and `count` are the balance and cycle count forced just before the call, `playing`
  // asks for a running presentation, and `requested` is the amount handed to TryWater.
  struct Case {
    const char* name;
    int32_t water, count;
    bool playing;
    int32_t requested;
  };
  const Case cases[] = {
      {"no water", 0, 10, false, 5},
      {"a full cycle", 50, 100, false, 5},
      {"a presentation playing", 50, 24, true, 1},
      {"nothing asked", 50, 10, false, 0},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The presentation case leaves one running. Without this call the next case would be refused
    // for that reason instead of its own.
    manager->EndEvolutionAndApplyResetIfNeeded();
    wallet->ModifyCurrency(WATER, -Held(WATER), false, false, "test");
    R().wateredCountInCycle = 0;
    R().milestoneClaimed = {false, false, false};
    // A presentation is started the real way, with one drop from 24 to 25, which reaches the first
    // milestone.
    if (c.playing) {
      R().wateredCountInCycle = 24;
      Fund(1);
      ASSERT_TRUE(manager->TryWater(1));  // reaches 25: the presentation starts
      ASSERT_TRUE(manager->IsPlayingEvolution());
    }
    // Forces the case's count after the set-up watering. In the presentation case it goes back to
    // 24, so the cycle has room and the running presentation is the reason left for the refusal.
    R().wateredCountInCycle = c.count;
    // Adding the difference brings the balance to exactly `water`. In the presentation case the
    // one funded drop is spent, so 50 - 0 = 50 is added.
    wallet->ModifyCurrency(WATER, c.water - Held(WATER), false, false, "test");
    // Snapshots come after the set-up, because the watering that starts a presentation adds an
    // event and XP of its own.
    const size_t before = results.size();
    const int32_t xp = manager->GetPassProgress().CurrentXP;
    EXPECT_FALSE(manager->TryWater(c.requested));
    EXPECT_EQ(results.size(), before) << "no event";
    EXPECT_EQ(Held(WATER), c.water);
    EXPECT_EQ(R().wateredCountInCycle, c.count);
    EXPECT_EQ(manager->GetPassProgress().CurrentXP, xp);
  }
}

// The milestone flag is set by a successful grant, not by passing the threshold, so a failed grant
// stays owed and later waterings pick it up.
TEST_F(WastelandRevivalTest, AMilestoneWhoseGrantFailedIsGrantedByTheNextWatering) {
  auto stored = std::make_shared<game::WastelandRevivalSaveData>();
  stored->seasonNumber = SEASON;
  stored->wateredCountInCycle = 45;
  stored->milestoneClaimed = {true, false, false};
  Start(stored);
  Fund(20);
  bool refuseKits = true;
  // Stands in for the normal granting: it refuses random kits while `refuseKits` is true and
  // passes the rest on to RewardGrant. The flag is captured by reference, so changing it below
  // takes effect without installing a new granter.
  manager->SetRewardGranterForTests([this, &refuseKits](ECurrencyType type, int32_t amount, game::GrantedRewards& into) {
    if (refuseKits && type == ECurrencyType::RandomKit) return false;
    return game::RewardGrant::Grant(*wallet, type, amount, into);
  });

  // The watering itself still succeeds. A refused reward doesn't give the water back or undo the
  // count.
  ASSERT_TRUE(manager->TryWater(10));  // 45 -> 55 crosses 50; the kits are refused
  EXPECT_TRUE(results[0].reachedMilestones.empty());
  EXPECT_TRUE(results[0].aggregatedRewards.empty());
  EXPECT_FALSE(R().milestoneClaimed[1]) << "a refused grant does not mark the milestone";
  EXPECT_FALSE(manager->IsPlayingEvolution());

  refuseKits = false;
  // 55 + 1 = 56 crosses no threshold. Milestone 50 is paid because the count is past it and its
  // flag is still false.
  ASSERT_TRUE(manager->TryWater(1));
  EXPECT_EQ(results[1].reachedMilestones, (std::vector<int32_t>{50}));
  int32_t kits = 0;
  for (const auto& [type, amount] : results[1].aggregatedRewards) kits += amount;
  EXPECT_EQ(kits, 10);
  EXPECT_TRUE(R().milestoneClaimed[1]);
}

// ---------------------------------------------------------------- the record

TEST_F(WastelandRevivalTest, LoadRepairsTheRecord) {
  // `shape` damages an otherwise current record, and `count` is the cycle count expected after
  // loading. A full cycle restarts at 0 with or without the pending flag, while a flag list of the
  // wrong length is replaced by three false entries and the count of 30 is kept.
  struct Case {
    const char* name;
    std::function<void(game::WastelandRevivalSaveData&)> shape;
    int32_t count;
  };
  const Case cases[] = {
      {"a pending cycle", [](auto& r) { r.wateredCountInCycle = 100, r.pendingCycleReset = true, r.milestoneClaimed = {true, true, true}; }, 0},
      {"a full count without the flag", [](auto& r) { r.wateredCountInCycle = 100, r.milestoneClaimed = {true, true, true}; }, 0},
      {"two milestone flags", [](auto& r) { r.wateredCountInCycle = 30, r.milestoneClaimed = {true, true}; }, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stored = std::make_shared<game::WastelandRevivalSaveData>();
    stored->seasonNumber = SEASON;
    c.shape(*stored);
    Start(stored);
    EXPECT_EQ(R().wateredCountInCycle, c.count);
    EXPECT_EQ(R().milestoneClaimed, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(R().pendingCycleReset);
    EXPECT_TRUE(store->Queued());
    // Each case loads through a new manager, so the old one is cleaned up and released before
    // Start builds the next.
    manager->Cleanup();
    manager.reset();
  }
}

// A record from the season before is loaded into SEASON. Quest, pass and package data are cleared,
// while the tree's count, its milestone flags and the wallet balances carry over.
TEST_F(WastelandRevivalTest, ANewSeasonResetsQuestsPassAndPackagesButKeepsTheTree) {
  auto stored = std::make_shared<game::WastelandRevivalSaveData>();
  stored->seasonNumber = SEASON - 1;
  stored->wateredCountInCycle = 40;
  stored->milestoneClaimed = {true, false, false};
  stored->wrConditionProgressList = {{static_cast<int32_t>(QC::KillEnemies), 50}};
  stored->wrClaimedQuestIds = {1, 2};
  // The stored login day is already today. The login counter must still reach 1 below, so the old
  // season's stamp may not block the new season's first login.
  stored->wrDailyLastResetDate = Today();
  stored->wrPassCurrentXP = 70;
  stored->wrPassCurrentLevel = 3;
  stored->wrPassPremiumUnlocked = true;
  stored->wrPassClaimedRewards = {{1, true, true}};
  stored->wrPackageSeasonPurchases = {{1003, 2, SEASON - 1}};
  // Water and fruit are added before Start, so both balances are already there when the season
  // reset runs.
  Fund(12);
  ASSERT_TRUE(wallet->ModifyCurrency(FRUIT, 7, false, false, "test"));
  Start(stored);

  EXPECT_EQ(R().seasonNumber, SEASON);
  EXPECT_GT(R().lastSeasonResetTimestamp, 0);
  // An ASSERT, because the next checks index entry 0 and would read past the end of an empty list.
  ASSERT_FALSE(R().wrConditionProgressList.empty());
  EXPECT_EQ(R().wrConditionProgressList[0].condition, static_cast<int32_t>(QC::KillEnemies)) << "the counters stay, at 0";
  EXPECT_EQ(R().wrConditionProgressList[0].current, 0);
  EXPECT_EQ(manager->QuestController()->GetConditionProgress(QC::LoginDaily), 1) << "the new season's first login day";
  EXPECT_TRUE(R().wrClaimedQuestIds.empty());
  EXPECT_EQ(R().wrPassCurrentXP, 0);
  EXPECT_EQ(R().wrPassCurrentLevel, 0);
  EXPECT_FALSE(R().wrPassPremiumUnlocked);
  EXPECT_TRUE(R().wrPassClaimedRewards.empty());
  EXPECT_TRUE(R().wrPackageSeasonPurchases.empty());
  EXPECT_EQ(R().wateredCountInCycle, 40);
  EXPECT_EQ(R().milestoneClaimed, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Held(WATER), 12);
  EXPECT_EQ(Held(FRUIT), 7);
  EXPECT_TRUE(store->Queued());
  EXPECT_EQ(manager->CurrentSeasonNumber(), SEASON);
}

// The stored stamp decides whether purchases are cleared: one that names today keeps them, and
// yesterday, zero or an unreadable value clears them and is replaced by today's.
TEST_F(WastelandRevivalTest, DailyResetRunsOncePerDay) {
  struct Case {
    const char* name;
    int64_t stamp;
    bool resets;
  };
  const int64_t unreadable = int64_t{0x3FFFFFFFFFFFFFFF};
  const Case cases[] = {
      {"never reset", 0, true},
      {"an unreadable stamp", unreadable, true},
      {"yesterday", game::DayStamp::Of((clockSource.now - engine::TimeSpan::FromDays(1)).Date()), true},
      {"today", game::DayStamp::Of(clockSource.now.Date()), false},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The package list and the older shop list are set alike, since one consistency call has to
    // treat both the same way.
    R().wrPackageLastDailyResetDate = c.stamp;
    R().wrShopLastDailyResetDate = c.stamp;
    R().wrPackageDailyPurchases = {{1000, 1, c.stamp}};
    R().wrShopDailyPurchases = {{7, 1, c.stamp}};
    manager->EnsureDailyResetConsistency();
    EXPECT_EQ(R().wrPackageDailyPurchases.empty(), c.resets);
    EXPECT_EQ(R().wrShopDailyPurchases.empty(), c.resets);
    EXPECT_TRUE(game::DayStamp::IsSameDay(R().wrPackageLastDailyResetDate, Today()));
    // A second reset on the same date changes nothing.
    R().wrPackageDailyPurchases = {{1000, 1, Today()}};
    // The stamp already names today at this point, so the message finds nothing to reset and the
    // fresh entry survives.
    broker.PublishSafe(game::DailyResetMessage{});
    EXPECT_EQ(R().wrPackageDailyPurchases.size(), 1u);
  }
}

// Without a synchronised clock the current day isn't known, so initialising leaves both day stamps
// at 0 instead of writing a wrong one.
TEST_F(WastelandRevivalTest, NoDailyResetBeforeTheServerClockSynchronises) {
  // Has to come before Start, because initialising with a synchronised clock would already write
  // the stamps.
  clockSource.synced = false;
  Start();
  EXPECT_EQ(R().wrPackageLastDailyResetDate, 0);
  EXPECT_EQ(R().wrDailyLastResetDate, 0) << "the login day waits for a readable day";
  clockSource.synced = true;
  // Preparing the quests again after synchronising catches up on what initialising put off: the
  // daily reset and the login day.
  manager->PrepareQuestsForSeason(SEASON);
  EXPECT_TRUE(game::DayStamp::IsSameDay(R().wrPackageLastDailyResetDate, Today()));
  EXPECT_TRUE(game::DayStamp::IsSameDay(R().wrDailyLastResetDate, Today()));
}

// Level and stage must both be met. An unlock stage of 5 is satisfied by the cleared stage id 2005
// and not by 2004, and a 0 in either column switches that condition off.
TEST_F(WastelandRevivalTest, UnlockRule) {
  struct Case {
    const char* name;
    int32_t unlockLevel, unlockStage, playerLevel;
    std::vector<int32_t> cleared;
    bool active;
  };
  const Case cases[] = {
      {"stage 5 cleared", 1, 5, 3, {2005}, true},
      {"stage 5 not cleared", 1, 5, 3, {2004}, false},
      {"a level of 0 is not tested", 0, 0, 0, {}, true},
      {"below the level", 10, 0, 9, {}, false},
      {"no stage condition", 1, 0, 1, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& player = GivePlayer(c.playerLevel, c.cleared);
    Start(nullptr, c.unlockLevel, c.unlockStage);
    EXPECT_EQ(manager->IsEventActive(), c.active);
    manager->Cleanup();
    manager.reset();
    // The clear records are emptied, so a stage cleared in one case can't unlock the event in the
    // next.
    player.StageClearRecords().clear();
  }
}

// With the package controller and pass service gone, the manager's queries answer with neutral
// defaults, while calls that should have delivered something return false and log an error.
TEST_F(WastelandRevivalTest, ForwardingWithoutSubServices) {
  Start();
  manager->DropPackageControllerForTests();
  manager->DropPassServiceForTests();
  support::LogCapture logs;
  // The largest int32 value stands for no limit, which agrees with the next check that the package
  // isn't sold out.
  EXPECT_EQ(manager->GetWaterPackageRemainingCount(1000), 2147483647);
  EXPECT_FALSE(manager->IsWaterPackageSoldOut(1000));
  EXPECT_TRUE(manager->GetWaterPackages().empty());
  EXPECT_EQ(manager->GetPassMaxLevel(), 0);
  EXPECT_EQ(manager->GetPassData(), nullptr);
  EXPECT_FALSE(manager->OnWaterPackageIAPPurchased("tq_package_wasteland_1"));
  EXPECT_TRUE(logs.HasLog(engine::LogLevel::Error,
                          "[WastelandRevivalManager] PackageController가 null - 보상 지급 실패: tq_package_wasteland_1"));
  EXPECT_FALSE(manager->UnlockPassPremium(true));
  EXPECT_TRUE(logs.HasLog(engine::LogLevel::Error, "[WastelandRevivalManager] PassService가 null - 프리미엄 해금 실패"));
}

// ---------------------------------------------------------------- pass

TEST_F(WastelandRevivalTest, WateringFeedsThePass) {
  Start();
  // Each row is a level, the XP it needs and two rewards. 24 XP reaches level 2, which needs 20,
  // and 30 XP still falls short of level 3 at 50.
  manager->PassService()->SetRowsForTests({{1, 0, {{ECurrencyType::Gold, 100}, {ECurrencyType::Gem, 10}}},
                                           {2, 20, {{ECurrencyType::Gold, 200}, {ECurrencyType::Gem, 20}}},
                                           {3, 50, {{ECurrencyType::Gold, 300}, {ECurrencyType::Gem, 30}}}});
  std::vector<int32_t> levelUps;
  manager->OnPassLevelUp.Add([&](int32_t level) { levelUps.push_back(level); });
  Fund(30);
  // 24 drops stay just below the milestone at 25. The six that follow pass it and start a
  // presentation, which doesn't hold back pass XP.
  ASSERT_TRUE(manager->TryWater(24));  // 24 XP: level 2
  manager->EndEvolutionAndApplyResetIfNeeded();
  ASSERT_TRUE(manager->TryWater(6));   // 30 XP
  EXPECT_EQ(manager->GetPassProgress().CurrentXP, 30);
  EXPECT_EQ(manager->GetPassProgress().CurrentLevel, 2);
  // One entry only: level 1 needs 0 XP and isn't reported, and the step from 24 to 30 XP changes
  // no level.
  EXPECT_EQ(levelUps, (std::vector<int32_t>{2}));
  EXPECT_TRUE(manager->CanClaimPassReward(2, false));
  EXPECT_FALSE(manager->CanClaimPassReward(2, true)) << "premium locked";

  EXPECT_TRUE(manager->UnlockPassPremium(true));
  EXPECT_TRUE(manager->IsPassPremiumUnlocked());
  EXPECT_TRUE(manager->CanClaimPassReward(1, true)) << "reached premium rewards open at once";
  EXPECT_TRUE(manager->UnlockPassPremium(true)) << "unlocked already";
  WastelandRevivalManager::RewardMap rewards;
  // Collects both rewards of levels 1 and 2: Gold 100 + 200 = 300 and Gem 10 + 20 = 30. Level 3
  // isn't reached, so a second call finds nothing left and returns false.
  EXPECT_TRUE(manager->TryClaimAllPassRewards(rewards));
  EXPECT_EQ(rewards.at(ECurrencyType::Gold), 300);
  EXPECT_EQ(rewards.at(ECurrencyType::Gem), 30);
  EXPECT_FALSE(manager->TryClaimAllPassRewards(rewards));
}

// ---------------------------------------------------------------- water packages

TEST_F(WastelandRevivalTest, LegacyPurchaseRecordsMigrateOnce) {
  auto stored = std::make_shared<game::WastelandRevivalSaveData>();
  stored->seasonNumber = SEASON;
  // Both stamps name today, otherwise the daily reset during loading would empty the lists before
  // anything could be migrated.
  stored->wrPackageLastDailyResetDate = Today();
  stored->wrShopLastDailyResetDate = Today();
  // Covers the migration's cases: id 1002 appears twice and its first entry counts, 55 matches no
  // package row and isn't copied, and 1001 already has a package entry that wins over the 3 here.
  stored->wrShopDailyPurchases = {{1002, 2, Today()}, {1002, 9, Today()}, {55, 4, Today()}, {1001, 3, Today()}};
  stored->wrPackageDailyPurchases = {{1001, 1, Today()}};
  stored->wrShopSeasonPurchases = {{1003, 1, SEASON}};
  Start(stored);
  auto* packages = manager->PackageController();
  // Setting the rows is what runs the migration, since the rows decide which old ids belong to
  // packages and whether they are daily or seasonal.
  packages->SetRowsForTests({Package(1000, game::EPurchaseType::Free, 5, 1, game::EShopCycleType::Daily),
                             Package(1001, game::EPurchaseType::Ad, 10, 3, game::EShopCycleType::Daily),
                             Package(1002, game::EPurchaseType::Purchase, 30, 5, game::EShopCycleType::Daily),
                             Package(1003, game::EPurchaseType::IAP, 100, 3, game::EShopCycleType::Seasonal,
                                     "tq_package_wasteland_1")});

  ASSERT_EQ(R().wrPackageDailyPurchases.size(), 2u);
  EXPECT_EQ(R().wrPackageDailyPurchases[0].itemId, 1001);
  EXPECT_EQ(R().wrPackageDailyPurchases[0].count, 1) << "a package entry is never overwritten";
  EXPECT_EQ(R().wrPackageDailyPurchases[1].itemId, 1002);
  EXPECT_EQ(R().wrPackageDailyPurchases[1].count, 2) << "the first legacy entry of an id";
  // The migrated count is taken off the limit: 5 - 2 = 3 for the daily package, and 3 - 1 = 2 for
  // the seasonal one.
  EXPECT_EQ(manager->GetWaterPackageRemainingCount(1002), 3);
  EXPECT_EQ(manager->GetWaterPackageRemainingCount(1003), 2);
  EXPECT_EQ(R().wrShopDailyPurchases.size(), 4u) << "the source stays";

  packages->SetRowsForTests(packages->GetPackages());  // loading again copies nothing more
  EXPECT_EQ(R().wrPackageDailyPurchases.size(), 2u);
  EXPECT_EQ(R().wrPackageSeasonPurchases.size(), 1u);
}

TEST_F(WastelandRevivalTest, PackageGrantsReportWhetherTheWaterArrived) {
  Start();
  // Kept in a variable because the second manager further down needs the same rows.
  auto rows = std::vector<game::WastelandRevivalPackageController::Row>{
      Package(1000, game::EPurchaseType::Free, 5, 1, game::EShopCycleType::Daily),
      Package(1003, game::EPurchaseType::IAP, 100, 3, game::EShopCycleType::Seasonal, "tq_package_wasteland_1")};
  manager->PackageController()->SetRowsForTests(rows);

  // The limit is 1, so the first claim pays 5 and sells the package out, and the second is refused
  // without touching the balance.
  EXPECT_TRUE(manager->ClaimWaterPackageFree(1000));
  EXPECT_EQ(Held(WATER), 5);
  EXPECT_TRUE(manager->IsWaterPackageSoldOut(1000));
  EXPECT_FALSE(manager->ClaimWaterPackageFree(1000));
  EXPECT_EQ(Held(WATER), 5);
  EXPECT_TRUE(manager->OnWaterPackageIAPPurchased("tq_package_wasteland_1"));
  EXPECT_EQ(Held(WATER), 105);
  EXPECT_FALSE(manager->OnWaterPackageIAPPurchased("tq_unknown"));

  // Without a wallet no water can arrive: the store's routing hears a failure and nothing counts.
  manager->Cleanup();
  manager.reset();
  // The wallet is removed while no manager exists, so the next Start initialises without one. From
  // here on only the manager's answers are checked, not balances.
  locator.Remove<game::CurrencyManager>();
  Start();
  manager->PackageController()->SetRowsForTests(rows);
  EXPECT_FALSE(manager->OnWaterPackageIAPPurchased("tq_package_wasteland_1"));
  // Start made a fresh record, so the earlier purchase is gone and the full limit of 3 shows that
  // the failed one wasn't counted.
  EXPECT_EQ(manager->GetWaterPackageRemainingCount(1003), 3);
  EXPECT_FALSE(manager->GrantWater(5, true));
}

// ---------------------------------------------------------------- quests

class WastelandQuestTest : public WastelandRevivalTest {
 protected:
  // Starts the season for each quest test and then sets the rows. The login day is already counted
  // by then, because that happens when the controller is made.
  void SetUp() override {
    WastelandRevivalTest::SetUp();
    Start();
    quests = manager->QuestController();
    quests->SetRowsForTests({Quest(1, QC::DrawGacha, 5, 10), Quest(2, QC::SelectCard, 30, 5),
                             Quest(3, QC::KillEnemies, 30, 5), Quest(4, QC::ChallengeLuckyStage, 2, 5),
                             Quest(5, QC::SpendGold, 500, 5), Quest(6, QC::WatchAds, 1, 0),
                             Quest(7, QC::LoginDaily, 1, 3), Quest(8, QC::ConsumeStamina, 10, 2),
                             Quest(9, QC::SpendGem, 10, 2)});
    // The enemy controller is a component, so it needs a game object to live on. It's given no
    // enemy data, which matters for the kill checks.
    enemyObject = engine::GameObject::Create("Enemy");
    enemy = enemyObject->AddComponent<game::BaseEnemyController>();
  }
  void TearDown() override {
    engine::Object::DestroyImmediate(enemyObject);
    WastelandRevivalTest::TearDown();
  }
  // Reads through the cached `quests` pointer. A test that suspends the quests must fetch the
  // controller again before calling this.
  int32_t Count(QC condition) { return quests->GetConditionProgress(condition); }
  // Publishes a stage start whose data carries nothing but the id, which is what the lucky stage
  // check goes by.
  void StartStage(int32_t stageId) {
    game::StageStartedMessage m;
    m.StageData = std::make_shared<game::StageDataSO>();
    m.StageData->stageID = stageId;
    broker.PublishSafe(m);
  }
  void Kill() {
    game::EnemyDiedMessage m;
    m.EnemyController = engine::Ref<game::BaseEnemyController>(enemy);
    broker.PublishSafe(m);
  }

  game::WastelandRevivalQuestController* quests = nullptr;
  engine::GameObject* enemyObject = nullptr;
  game::BaseEnemyController* enemy = nullptr;
};

// Feeds each condition the message it listens to. Draws, spending, stage starts and ads count at
// once, while card picks wait for the end of the stage.
TEST_F(WastelandQuestTest, ConditionsCountTheirMessages) {
  game::GachaDrawEventData relic;
  relic.GachaType = game::EGachaType::Relic;
  relic.DrawCount = 5;
  broker.PublishSafe(relic);
  EXPECT_EQ(Count(QC::DrawGacha), 5);

  ASSERT_TRUE(wallet->ModifyCurrency(ECurrencyType::Gold, 1000, false, false, "test"));
  // Only the 120 spent are counted, not the 1000 added before, and the gem counter stays apart.
  ASSERT_TRUE(wallet->SpendCurrency(ECurrencyType::Gold, 120, false));
  EXPECT_EQ(Count(QC::SpendGold), 120);
  EXPECT_EQ(Count(QC::SpendGem), 0);

  game::CardSelectedEventData card;
  broker.PublishSafe(card);
  EXPECT_EQ(Count(QC::SelectCard), 0) << "outside a stage a card counts nothing";

  // Stage id 6000 doesn't count as a lucky stage and 5003 does.
  StartStage(6000);
  EXPECT_EQ(Count(QC::ChallengeLuckyStage), 0);
  StartStage(5003);
  EXPECT_EQ(Count(QC::ChallengeLuckyStage), 1);
  for (int i = 0; i < 12; ++i) broker.PublishSafe(card);
  Kill();
  Kill();
  Kill();  // no enemy data: not counted
  EXPECT_EQ(Count(QC::SelectCard), 0) << "collected until the stage ends";
  broker.PublishSafe(game::StageCompletedMessage{});
  EXPECT_TRUE(quests->IsInStage()) << "a completion without stage data flushes nothing";
  // A stop ends the stage as well and moves the 12 collected card picks into the quest counter.
  broker.PublishSafe(game::StageStoppedMessage{});
  EXPECT_EQ(Count(QC::SelectCard), 12);
  EXPECT_EQ(Count(QC::KillEnemies), 0) << "the test enemy has no data";

  game::AdWatchedEventData ad;
  ad.IsSuccessful = false;
  broker.PublishSafe(ad);
  EXPECT_EQ(Count(QC::WatchAds), 0);
  ad.IsSuccessful = true;
  broker.PublishSafe(ad);
  EXPECT_EQ(Count(QC::WatchAds), 1);
  EXPECT_EQ(Count(QC::LoginDaily), 1) << "counted when the controller was made";
}

// Claiming marks a quest as claimed only when its water is paid, so a second claim is refused and
// a quest without a water reward stays claimable.
TEST_F(WastelandQuestTest, ClaimsPayWaterOnce) {
  game::GachaDrawEventData draw;
  // 7 draws against the single DrawGacha quest, which needs 5, so the counter stops at 5.
  draw.DrawCount = 7;
  broker.PublishSafe(draw);
  EXPECT_EQ(Count(QC::DrawGacha), 5) << "capped at the highest requirement";
  EXPECT_TRUE(manager->CanClaimQuest(1));
  EXPECT_TRUE(manager->ClaimQuest(1));
  EXPECT_EQ(Held(WATER), 10);
  EXPECT_FALSE(manager->ClaimQuest(1));
  EXPECT_EQ(Held(WATER), 10);

  game::AdWatchedEventData ad;
  ad.IsSuccessful = true;
  broker.PublishSafe(ad);
  EXPECT_TRUE(manager->CanClaimQuest(6));
  EXPECT_FALSE(manager->ClaimQuest(6)) << "a quest paying no water is never claimed";
  EXPECT_TRUE(manager->CanClaimQuest(6));
}

TEST_F(WastelandQuestTest, TheLoginDayIsCountedWhenAControllerIsMade) {
  EXPECT_EQ(Count(QC::LoginDaily), 1);
  // The clock moves to the next day before the reset message, so there really is a new login day
  // that the existing controller could count.
  clockSource.now = clockSource.now + engine::TimeSpan::FromDays(1);
  broker.PublishSafe(game::DailyResetMessage{});
  manager->PrepareQuestsForSeason(SEASON);
  EXPECT_EQ(Count(QC::LoginDaily), 1) << "the living controller does not count a new day";
  // Suspending drops the controller, so `quests` must not be used again until it is fetched anew
  // below.
  manager->SuspendQuestsForSeasonEnd();
  EXPECT_EQ(manager->QuestController(), nullptr);
  manager->PrepareQuestsForSeason(SEASON);
  quests = manager->QuestController();
  ASSERT_NE(quests, nullptr);
  // 1 + 1 = 2: the new controller counts the new day on top of the old value, so the progress
  // outlives the controller that recorded it.
  EXPECT_EQ(Count(QC::LoginDaily), 2);
}

// Quest 7 (login) and quest 6 (ads) move to the front, and the others keep the order in which
// SetUp listed them.
TEST_F(WastelandQuestTest, OrderedListPutsLoginThenAdsFirst) {
  std::vector<int32_t> ids;
  for (const auto& row : manager->GetOrderedQuestList()) ids.push_back(row->eventquestID);
  EXPECT_EQ(ids, (std::vector<int32_t>{7, 6, 1, 2, 3, 4, 5, 8, 9}));
}

}  // namespace wr_test
