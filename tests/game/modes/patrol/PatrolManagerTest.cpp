// The patrol on a manual server clock with the real wallet and a seeded source: whole hours paid
// and the minutes kept, the cap and the membership hours, the chip carry across claims, the stage
// progress, the daily resets, the full notice; fast patrols within their limits, the bulk run, the
// kit split; and that a claim or fast patrol whose rewards cannot be granted changes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/messages/AppMessages.h"
#include "game/data/stage/StageDataSO.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"

namespace {

using game::ECurrencyType;
using game::EPatrolType;
using game::PatrolRewardData;
using game::RewardMap;

// Spans in these tests are 64-bit tick counts, so they go straight into AddTicks and compare with
// Ticks() without rounding.
constexpr int64_t PT_HOUR = engine::TimeSpan::TicksPerHour;
constexpr int64_t PT_MINUTE = engine::TimeSpan::TicksPerMinute;

engine::DateTime PtUtc(int day, int hour, int minute = 0) {
  return engine::DateTime(2026, 1, day, hour, minute, 0, 0, engine::DateTimeKind::Utc);
}

// The cleared-stage list a test writes.
class ClearedStagesPlayer : public game::PlayerDataManager {
 public:
  using game::PlayerDataManager::SetClearedStagesList;
};

// The membership's sums as a test sets them.
class MemberPatrol : public game::PatrolManager {
 public:
  // A percentage on top of the 8 hour cap: 50 gives 12 hours. The managers read these three values
  // through the overrides below, so a test can change them at any moment.
  int32_t timeRate = 0;
  // A percentage on the hourly gold: 20 turns 100 into 120. The gem row is not raised by it.
  int32_t rewardRate = 0;
  bool unlimited = false;
  int32_t GetMembershipPatrolTimeIncreaseRate() override { return timeRate; }
  int32_t GetMembershipPatrolRewardIncreaseRate() override { return rewardRate; }
  bool HasUnlimitedQuickPatrol() override { return unlimited; }
};

// With increase and interval left at 0 a row pays its base whatever the stage progress, as the gem
// row does with 7 an hour.
PatrolRewardData PtRow(int32_t id, ECurrencyType currency, EPatrolType type, int32_t base, int32_t increase = 0,
                     int32_t interval = 0) {
  PatrolRewardData row;
  row.patrolRewardID = id;
  row.currencyType = currency;
  row.patrolType = type;
  row.baseAmount = base;
  row.increaseAmount = increase;
  row.stageIncreaseInterval = interval;
  return row;
}

// Time stands still unless a test moves `now`, and the cleared stages, the stage records and the
// membership rates are plain members too. A test therefore sets the state, calls the patrol and
// reads the wallet, the check time and the recorded events.
class PatrolTest : public test_meta::WalletTest {
 protected:
  // The order matters: the base makes the wallet, the player and the patrol are put in place, and
  // the clock, the records and the reward rows are wired before InitializeAsync runs, because a
  // start-up whose clock throws ends faulted.
  void SetUp() override {
    WalletTest::SetUp();
    player = &Give<ClearedStagesPlayer, game::PlayerDataManager>();
    // The list is handed over by address, so a test that later assigns `cleared` changes what the
    // patrol sees without another call here.
    player->SetClearedStagesList(&cleared);
    patrol = &Give<MemberPatrol, game::PatrolManager>();
    // `now` is read at the moment of the call, so assigning it moves the patrol's clock.
    patrol->ServerClock = [this] { return now; };
    // An id without an entry answers null. Tests use this for stages that are cleared but bring no
    // drops, such as 2001 beside a recorded 2002.
    patrol->StageRecords = [this](int32_t id) -> std::shared_ptr<game::StageDataSO> {
      const auto it = stages.find(id);
      return it == stages.end() ? nullptr : it->second;
    };
    patrol->UseRandom(&random);
    // Gold 100 an hour plus 10 per 10 stages; gems 7 an hour; fast patrols pay 300 gold and 4 kits.
    patrol->SetRewardRows({PtRow(1, ECurrencyType::Gold, EPatrolType::Normal, 100, 10, 10),
                           PtRow(2, ECurrencyType::Gem, EPatrolType::Normal, 7),
                           PtRow(3, ECurrencyType::Gold, EPatrolType::Fast, 300),
                           PtRow(4, ECurrencyType::RandomKit, EPatrolType::Fast, 4)},
                          std::make_shared<game::FastPatrolRewardDataSO>());
    // Messages are kept as copies in the order they arrive, so back() is the latest grant. Both
    // subscriptions are made under `this`, the key TearDown removes them by.
    broker.Subscribe<game::PatrolRewardEventData>(
        this, std::function<void(const game::PatrolRewardEventData&)>(
                  [this](const game::PatrolRewardEventData& m) { events.push_back(m); }));
    broker.Subscribe<game::PatrolRewardAvailableMessage>(
        this, std::function<void(const game::PatrolRewardAvailableMessage&)>(
                  [this](const game::PatrolRewardAvailableMessage&) { ++fullNotices; }));
    engine::Task<> start = patrol->InitializeAsync();
    RunFrames(2);
    ASSERT_TRUE(start.IsCompleted());
    // A fast patrol costs 5, so 100 covers 20 of them. The daily limits end at 3 plain and 5 ad
    // runs, or 40 stamina, so a refusal there cannot come from an empty wallet.
    wallet->SetCurrency(ECurrencyType::Stamina, 100);
  }
  void TearDown() override {
    // The handlers capture this fixture, so they have to leave the broker before its members are
    // destroyed.
    broker.UnsubscribeAll(this);
    WalletTest::TearDown();
  }

  // A record whose patrol started `elapsed` ticks before now.
  void LoadElapsed(int64_t elapsed, int32_t chipCarry = 0) {
    game::PatrolSaveDataType record;
    record.lastPatrolCheckTime = now.AddTicks(-elapsed).ToBinary();
    // Dating the last reset today keeps a day change out of tests that are about elapsed hours.
    record.lastDailyResetDate = now.Date().ToBinary();
    record.patrolChipRewardClaimCount = chipCarry;
    // Loading replaces the running state, the chip carry included. A test that claims several
    // times has to pass the carry on itself.
    patrol->LoadFromSaveData(&record);
  }
  // This supplies only the record. The stage counts as cleared once its id also stands in
  // `cleared`.
  std::shared_ptr<game::StageDataSO> StageWithChip(int32_t id, ECurrencyType chip, ECurrencyType equip) {
    auto stage = std::make_shared<game::StageDataSO>();
    stage->stageID = id;
    stage->clearChipReward = chip;
    stage->clearEquipReward = equip;
    stages[id] = stage;
    return stage;
  }
  // The drawn chips and equipment are dropped, and the currency map alone is returned. An empty
  // map stands for both nothing due and a refused claim, so tests tell them apart by the check
  // time and the wallet.
  RewardMap Claim() {
    std::vector<game::Chip> chips;
    std::vector<game::Equipment> equipments;
    return patrol->ClaimAccumulatedRewards(chips, equipments);
  }
  game::FastPatrolResult Fast(bool useAd) {
    engine::Task<game::FastPatrolResult> run = patrol->ExecuteFastPatrol(useAd);
    // No frame is run between the call and this check: the task has to be complete on return, or
    // GetResult would be read too early.
    EXPECT_TRUE(run.IsCompleted());
    return run.GetResult();
  }
  game::FastPatrolResult Bulk(int32_t count, bool useAd = false) {
    engine::Task<game::FastPatrolResult> run = patrol->ExecuteFastPatrolBulk(count, useAd);
    EXPECT_TRUE(run.IsCompleted());
    return run.GetResult();
  }
  // A missing entry reads as 0, so this cannot tell an absent reward from a zero one. Tests that
  // care about absence ask Contains instead.
  int32_t Amount(const RewardMap& map, ECurrencyType type) {
    const int32_t* amount = map.Find(type);
    return amount != nullptr ? *amount : 0;
  }
  int32_t Stamina() { return wallet->GetCurrency(ECurrencyType::Stamina); }

  engine::DateTime now = PtUtc(9, 6);
  std::vector<std::string> cleared;
  std::map<int32_t, std::shared_ptr<game::StageDataSO>> stages;
  ClearedStagesPlayer* player = nullptr;
  MemberPatrol* patrol = nullptr;
  std::vector<game::PatrolRewardEventData> events;
  int32_t fullNotices = 0;
};

// ---------------------------------------------------------------- accumulation and claim

TEST_F(PatrolTest, ClaimPaysWholeHoursAndKeepsTheUnfinishedOneUnlessTheCapWasReached) {
  // At 7 h 40 min the claim pays 7 hours, 700 gold and 49 gems, and leaves 40 minutes running. At
  // 9 or 30 hours it pays the capped 8, and the time beyond the cap is dropped, not carried over.
  // Exactly 8 hours leaves 0 either way.
  const struct {
    int64_t elapsed;
    int32_t hours;
    int64_t keptAfterClaim;
  } cases[] = {{7 * PT_HOUR + 40 * PT_MINUTE, 7, 40 * PT_MINUTE},
               {3 * PT_HOUR + 20 * PT_MINUTE, 3, 20 * PT_MINUTE},
               {9 * PT_HOUR, 8, 0},
               {30 * PT_HOUR, 8, 0},
               {8 * PT_HOUR, 8, 0}};
  for (const auto& c : cases) {
    LoadElapsed(c.elapsed);
    // The wallet carries over from case to case, so the gold is compared as a difference.
    const int32_t gold = wallet->GetCurrency(ECurrencyType::Gold);
    const RewardMap granted = Claim();
    EXPECT_EQ(Amount(granted, ECurrencyType::Gold), 100 * c.hours) << c.elapsed / PT_MINUTE;
    EXPECT_EQ(Amount(granted, ECurrencyType::Gem), 7 * c.hours);
    EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold) - gold, 100 * c.hours);
    // The check time moves to now less the unfinished part: with 40 minutes kept, a claim at 06:00
    // leaves it at 05:20.
    EXPECT_EQ((now - patrol->LastPatrolCheckTime).Ticks(), c.keptAfterClaim) << c.elapsed / PT_MINUTE;
  }
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events.back().PatrolType, EPatrolType::Normal);
  // The last case sits at the cap: 8 hours of 100.
  EXPECT_EQ(events.back().Rewards.at(ECurrencyType::Gold), 800);
}

TEST_F(PatrolTest, LessThanAnHourPaysNothingAndChangesNothing) {
  // One minute short of the first whole hour.
  LoadElapsed(59 * PT_MINUTE);
  const engine::DateTime start = patrol->LastPatrolCheckTime;
  EXPECT_TRUE(patrol->CalculateAccumulatedRewards().empty());
  EXPECT_TRUE(Claim().empty());
  // The start has to stay put. Moving it on an empty claim would cost the player the 59 minutes
  // gathered so far.
  EXPECT_EQ(patrol->LastPatrolCheckTime, start);
  EXPECT_TRUE(events.empty());
  // The hourly rate does not depend on the time gathered, so it is there before the first hour is
  // full.
  EXPECT_EQ(Amount(patrol->CalculateHourlyRewards(), ECurrencyType::Gold), 100);
}

TEST_F(PatrolTest, MembershipRaisesTheCapAndPaysItsBonusOnlyForHoursAfterItStarted) {
  // The raised cap is cut to whole hours: 30 % on 8 is 10.4 and gives 10, while 50 % gives exactly
  // 12.
  for (const auto& [rate, hours] : std::vector<std::pair<int32_t, int32_t>>{{0, 8}, {30, 10}, {50, 12}}) {
    patrol->timeRate = rate;
    EXPECT_EQ(patrol->MaxAccumulationHours(), hours) << rate;
  }
  patrol->timeRate = 50;
  LoadElapsed(20 * PT_HOUR);
  // 20 hours have passed, but the time reported already stops at the raised cap.
  EXPECT_EQ(patrol->GetAccumulatedTime().Ticks(), 12 * PT_HOUR);
  EXPECT_EQ(Amount(patrol->CalculateAccumulatedRewards(), ECurrencyType::Gem), 7 * 12);  // 720 minutes

  // Started after 150 minutes with a 20 % reward increase: hours 0 and 1 plain, 2 to 4 raised;
  // gems are never raised.
  patrol->timeRate = 0;
  patrol->rewardRate = 20;
  LoadElapsed(150 * PT_MINUTE);
  // Activation notes how many minutes had gathered by then, and the claim uses that mark to split
  // plain hours from raised ones.
  patrol->OnMembershipActivated();
  EXPECT_EQ(patrol->MembershipActivationAccumulatedMinutes, 150);
  // Now 300 minutes have gathered, five whole hours. Hour 2 runs from minute 120 to 180 and so
  // holds the activation at 150, yet it is paid at the raised rate.
  now = now.AddTicks(150 * PT_MINUTE);
  const RewardMap granted = Claim();
  // 200 for the two plain hours and 360 for the three raised ones, 560 in all.
  EXPECT_EQ(Amount(granted, ECurrencyType::Gold), 2 * 100 + 3 * 120);
  EXPECT_EQ(Amount(granted, ECurrencyType::Gem), 5 * 7);
  // The mark counts from the start of the running patrol. The claim moves that start, so the old
  // mark has to go with it.
  EXPECT_EQ(patrol->MembershipActivationAccumulatedMinutes, 0);
}

// A chip roll takes 4 hours, and hours short of a roll are carried to the next claim. Without the
// carry, a player who claims every 3 hours would not get a roll at all.
TEST_F(PatrolTest, ChipRollsCountHoursAcrossClaims) {
  cleared = {"2001", "2002"};
  StageWithChip(2002, ECurrencyType::VordanRare, ECurrencyType::VordanEpic);
  // Claims of 3 h, 3 h and 2 h: no roll (carry 3), one roll (6, carry 2), one roll (4, carry 0).
  const struct {
    int64_t elapsed;
    int32_t rolls;
    int32_t carry;
  } claims[] = {{3 * PT_HOUR, 0, 3}, {3 * PT_HOUR, 1, 2}, {2 * PT_HOUR, 1, 0}};
  for (const auto& c : claims) {
    // Read before the load, which overwrites it.
    const int32_t carry = patrol->PatrolChipRewardClaimCount;
    LoadElapsed(c.elapsed, carry);
    EXPECT_EQ(Amount(Claim(), ECurrencyType::VordanRare), c.rolls);
    EXPECT_EQ(patrol->PatrolChipRewardClaimCount, c.carry);
  }
  // Rolls share out over the normal and the elite stage's chips, the first taking the remainder.
  cleared = {"2002", "3001", "3004"};
  StageWithChip(3004, ECurrencyType::VordanUncommon, ECurrencyType::VordanEpic);
  LoadElapsed(12 * PT_HOUR, 0);
  // The cap must be 12 for this case. At 8 hours there would be two rolls, one for each stage, and
  // no remainder to place.
  patrol->timeRate = 50;
  // 12 hours give 3 rolls over two stages: 2 go to the normal stage 2002 and 1 to the elite stage
  // 3004.
  const RewardMap waiting = patrol->CalculateAccumulatedRewards();
  EXPECT_EQ(Amount(waiting, ECurrencyType::VordanRare), 2);
  EXPECT_EQ(Amount(waiting, ECurrencyType::VordanUncommon), 1);
}

TEST_F(PatrolTest, StageProgressCountsEliteStagesOnlyOnceTheFirstIsCleared) {
  Give<game::StageUnlockManager>();
  // The highest stage number counts, not the number of entries: 2037 gives 37. Stage 3012 adds
  // nothing while 3001 is missing, and the text entry and 4101 are passed over.
  cleared = {"2005", "2037", "3012", "not-a-stage", "4101"};
  EXPECT_EQ(patrol->GetTotalClearedPatrolStages(), 37);
  cleared.push_back("3001");
  // With 3001 cleared the elite progress joins in: 37 + 12 = 49.
  EXPECT_EQ(patrol->GetTotalClearedPatrolStages(), 49);
  // A base of 0 leaves just the stage growth in the amount.
  const PatrolRewardData row = PtRow(9, ECurrencyType::Gold, EPatrolType::Normal, 0, 5, 10);
  // 49 / 10 is 4 full steps of 5, which gives 20. Below the first full step, as at 9, there is no
  // growth.
  EXPECT_EQ(patrol->GetStageHourlyRewardAmount(row, 49, false), 20);
  EXPECT_EQ(patrol->GetStageHourlyRewardAmount(row, 9, false), 0);
  // Gold 100 + 10 x (49 / 10) an hour.
  EXPECT_EQ(Amount(patrol->CalculateHourlyRewards(), ECurrencyType::Gold), 140);
}

TEST_F(PatrolTest, ALockedPatrolComputesAndClaimsNothing) {
  // An unlock manager with nothing loaded locks the patrol. Tests that give none run it as open.
  auto& unlocks = Give<game::ContentUnlockManager>();
  LoadElapsed(5 * PT_HOUR);
  EXPECT_TRUE(patrol->CalculateAccumulatedRewards().empty());
  EXPECT_TRUE(patrol->CalculateHourlyRewards().empty());
  EXPECT_TRUE(Claim().empty());
  // The refused claim leaves the hours gathering, so they are still there once the patrol opens.
  EXPECT_EQ((now - patrol->LastPatrolCheckTime).Ticks(), 5 * PT_HOUR);
  unlocks.LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_Patrol)});
  // The same 5 hours are now paid: 500 gold.
  EXPECT_EQ(Amount(Claim(), ECurrencyType::Gold), 500);
}

// A reward the wallet cannot credit (a random chip without the chip owner) would be lost while
// the clock moved on; the claim is refused whole instead and the hours stay.
TEST_F(PatrolTest, AClaimWhoseRewardCannotBeGrantedKeepsItsHours) {
  cleared = {"2003"};
  // 5 hours are enough for one chip roll, so the claim holds a random chip beside its gold and
  // gems.
  StageWithChip(2003, ECurrencyType::RandomChip0_1, ECurrencyType::RandomEquipment0_1);
  LoadElapsed(5 * PT_HOUR);
  const engine::DateTime start = patrol->LastPatrolCheckTime;
  const int32_t gold = wallet->GetCurrency(ECurrencyType::Gold);
  EXPECT_TRUE(Claim().empty());
  EXPECT_EQ(patrol->LastPatrolCheckTime, start);
  // The carry must not move either: a granted claim of 5 hours would have used 4 for the roll and
  // left 1.
  EXPECT_EQ(patrol->PatrolChipRewardClaimCount, 0);
  EXPECT_EQ(patrol->TotalPatrolRewardClaimCount, 0);
  // The 500 gold of the same claim could have been credited, but a partial grant is not allowed.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), gold);
  EXPECT_TRUE(events.empty());
}

TEST_F(PatrolTest, AStartUpBeforeTheServerClockIsSynchronisedFailsForTheFrameworkToRetry) {
  // A manager of its own, because the fixture's patrol has already started with a working clock.
  auto fresh = std::make_shared<game::PatrolManager>();
  fresh->SetRewardRows({PtRow(1, ECurrencyType::Gold, EPatrolType::Normal, 100)},
                       std::make_shared<game::FastPatrolRewardDataSO>());
  fresh->ServerClock = []() -> engine::DateTime { throw std::logic_error("server clock not synchronised"); };
  // Lines logged during SetUp must not count in the check below.
  ClearLogs();
  engine::Task<> start = fresh->InitializeAsync();
  RunFrames(2);
  EXPECT_TRUE(start.IsFaulted()) << "the clock's error reaches the start-up";
  EXPECT_FALSE(fresh->IsInitialized());
  // The error is reported through the faulted task, so the manager must not also log it as a
  // failed start-up.
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "초기화 실패"));
  // The fixture does not know this manager, so the test cleans it up itself.
  fresh->Cleanup();
}

TEST_F(PatrolTest, TheFullNoticeGoesOutOncePerFilling) {
  // One hour below the cap there is no notice. The ticks pass 0 seconds, so filling is judged by
  // the server clock and not by frame time.
  LoadElapsed(7 * PT_HOUR);
  patrol->Tick(0.0f);
  EXPECT_EQ(fullNotices, 0);
  now = now.AddTicks(PT_HOUR);
  patrol->Tick(0.0f);
  // The second tick finds the patrol still full and must stay silent.
  patrol->Tick(0.0f);
  EXPECT_EQ(fullNotices, 1);
  // Claiming at the cap restarts the patrol at now and arms the notice again, so exactly 8 more
  // hours fill it.
  Claim();
  now = now.AddTicks(8 * PT_HOUR);
  patrol->Tick(0.0f);
  EXPECT_EQ(fullNotices, 2);
}

// ---------------------------------------------------------------- record and resets

TEST_F(PatrolTest, LoadReadsTheRecordAndMendsAFutureCheckTime) {
  // Started without a record (a new account the player data did not set up): no time filled yet,
  // never the centuries since the year 1.
  EXPECT_EQ(patrol->GetAccumulatedTime(), engine::TimeSpan::Zero());
  EXPECT_EQ(patrol->LastDailyResetDate, now.Date());

  game::PatrolSaveDataType record;
  // A check time ahead of the clock would make the elapsed time negative.
  record.lastPatrolCheckTime = now.AddTicks(PT_HOUR).ToBinary();
  record.todayFastPatrolCount = 2;
  record.lastDailyResetDate = now.Date().ToBinary();
  record.patrolChipRewardClaimCount = 3;
  patrol->LoadFromSaveData(&record);
  // The hour ahead is pulled back to now, while the counts of the same record are kept.
  EXPECT_EQ(patrol->LastPatrolCheckTime, now);
  EXPECT_EQ(patrol->TodayFastPatrolCount, 2);
  EXPECT_EQ(patrol->PatrolChipRewardClaimCount, 3);
  const std::shared_ptr<game::PatrolSaveDataType> saved = patrol->GetPatrolDataForSave();
  // The save holds the mended time, so the future value does not come back with the next load.
  EXPECT_EQ(saved->lastPatrolCheckTime, now.ToBinary());
  EXPECT_EQ(saved->patrolChipRewardClaimCount, 3);

  patrol->LoadFromSaveData(nullptr);  // a new player
  EXPECT_EQ(patrol->LastPatrolCheckTime, now);
  // Loading null also clears the count of 2 left from the record before.
  EXPECT_EQ(patrol->TodayFastPatrolCount, 0);
}

TEST_F(PatrolTest, DailyCountsResetOnTheNewDayOnlineAndAtStart) {
  game::PatrolSaveDataType record;
  record.lastPatrolCheckTime = now.ToBinary();
  record.todayFastPatrolCount = 3;
  record.todayAdFastPatrolCount = 2;
  record.lastDailyResetDate = now.Date().ToBinary();
  patrol->LoadFromSaveData(&record);
  patrol->CheckAndProcessOfflineDailyReset();
  EXPECT_EQ(patrol->TodayFastPatrolCount, 3);  // same day: nothing

  // The record still holds 3 and 2, and only its date moves back a day, so the date alone decides
  // the reset.
  record.lastDailyResetDate = now.Date().AddDays(-1).ToBinary();
  patrol->LoadFromSaveData(&record);
  patrol->CheckAndProcessOfflineDailyReset();
  EXPECT_EQ(patrol->TodayFastPatrolCount, 0);
  EXPECT_EQ(patrol->TodayAdFastPatrolCount, 0);
  EXPECT_EQ(patrol->LastDailyResetDate, now.Date());

  // The online path: the count is set directly, and the reset comes by message with no load in
  // between.
  patrol->TodayFastPatrolCount = 3;
  game::DailyResetMessage reset;
  reset.ResetDateTime = PtUtc(10, 0);
  broker.PublishSafe(reset);
  EXPECT_EQ(patrol->TodayFastPatrolCount, 0);
  // The date is taken from the message, since `now` still stands on the 9th.
  EXPECT_EQ(patrol->LastDailyResetDate, PtUtc(10, 0));
}

// ---------------------------------------------------------------- fast patrol

TEST_F(PatrolTest, FastPatrolsStopAtTheDailyLimitsAndStartAgainNextDay) {
  // Plain and ad runs have separate limits, 3 and 5. Both cost 5 stamina, so the plain ones take
  // 15 and the ad ones 25 more.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Fast(false).success) << i;
  EXPECT_FALSE(Fast(false).success);
  EXPECT_EQ(Stamina(), 100 - 15);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Fast(true).success) << i;
  EXPECT_FALSE(Fast(true).success);
  EXPECT_EQ(Stamina(), 100 - 40);
  EXPECT_EQ(patrol->TodayAdFastPatrolCount, 5);
  EXPECT_EQ(patrol->GetRemainingFastPatrolCounts(), std::make_pair(0, 0));
  // The total counts both kinds together and matches the 8 events.
  EXPECT_EQ(patrol->TotalPatrolRewardClaimCount, 8);
  ASSERT_EQ(events.size(), 8u);
  EXPECT_TRUE(events.back().UsedAd);
  EXPECT_EQ(events.back().PatrolType, EPatrolType::Fast);

  game::DailyResetMessage reset;
  reset.ResetDateTime = PtUtc(10, 0);
  // The message alone opens the new day's runs, as the clock has not moved.
  broker.PublishSafe(reset);
  EXPECT_TRUE(Fast(false).success);
  patrol->unlimited = true;
  // The unlimited membership lifts the limit to the largest int32, so adding to this value would
  // overflow.
  EXPECT_EQ(patrol->MaxDailyFastPatrols(), 2147483647);
}

TEST_F(PatrolTest, TooLittleStaminaRefusesAndSpendsNothing) {
  // One short of the 5 a run costs.
  wallet->SetCurrency(ECurrencyType::Stamina, 4);
  const int32_t gold = wallet->GetCurrency(ECurrencyType::Gold);
  const game::FastPatrolResult result = Fast(false);
  EXPECT_FALSE(result.success);
  EXPECT_TRUE(result.rewards.empty());
  EXPECT_EQ(Stamina(), 4);
  EXPECT_EQ(patrol->TodayFastPatrolCount, 0);
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), gold);
}

TEST_F(PatrolTest, AMemberBulkSpendsOnceCountsTenAndSendsOneEvent) {
  patrol->unlimited = true;
  // Exactly ten runs of 5, so the bulk has to end at 0.
  wallet->SetCurrency(ECurrencyType::Stamina, 50);
  const game::FastPatrolResult result = Bulk(10);
  ASSERT_TRUE(result.success);
  EXPECT_EQ(Stamina(), 0);
  EXPECT_EQ(patrol->TodayFastPatrolCount, 10);
  // The day's count rises by the ten runs, but the claim total and the event list treat the bulk
  // as one grant.
  EXPECT_EQ(patrol->TotalPatrolRewardClaimCount, 1);
  EXPECT_EQ(Amount(result.rewards, ECurrencyType::Gold), 3000);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].RewardCount, 10);

  // Refilled so that the refusals below cannot be blamed on missing stamina.
  wallet->SetCurrency(ECurrencyType::Stamina, 50);
  // A bulk of one run is refused, and so is a bulk paid by ads, even for a member.
  EXPECT_FALSE(Bulk(1).success);
  EXPECT_FALSE(Bulk(10, true).success);
  patrol->unlimited = false;
  EXPECT_FALSE(Bulk(2).success);  // no plain fast patrol left today
  EXPECT_EQ(Stamina(), 50);
}

// A bulk whose batches are all empty pays nothing: it spends no stamina and counts nothing.
TEST_F(PatrolTest, ABulkThatWouldPayNothingSpendsNothing) {
  // With no fast row and no weights, a fast batch has nothing to draw from.
  patrol->SetRewardRows({PtRow(1, ECurrencyType::Gold, EPatrolType::Normal, 100)}, nullptr);
  patrol->unlimited = true;
  const game::FastPatrolResult result = Bulk(10);
  EXPECT_FALSE(result.success);
  // 100 would have paid for the ten runs, so it is the empty reward that refuses them.
  EXPECT_EQ(Stamina(), 100);
  EXPECT_EQ(patrol->TodayFastPatrolCount, 0);
  EXPECT_EQ(patrol->TotalPatrolRewardClaimCount, 0);
  EXPECT_TRUE(events.empty());
}

// A fast patrol whose rewards cannot be credited keeps the stamina and the day's count.
TEST_F(PatrolTest, AFastPatrolWhoseRewardCannotBeGrantedSpendsNothing) {
  cleared = {"2004"};
  StageWithChip(2004, ECurrencyType::RandomChip0_2, ECurrencyType::RandomEquipment0_2);
  auto weights = std::make_shared<game::FastPatrolRewardDataSO>();
  // An entry is an amount followed by its weight. A single entry is certain to be drawn, so the
  // batch holds 2 random chips whatever the random source gives.
  weights->_chipRewardWeights = std::vector<game::RewardWeightEntry>{{2, 1}};
  patrol->SetRewardRows({PtRow(3, ECurrencyType::Gold, EPatrolType::Fast, 300)}, weights);
  const int32_t gold = wallet->GetCurrency(ECurrencyType::Gold);
  EXPECT_FALSE(Fast(false).success);
  EXPECT_EQ(Stamina(), 100);
  EXPECT_EQ(patrol->TodayFastPatrolCount, 0);
  // The 300 gold of the batch is held back together with the chips that cannot be credited.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), gold);
}

TEST_F(PatrolTest, TheBatchTakesTheStageDropsAndSplitsRandomKits) {
  cleared = {"2001", "2006"};
  StageWithChip(2006, ECurrencyType::VordanRare, ECurrencyType::VordanEpic);
  auto weights = std::make_shared<game::FastPatrolRewardDataSO>();
  // One entry for each list fixes the draws at 3 chips and 2 pieces of equipment.
  weights->_chipRewardWeights = std::vector<game::RewardWeightEntry>{{3, 1}};
  weights->_equipmentRewardWeights = std::vector<game::RewardWeightEntry>{{2, 1}};
  patrol->SetRewardRows({PtRow(3, ECurrencyType::Gold, EPatrolType::Fast, 300),
                         PtRow(4, ECurrencyType::RandomKit, EPatrolType::Fast, 5)},
                        weights);
  // The drops come from 2006, the highest cleared normal stage: its chip reward is taken 3 times
  // and its equipment reward twice.
  const RewardMap batch = patrol->CalculateFastPatrolRewards();
  EXPECT_EQ(Amount(batch, ECurrencyType::VordanRare), 3);
  EXPECT_EQ(Amount(batch, ECurrencyType::VordanEpic), 2);
  // The split kits replace the random ones. Leaving both in would pay the 5 kits twice.
  EXPECT_FALSE(batch.Contains(ECurrencyType::RandomKit));
  int32_t kits = 0;
  // Which kits are drawn is left open: whatever is not gold or a stage drop must be a kit, in
  // shares of 3 and 2.
  for (const auto& [type, amount] : batch)
    if (type != ECurrencyType::Gold && type != ECurrencyType::VordanRare && type != ECurrencyType::VordanEpic) {
      EXPECT_TRUE(amount == 3 || amount == 2) << engine::EnumToString(type);
      kits += amount;
    }
  EXPECT_EQ(kits, 5);

  // A drawn chip count of 0 brings neither chips nor equipment.
  weights->_chipRewardWeights = std::vector<game::RewardWeightEntry>{{0, 1}};
  // The patrol shares the weights object, so the new entry counts without another SetRewardRows.
  // The equipment list could still draw 2, but it is not used when the chip count is 0.
  const RewardMap none = patrol->CalculateFastPatrolRewards();
  EXPECT_FALSE(none.Contains(ECurrencyType::VordanRare));
  EXPECT_FALSE(none.Contains(ECurrencyType::VordanEpic));

  // Without a cleared normal stage the random kits stay whole for the wallet to open.
  cleared.clear();
  // All 5 stay under RandomKit, as no stage drop or split takes part.
  EXPECT_EQ(Amount(patrol->CalculateFastPatrolRewards(), ECurrencyType::RandomKit), 5);
}

TEST_F(PatrolTest, RandomKitsFallOnTwoDifferentUnlockedKits) {
  // Without an unlock manager the patrol falls back on these three kits.
  const std::vector<ECurrencyType> fallback{ECurrencyType::TurretKit, ECurrencyType::ArchonKit,
                                            ECurrencyType::MarauderKit};
  EXPECT_EQ(patrol->GetUnlockedUnitKitsForPatrol(), fallback);
  EXPECT_TRUE(patrol->SplitRandomKitIntoTwoTypes(0).empty());
  // Repeated so that different draws are tried. The pair may change from round to round, but the
  // rules below must hold in all of them.
  for (int round = 0; round < 20; ++round) {
    const RewardMap split = patrol->SplitRandomKitIntoTwoTypes(7);
    // Drawing the same kit twice would merge into one entry, so a size of 2 proves two different
    // kits.
    ASSERT_EQ(split.size(), 2u);
    auto it = split.begin();
    // An odd amount gives the larger half to the first kit, 7 into 4 and 3. The check relies on
    // the map listing that one first.
    EXPECT_EQ(it->second, 4);
    EXPECT_EQ((++it)->second, 3);
    for (const auto& [kit, amount] : split)
      EXPECT_NE(std::find(fallback.begin(), fallback.end(), kit), fallback.end());
  }
  // With an unlock manager the fallback no longer applies. Three kits are open without a stored
  // unlock, the loaded Thor unlock adds its own, and the Marauder kit drops out. The comparison
  // covers the order too.
  auto& unlocks = Give<game::ContentUnlockManager>();
  unlocks.LoadUnlockData({static_cast<int32_t>(game::EContentType::Unit_Thor)});
  const std::vector<ECurrencyType> open{ECurrencyType::ArchonKit, ECurrencyType::DrFrostKit, ECurrencyType::TurretKit,
                                        ECurrencyType::ThorKit};
  EXPECT_EQ(patrol->GetUnlockedUnitKitsForPatrol(), open);
}

}  // namespace
