// The punch-king dungeon manager on a manual server clock and the engine's manual game clock:
// the boss of the day, the daily and Friday resets (at start and while the game runs),
// challenges and their purchase, a run's enrage and end, the sweep, the reward tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <optional>
#include <vector>

#include "engine/time/Clock.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/race_tower/RaceTowerClock.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Selectable.h"
#include "game/modes/punch_king/ui/PunchKingLobbyUI.h"
#include "game/modes/punch_king/ui/PunchKingRankRewardPopupUI.h"
#include "game/modes/punch_king/ui/PunchKingScreenTemplates.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UITemplates.h"

#include "support/PunchKingSeasonReply.h"

namespace {

using game::ECurrencyType;
using game::PunchKingDungeonManager;
using game::PunchKingRankingData;
using game::PunchKingRewardData;
using PkRewards = PunchKingDungeonManager::RewardMap;

// Marks a currency slot as unused. The reward lookups leave such a slot out even when it has a
// count.
constexpr auto PK_NONE = static_cast<ECurrencyType>(-1);

engine::DateTime PkUtc(int year, int month, int day, int hour = 12, int minute = 0) {
  return engine::DateTime(year, month, day, hour, minute, 0, 0, engine::DateTimeKind::Utc);
}

// Drives the real manager through its public calls, with time held in one member and two counters
// fed by the broker. Tests move the date by assigning that member and then either publish the day
// turn or call the manager directly.
class PunchKingDungeonTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    dungeon = &Give<PunchKingDungeonManager>();
    // An optional, because the manager also has to cope with having no server time. The member is
    // read on every call, so a changed date takes effect at once.
    dungeon->ServerClock = [this]() -> std::optional<engine::DateTime> { return now; };
    // Subscribed before the manager starts, so a message sent during the start would be counted
    // too and upset the tests that expect none.
    broker.Subscribe<game::PunchKingChallengeUsedMessage>(
        this, std::function<void(const game::PunchKingChallengeUsedMessage&)>(
                  [this](const game::PunchKingChallengeUsedMessage&) { ++challengeMessages; }));
    broker.Subscribe<game::PunchKingBossEnragedMessage>(
        this, std::function<void(const game::PunchKingBossEnragedMessage&)>(
                  [this](const game::PunchKingBossEnragedMessage&) { ++enrageMessages; }));
    Initialize();
    // The fields are id, lowest damage, highest damage, currency and amount, and -1 leaves the top
    // open. Rows with the same band pay together: 5000 damage gives 500 gold and 10 gems.
    dungeon->SetRewardRows({{1, 0, 999, ECurrencyType::Gold, 100},
                            {2, 1000, 4999, ECurrencyType::Gold, 300},
                            {3, 5000, -1, ECurrencyType::Gold, 500},
                            {4, 5000, -1, ECurrencyType::Gem, 10}});
  }
  void Initialize() {
    engine::Task<> start = dungeon->InitializeAsync();
    RunFrames(2);
    ASSERT_TRUE(start.IsCompleted());
  }
  template <class T>
  T Wait(engine::Task<T> task) {
    // Fits tasks that finish within two frames. The check does not stop the test, so a slower task
    // is reported here before its result is asked for.
    RunFrames(2);
    EXPECT_TRUE(task.IsCompleted());
    return task.GetResult();
  }
  void Wait(engine::Task<> task) {
    RunFrames(2);
    EXPECT_TRUE(task.IsCompleted());
  }
  // The manager's live record. Writing to it sets up a state without the manager's own checks or
  // messages, for instance a weekly best that no run has earned.
  game::PunchKingSaveDataType& Record() { return *dungeon->GetSaveData(); }
  // A run of the given damage, ended by the time-out.
  std::optional<game::PunchKingGameResult> Run(int64_t damage) {
    // Starts the run directly and spends no challenge, so tests can call it as often as they like
    // without touching the day's count.
    dungeon->StartGame(0);
    dungeon->AddDamage(damage);
    return Wait(dungeon->EndGameAsync(true, false));
  }

  engine::DateTime now = PkUtc(2026, 1, 9, 6);  // a Friday
  PunchKingDungeonManager* dungeon = nullptr;
  int32_t challengeMessages = 0;
  int32_t enrageMessages = 0;
};

// The subtractive generator's first draw for several dates, computed apart from the game; together
// they cover every index.
TEST(PunchKingBossOfTheDay, DatesGiveTheSameIndexOnEveryCall) {
  // The indexes are fixed numbers on purpose: a changed seed or generator fails here even if it
  // still gives the same answer on every call. The dates include a leap day and days of several
  // years.
  const struct {
    engine::DateTime date;
    int32_t index;
  } cases[] = {{PkUtc(2026, 1, 9), 3},  {PkUtc(2026, 1, 10), 0}, {PkUtc(2026, 1, 11), 2}, {PkUtc(2026, 1, 12), 4},
               {PkUtc(2026, 1, 15), 1}, {PkUtc(2026, 12, 30), 3}, {PkUtc(2024, 2, 29), 1}, {PkUtc(2025, 3, 1), 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(PunchKingDungeonManager::BossIndexOfDate(c.date), c.index) << c.date.ToString("yyyy-MM-dd").value_or("");
    // Any time of the day gives the day's boss.
    EXPECT_EQ(PunchKingDungeonManager::BossIndexOfDate(c.date.Date().AddHours(23.99)), c.index);
  }
}

TEST_F(PunchKingDungeonTest, TodaysStageAndBossFollowTheServerDate) {
  // The 9th has index 3, which gives stage 7004 and boss 14401. The 10th has index 0, which gives
  // stage 7001 and boss 11401.
  EXPECT_EQ(dungeon->GetTodayStageID(), 7004);
  EXPECT_EQ(dungeon->GetTodayBossID(), 14401);  // no stage data names a boss
  now = PkUtc(2026, 1, 10, 0);
  EXPECT_EQ(dungeon->GetTodayStageID(), 7001);
  EXPECT_EQ(dungeon->GetTodayBossID(), 11401);
  // A clock without a time still has to yield a stage.
  dungeon->ServerClock = [] { return std::optional<engine::DateTime>(); };
  EXPECT_EQ(dungeon->GetTodayStageID(), 7001);
}

TEST_F(PunchKingDungeonTest, TheLastFridayOfEveryWeekday) {
  // 2026-01-09 is a Friday: Friday gives itself, Saturday to Thursday the Friday before them.
  for (int day = 9; day <= 15; ++day)
    EXPECT_EQ(PunchKingDungeonManager::GetLastFridayUtc(PkUtc(2026, 1, day, 23)), PkUtc(2026, 1, 9, 0)) << day;
  // Both edges of the week: midnight on Friday already belongs to the new week, while one minute
  // before midnight on Thursday still gives the Friday six days earlier. The result is cut to
  // 00:00.
  EXPECT_EQ(PunchKingDungeonManager::GetLastFridayUtc(PkUtc(2026, 1, 16, 0)), PkUtc(2026, 1, 16, 0));
  EXPECT_EQ(PunchKingDungeonManager::GetLastFridayUtc(PkUtc(2026, 1, 8, 23, 59)), PkUtc(2026, 1, 2, 0));
}

TEST_F(PunchKingDungeonTest, ChallengesFreeThenTwoBoughtThenRefused) {
  EXPECT_EQ(dungeon->CurrentChallenges(), 1);
  // Enough for two purchases at 100 gems each, with 50 left over.
  wallet->SetCurrency(ECurrencyType::Gem, 250);
  EXPECT_TRUE(Wait(dungeon->TryUseChallengeAsync()));
  EXPECT_EQ(dungeon->CurrentChallenges(), 0);
  // A refused use sends no message, which is why the counter below stays at 1.
  EXPECT_FALSE(Wait(dungeon->TryUseChallengeAsync()));
  EXPECT_EQ(challengeMessages, 1);

  EXPECT_TRUE(Wait(dungeon->TryPurchaseChallengeAsync()));
  EXPECT_TRUE(Wait(dungeon->TryPurchaseChallengeAsync()));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 50);
  // The free challenge is already spent, so the two held now are the two bought ones. The purchase
  // limit goes by how many were bought today, not by how many are left.
  EXPECT_EQ(dungeon->CurrentChallenges(), 2);
  EXPECT_FALSE(dungeon->CanPurchaseChallenge());
  // The third purchase is refused whatever the gems, and takes none.
  wallet->SetCurrency(ECurrencyType::Gem, 1000);
  EXPECT_FALSE(Wait(dungeon->TryPurchaseChallengeAsync()));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 1000);
  EXPECT_EQ(dungeon->CurrentChallenges(), 2);
  // Three runs a day at most: the fourth is refused.
  EXPECT_TRUE(dungeon->TryUseChallenge());
  EXPECT_TRUE(dungeon->TryUseChallenge());
  EXPECT_FALSE(dungeon->TryUseChallenge());
  // One use through the async call and two through the plain one: both ways announce a success,
  // and the refused uses add nothing.
  EXPECT_EQ(challengeMessages, 3);
}

TEST_F(PunchKingDungeonTest, APurchaseNeedsTheFullCost) {
  // One gem short is refused and nothing is taken; exactly 100 is enough and leaves 0.
  wallet->SetCurrency(ECurrencyType::Gem, 99);
  EXPECT_FALSE(Wait(dungeon->TryPurchaseChallengeAsync()));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 99);
  wallet->SetCurrency(ECurrencyType::Gem, 100);
  EXPECT_TRUE(Wait(dungeon->TryPurchaseChallengeAsync()));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 0);
}

TEST_F(PunchKingDungeonTest, TheNextDaySetsOneChallengeAndClearsTodaysBest) {
  wallet->SetCurrency(ECurrencyType::Gem, 200);
  Wait(dungeon->TryPurchaseChallengeAsync());
  Wait(dungeon->TryPurchaseChallengeAsync());
  // Still three challenges after this, one free and two bought, since a run started directly costs
  // none.
  Run(2000);
  ASSERT_EQ(dungeon->TodayBestDamage(), 2000);
  Wait(dungeon->ProcessDailyResetAsync());  // the same day changes nothing
  EXPECT_EQ(dungeon->CurrentChallenges(), 3);

  now = PkUtc(2026, 1, 10, 0);
  // The manager listens for the day turn itself. Its reset is a task, so the frames have to pass
  // before the counts are read.
  broker.PublishSafe(game::DailyResetMessage{});
  RunFrames(2);
  EXPECT_EQ(dungeon->CurrentChallenges(), 1);
  EXPECT_EQ(dungeon->PurchasedChallenges(), 0);
  EXPECT_EQ(dungeon->TodayBestDamage(), 0);
  EXPECT_EQ(dungeon->WeeklyBestDamage(), 2000);  // Saturday is the same week
}

// A game running from Thursday 23:59 into Friday 00:00 starts the new week at the day turn, so a
// sweep on Friday pays nothing from last week's best.
TEST_F(PunchKingDungeonTest, TheWeekTurnsAtFridayMidnightWhileRunning) {
  // Six days after the Friday on which the fixture starts, so the run below still counts for that
  // same week.
  now = PkUtc(2026, 1, 15, 23, 59);  // Thursday
  Run(6000);
  Record().currentChallenges = 1;
  EXPECT_EQ(dungeon->WeeklyBestDamage(), 6000);
  Record().weeklyRankRewardClaimed = true;
  // Item 5 bought twice this season, as something for the new week to clear.
  Record().seasonalShopPurchases.push_back({5, 2});

  now = PkUtc(2026, 1, 16, 0, 0);  // Friday
  // The daily message is all that is sent: the same day turn has to bring the weekly reset when
  // the new day is a Friday.
  broker.PublishSafe(game::DailyResetMessage{});
  RunFrames(2);
  EXPECT_EQ(dungeon->WeeklyBestDamage(), 0);
  EXPECT_FALSE(dungeon->WeeklyRankRewardClaimed());
  EXPECT_EQ(dungeon->GetSeasonShopPurchaseCount(5), 0);
  // The record keeps the Friday's midnight itself, and that date is how a second weekly reset
  // knows the week is already done. The best of 10 written below survives for this reason.
  EXPECT_EQ(game::RaceTowerClock::Unpack(Record().lastWeeklyResetDate), PkUtc(2026, 1, 16, 0));
  // A reset of this week's Friday is left alone.
  Record().weeklyBestDamage = 10;
  Wait(dungeon->ProcessWeeklyResetAsync());
  EXPECT_EQ(dungeon->WeeklyBestDamage(), 10);
}

TEST_F(PunchKingDungeonTest, TheSweepChecksTheWeekBeforePaying) {
  Run(6000);
  // The date jumps while the record still holds last week's 6000. The sweep has to run the weekly
  // check itself; that clears the best, so there is nothing to pay and the challenge is kept.
  now = PkUtc(2026, 1, 16, 8);  // next Friday, no day-turn message seen
  Record().currentChallenges = 1;
  EXPECT_EQ(Wait(dungeon->ExecuteSweepAsync()), std::nullopt);
  EXPECT_EQ(dungeon->CurrentChallenges(), 1);
}

TEST_F(PunchKingDungeonTest, EnrageAfterSixtySecondsOfScaledTimeOnce) {
  dungeon->StartGame(0);
  // Fifty seconds of play, then thirty paused and nine more, make 59 that count. The last 61
  // frames bring it to just over 60, and the one frame to spare keeps float rounding from deciding
  // the result.
  RunFrames(50 * 60, 1.0f / 60.0f);
  // Paused time does not count.
  engine::Time::SetTimeScale(0.0f);
  RunFrames(30 * 60, 1.0f / 60.0f);
  dungeon->CheckEnrageCondition();
  EXPECT_FALSE(dungeon->IsBossEnraged());
  // The time scale belongs to the engine, not to the run, so it has to go back to 1 for the
  // remaining seconds to count.
  engine::Time::SetTimeScale(1.0f);
  RunFrames(9 * 60, 1.0f / 60.0f);
  dungeon->CheckEnrageCondition();
  EXPECT_FALSE(dungeon->IsBossEnraged());
  RunFrames(61, 1.0f / 60.0f);
  dungeon->CheckEnrageCondition();
  // The second call finds the boss already enraged and must not send the message again.
  dungeon->CheckEnrageCondition();
  EXPECT_TRUE(dungeon->IsBossEnraged());
  EXPECT_EQ(enrageMessages, 1);
}

TEST_F(PunchKingDungeonTest, EnrageTimeZeroOrBelowMeansSixty) {
  const struct {
    float seconds;
    float expected;
  } cases[] = {{0.0f, 60.0f}, {-5.0f, 60.0f}, {30.0f, 30.0f}};
  for (const auto& c : cases) {
    dungeon->StartGame(0);
    // Applies to the run already started, so it has to come after StartGame, which puts the time
    // back to 60.
    dungeon->SetEnrageTime(c.seconds);
    EXPECT_FLOAT_EQ(dungeon->EnrageTimeSeconds(), c.expected);
  }
  // A new run starts from 60 again.
  dungeon->StartGame(0);
  EXPECT_FLOAT_EQ(dungeon->EnrageTimeSeconds(), 60.0f);
}

TEST_F(PunchKingDungeonTest, EndWithoutARunOrTwiceGivesNoResult) {
  EXPECT_EQ(Wait(dungeon->EndGameAsync(true, false)), std::nullopt);
  EXPECT_EQ(dungeon->TodayBestDamage(), 0);
  dungeon->StartGame(0);
  dungeon->AddDamage(1500);
  // The task is kept instead of waited for, so that damage can arrive between the start of the
  // ending and its result. The total is fixed at the first moment: 1500, not 2400.
  engine::Task<std::optional<game::PunchKingGameResult>> first = dungeon->EndGameAsync(false, true);
  dungeon->AddDamage(900);  // after the end began: not counted
  const std::optional<game::PunchKingGameResult> result = Wait(std::move(first));
  ASSERT_TRUE(result);
  EXPECT_EQ(result->TotalDamage, 1500);
  EXPECT_FALSE(result->IsTimeOut);
  EXPECT_TRUE(result->IsVordanDestroyed);
  EXPECT_EQ(Wait(dungeon->EndGameAsync(true, false)), std::nullopt);
  // 1500 damage lies in the band from 1000 to 4999, which pays 300 gold. The amount also shows
  // that the second ending paid nothing.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gold), 300);
}

TEST_F(PunchKingDungeonTest, BestsRiseOnlyOnMoreDamageAndBandsPay) {
  // 1000 is the lowest damage of the second band, so the edge itself already earns the 300 gold.
  auto first = Run(1000);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->IsNewDailyBest);
  EXPECT_TRUE(first->IsNewWeeklyBest);
  EXPECT_EQ(first->Rewards, (PkRewards{{ECurrencyType::Gold, 300}}));
  // Equal damage is not a new best, neither for the day nor for the week.
  auto tie = Run(1000);
  EXPECT_FALSE(tie->IsNewDailyBest);
  EXPECT_FALSE(tie->IsNewWeeklyBest);
  auto more = Run(5000);
  EXPECT_TRUE(more->IsNewDailyBest);
  EXPECT_EQ(more->Rewards, (PkRewards{{ECurrencyType::Gold, 500}, {ECurrencyType::Gem, 10}}));
  // A weaker run leaves both bests at 5000.
  Run(10);
  EXPECT_EQ(dungeon->TodayBestDamage(), 5000);
  EXPECT_EQ(dungeon->WeeklyBestDamage(), 5000);
  // A run that earns nothing has no rewards at all.
  dungeon->SetRewardRows({});
  // No rewards means an empty optional here, not a map with nothing in it, so callers have to test
  // for a value first.
  EXPECT_FALSE(Run(10)->Rewards.has_value());
}

TEST_F(PunchKingDungeonTest, TheSweepPaysTheWeeksBestOrKeepsItsChallenge) {
  // No best this week: nothing is spent, paid, or announced.
  EXPECT_EQ(Wait(dungeon->ExecuteSweepAsync()), std::nullopt);
  EXPECT_EQ(dungeon->CurrentChallenges(), 1);
  EXPECT_EQ(challengeMessages, 0);

  // The two bests lie in different bands to show which one counts: 6000 pays 500 gold and 10 gems,
  // while today's 10 would have paid 100 gold.
  Record().weeklyBestDamage = 6000;
  Record().todayBestDamage = 10;
  const auto paid = Wait(dungeon->ExecuteSweepAsync());
  EXPECT_EQ(paid, (PkRewards{{ECurrencyType::Gold, 500}, {ECurrencyType::Gem, 10}}));
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 10);
  EXPECT_EQ(dungeon->CurrentChallenges(), 0);
  EXPECT_EQ(challengeMessages, 1);
  // A sweep is not a run, so today's best stays as it was.
  EXPECT_EQ(dungeon->TodayBestDamage(), 10);
  EXPECT_EQ(Wait(dungeon->ExecuteSweepAsync()), std::nullopt);  // no challenge left
}

TEST_F(PunchKingDungeonTest, LevelUpPicksAreCountedPerRun) {
  EXPECT_FALSE(dungeon->CanSelectLevelUpCard());
  dungeon->StartGame(0);
  // Three picks are allowed in a run. Without a run there are none, and a new run gives the full
  // number back.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(dungeon->CanSelectLevelUpCard());
    dungeon->UseLevelUpCardSelection();
  }
  EXPECT_FALSE(dungeon->CanSelectLevelUpCard());
  dungeon->StartGame(0);
  EXPECT_TRUE(dungeon->CanSelectLevelUpCard());
}

TEST_F(PunchKingDungeonTest, LobbyVisitAndShopCounters) {
  EXPECT_FALSE(dungeon->IsLobbyVisitedToday());
  EXPECT_TRUE(dungeon->TryMarkLobbyVisitedToday());
  EXPECT_FALSE(dungeon->TryMarkLobbyVisitedToday());
  // Moving the date is enough to make the lobby unvisited again. No reset runs in between, so the
  // visit is tied to its date.
  now = PkUtc(2026, 1, 10, 1);
  EXPECT_FALSE(dungeon->IsLobbyVisitedToday());

  // The two counters share the item id but are kept apart. The daily reset below runs on the 10th
  // and clears the daily 2, while the season's 1 stays.
  dungeon->IncrementShopPurchaseCount(3);
  dungeon->IncrementShopPurchaseCount(3);
  dungeon->IncrementSeasonShopPurchaseCount(3);
  EXPECT_EQ(dungeon->GetShopPurchaseCount(3), 2);
  EXPECT_EQ(dungeon->GetSeasonShopPurchaseCount(3), 1);
  Wait(dungeon->ProcessDailyResetAsync());
  EXPECT_EQ(dungeon->GetShopPurchaseCount(3), 0);
  EXPECT_EQ(dungeon->GetSeasonShopPurchaseCount(3), 1);
}

TEST_F(PunchKingDungeonTest, DamageBandLookups) {
  // Given out of order on purpose. Rows with equal lowest damage must keep their given order after
  // sorting: rows 3, 6 and 7 all start at 5000, yet row 3 has to be found first and row 7 has to
  // come last.
  dungeon->SetRewardRows({{3, 5000, -1, ECurrencyType::Gold, 500},
                          {1, 0, 999, ECurrencyType::Gold, 100},
                          {2, 1000, 4999, ECurrencyType::Gold, 300},
                          {4, 1000, 4999, ECurrencyType::Gem, 5},
                          {5, 1000, 4999, ECurrencyType::Gem, 7},
                          {6, 5000, -1, PK_NONE, 40},
                          {7, 5000, -1, ECurrencyType::Gem, 0}});
  EXPECT_EQ(dungeon->RewardDataList().front().id, 1);  // sorted by the lowest damage
  // At 1000 damage the two gem rows add up, 5 + 7 = 12. At ten million the row without a currency
  // and the row with amount 0 are both left out of the map, which leaves 500 gold.
  const struct {
    int64_t damage;
    std::optional<int32_t> row;
    PkRewards rewards;
  } cases[] = {
      {999, 1, {{ECurrencyType::Gold, 100}}},
      {1000, 2, {{ECurrencyType::Gold, 300}, {ECurrencyType::Gem, 12}}},
      {10000000, 3, {{ECurrencyType::Gold, 500}}},
      {-1, 7, {}},  // below every band: the last row, paying nothing
  };
  for (const auto& c : cases) {
    const std::optional<PunchKingRewardData> row = dungeon->GetRewardForDamage(c.damage);
    EXPECT_EQ(row ? std::optional<int32_t>(row->id) : std::nullopt, c.row) << c.damage;
    EXPECT_EQ(dungeon->GetRewardsForDamageAsDictionary(c.damage), c.rewards) << c.damage;
  }
}

TEST_F(PunchKingDungeonTest, RankBandLookups) {
  EXPECT_EQ(PunchKingDungeonManager().GetRankingReward(1), std::nullopt);  // no table loaded
  // The second currency slot is unused unless given, so most rows below pay a single currency.
  auto row = [](int32_t cutline, ECurrencyType a, int32_t countA, ECurrencyType b = PK_NONE, int32_t countB = 0) {
    PunchKingRankingData data;
    data.rankingCutline = cutline;
    data.currency1Type = a;
    data.rank1Count = countA;
    data.currency2Type = b;
    data.rank2Count = countB;
    return data;
  };
  // A cutline is the first rank of its band, and the band runs up to the next cutline. The rows
  // are given unsorted, so the manager has to order them itself.
  dungeon->SetRankingRows({row(51, ECurrencyType::Gold, 51), row(1, ECurrencyType::Gem, 100, ECurrencyType::Gem, 50),
                           row(2, ECurrencyType::Gold, 2), row(4, ECurrencyType::Gold, 4),
                           row(11, ECurrencyType::Gold, 11)});
  // Rank 3 falls to the band from 2 and rank 7 to the band from 4. Rank 1 has gems in both slots,
  // merged into 100 + 50 = 150. Ranks of 0 and below get the last band.
  const struct {
    int32_t rank;
    std::optional<int32_t> cutline;
    PkRewards rewards;
  } cases[] = {
      {1, 1, {{ECurrencyType::Gem, 150}}},      {3, 2, {{ECurrencyType::Gold, 2}}},
      {7, 4, {{ECurrencyType::Gold, 4}}},       {11, 11, {{ECurrencyType::Gold, 11}}},
      {500, 51, {{ECurrencyType::Gold, 51}}},   {0, 51, {{ECurrencyType::Gold, 51}}},
      {-1, 51, {{ECurrencyType::Gold, 51}}},
  };
  for (const auto& c : cases) {
    const std::optional<PunchKingRankingData> found = dungeon->GetRankingReward(c.rank);
    EXPECT_EQ(found ? std::optional<int32_t>(found->rankingCutline) : std::nullopt, c.cutline) << c.rank;
    EXPECT_EQ(dungeon->GetRankingRewardAsDictionary(c.rank), c.rewards) << c.rank;
  }
}

TEST_F(PunchKingDungeonTest, TheShippedTablesLoad) {
  // A separate manager on its own object, so the rows that SetUp put into the shared one do not
  // mix with the loaded tables.
  PunchKingDungeonManager& fresh = *engine::GameObject::Create("Fresh")->AddComponent<PunchKingDungeonManager>();
  fresh.LoadRewardData();
  fresh.LoadRankingData();
  ASSERT_EQ(fresh.RewardDataList().size(), 6u);
  EXPECT_FALSE(fresh.GetRewardsForDamageAsDictionary(0).empty());
  // Starts at 1 because every row is compared with the one before it. Equal lowest values are
  // allowed, since several rows may pay for one band.
  for (size_t i = 1; i < fresh.RewardDataList().size(); ++i)
    EXPECT_LE(fresh.RewardDataList()[i - 1].minDamage, fresh.RewardDataList()[i].minDamage);
  ASSERT_TRUE(fresh.GetRankingReward(1));
  EXPECT_EQ(fresh.GetRankingReward(3)->rankingCutline, 2);
  EXPECT_EQ(fresh.GetRankingReward(10)->rankingCutline, 4);
  // In the loaded table the band that starts at 11 still covers rank 999, unlike the made-up rows
  // of the rank lookup test, where a band from 51 takes over.
  EXPECT_EQ(fresh.GetRankingReward(999)->rankingCutline, 11);
}

}  // namespace

// ---------------------------------------------------------------- screens

namespace {

// Adds real screens on top of the manager fixture. The audio state is cleared on both sides of a
// test, and the screens are destroyed before the base takes down the managers they read.
class PunchKingScreenTest : public PunchKingDungeonTest {
 protected:
  void SetUp() override {
    game::AudioUtils::ResetForTests();
    PunchKingDungeonTest::SetUp();
    game::PunchKingScreenTemplates::RegisterAll();
  }
  void TearDown() override {
    for (engine::GameObject* go : screens) engine::Object::DestroyImmediate(go);
    PunchKingDungeonTest::TearDown();
    game::AudioUtils::ResetForTests();
  }
  template <class T>
  T* Screen() {
    // Builds the screen from its registered template, so RegisterAll must have run. The object is
    // remembered for TearDown, and the screen is not opened yet: the test does that, once the
    // record holds what it should show.
    engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<T>());
    EXPECT_NE(go, nullptr);
    if (go == nullptr) return nullptr;
    screens.push_back(go);
    return go->GetComponent<T>();
  }
  static std::string TextOf(const engine::Ref<engine::Text>& ref) { return ref.Get() != nullptr ? ref.Get()->text() : ""; }
  game::PunchKingEnterResponse PreviousSeason(int32_t rank) {
    // The shared reply carries the season and the rank; the player's own damage of 123456 is added
    // here.
    game::PunchKingEnterResponse reply = support::PunchKingPreviousSeason(rank);
    game::PunchKingPrevMyData mine;
    mine.max_damage = 123456;
    reply.prevMyData = mine;
    return reply;
  }

  std::vector<engine::GameObject*> screens;
};

TEST_F(PunchKingScreenTest, TheLobbyShowsTheCountsAndItsRank) {
  Record().todayBestDamage = 1234;
  Record().weeklyBestDamage = 98765;
  auto* lobby = Screen<game::PunchKingLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  game::ServerResponse<game::PunchKingEnterResponse> reply;
  reply.data = game::PunchKingEnterResponse{};
  reply.data->myRank = 1234;
  // The record was filled before this call, and the rank of 1234 comes from the reply handed in,
  // so no server is asked for it.
  lobby->Opened({reply});
  ASSERT_TRUE(RunUntil([&] { return lobby->IsInitialized(); }, 30));
  EXPECT_EQ(TextOf(lobby->_challengeCountText), "1/1");
  EXPECT_EQ(TextOf(lobby->_todayBestDamageText), "1,234");
  EXPECT_EQ(TextOf(lobby->_weeklyBestDamageText), "98,765");
  EXPECT_EQ(TextOf(lobby->_currentRankingText), "1,234");
  EXPECT_TRUE(dungeon->IsLobbyVisitedToday());

  // The day part appears from a full day on: 59 seconds stay "00:00:59", while 86400 seconds
  // become "1d 00:00:00".
  const struct {
    int64_t seconds;
    const char* text;
  } spans[] = {{86400, "1d 00:00:00"}, {59, "00:00:59"}, {3 * 3600 + 4 * 60 + 5, "03:04:05"},
               {2 * 86400 + 3 * 3600 + 4 * 60 + 5, "2d 03:04:05"}};
  for (const auto& c : spans)
    EXPECT_EQ(game::PunchKingLobbyUI::FormatTimeSpan(engine::TimeSpan::FromSeconds(static_cast<double>(c.seconds))),
              c.text);
  EXPECT_STREQ(game::PunchKingLobbyUI::GetEnemyRaceTypeLocalizationKey(game::EEnemyRaceType::Rock), "enemy_type_unknown");
}

// The day's first visit is recorded, and the lobby badge is asked again at once; later visits ask nothing.
TEST_F(PunchKingScreenTest, TheDaysFirstVisitAsksTheLobbyBadgeAgain) {
  // Replaces the real badge check with a counter, so the test sees how often the lobby asks and
  // not what the badge would show.
  struct CountingRedDots : game::RedDotManager {
    int32_t checks = 0;
    void CheckPunchKingDungeonAvailability() override { ++checks; }
  };
  // Registered under the base type, because that is the type the lobby looks it up by.
  auto& dots = Give<CountingRedDots, game::RedDotManager>();
  auto* lobby = Screen<game::PunchKingLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  lobby->Opened({});
  EXPECT_TRUE(dungeon->IsLobbyVisitedToday());
  EXPECT_EQ(dots.checks, 1);
  lobby->Opened({});
  EXPECT_EQ(dots.checks, 1) << "a second visit the same day";
}

// The day's first lobby visit re-runs the dungeon's badge: with no challenge left, the badge that
// the unvisited day lit goes out as the lobby opens.
TEST_F(PunchKingScreenTest, TheDaysFirstVisitReRunsTheDungeonBadge) {
  auto& unlocks = Give<game::ContentUnlockManager>();
  // Both the dungeon feature and this dungeon are unlocked, so a missing unlock cannot be what
  // keeps the badge dark.
  unlocks.LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_Dungeon),
                          static_cast<int32_t>(game::EContentType::Dungeon_PunchKing)});
  auto& dots = Give<game::RedDotManager>();
  engine::Task<> init = dots.InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 30));
  constexpr const char* node = "Lobby.Dungeon.PunchKing";
  dots.CreateNodeHierarchy(node);  // the node table is not loaded here
  // With no challenge left, the missing visit is the one remaining reason for the badge to be lit.
  // It has to be on before the lobby opens, or its going out would prove nothing.
  Record().currentChallenges = 0;
  dots.CheckPunchKingDungeonAvailability();
  ASSERT_TRUE(dots.IsRedDotActive(node)) << "not visited today";
  auto* lobby = Screen<game::PunchKingLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  lobby->Opened({});
  EXPECT_TRUE(dungeon->IsLobbyVisitedToday());
  EXPECT_FALSE(dots.IsRedDotActive(node));
  dots.Cleanup();
}

// A tap that cannot enter the battle (no scene manager) keeps the challenge, and taps while a
// start is under way spend nothing more.
TEST_F(PunchKingScreenTest, AStartThatCannotEnterTheBattleKeepsTheChallenge) {
  auto* lobby = Screen<game::PunchKingLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  lobby->Opened({});
  ASSERT_TRUE(RunUntil([&] { return lobby->IsInitialized(); }, 30));
  lobby->_gameStartButton.Get()->Click();
  // Comes with no frame after the first click, while that start may still be under way.
  lobby->_gameStartButton.Get()->Click();
  RunFrames(3);
  EXPECT_EQ(dungeon->CurrentChallenges(), 1);
  EXPECT_EQ(challengeMessages, 0);
}

// A start with the dungeon's manager gone fails on its first read and says so as any failure of
// the start does.
TEST_F(PunchKingScreenTest, AStartWithoutTheManagerLogsTheStartsFailure) {
  auto* lobby = Screen<game::PunchKingLobbyUI>();
  ASSERT_NE(lobby, nullptr);
  lobby->Opened({});
  ASSERT_TRUE(RunUntil([&] { return lobby->IsInitialized(); }, 30));
  // Removed only after the lobby has finished opening, so the start is the step that meets the
  // missing manager.
  locator.Remove<PunchKingDungeonManager>();
  lobby->_gameStartButton.Get()->Click();
  RunFrames(3);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[PunchKingLobbyUI] 게임 시작 중 오류: "));
  // The general error of the start is expected alone; a message of its own for the missing manager
  // would be a second report of one failure.
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "PunchKingDungeonManager를 찾을 수 없습니다"));
  // Put back so that the fixture is taken down with the manager in place, as SetUp left it.
  locator.Put<PunchKingDungeonManager>(dungeon);
}

// The reward is granted and marked before the server is told; a claim that failed there (here:
// no server at all) is repeated without granting again, also on another device of the account
// (the mark travels in the saved record, not in the device's own store).
TEST_F(PunchKingScreenTest, TheRankRewardPopupShowsTheSeasonsDamageAndDates) {
  dungeon->SetRankingRows({{1, ECurrencyType::Gem, 300, PK_NONE, 0, PK_NONE, 0}});
  auto* popup = Screen<game::PunchKingRankRewardPopupUI>();
  ASSERT_NE(popup, nullptr);
  RunFrames(1);
  popup->ShowRankRewardPopup(PreviousSeason(1), {});
  // The 123456 set in PreviousSeason, with a separator for the thousands.
  EXPECT_EQ(TextOf(popup->_totalDamageText), "123,456");
  EXPECT_EQ(TextOf(popup->_seasonPeriodText), "01/02 - 01/08");
}

TEST_F(PunchKingScreenTest, RankBandRowsAndTheirTexts) {
  // A band ends one rank before the next cutline: 4 with 11 next reads "4-10", and 1 with 2 next
  // is a single rank. A next of 0 means there is no further band, so 51 reads "51+".
  const struct {
    int32_t cutline, next;
    const char* text;
  } bands[] = {{1, 2, "1"}, {2, 4, "2-3"}, {4, 11, "4-10"}, {11, 51, "11-50"}, {51, 0, "51+"}};
  engine::GameObject* row = engine::Object::Instantiate(game::PunchKingScreenTemplates::RANK_REWARD_SLOT_PATH);
  ASSERT_NE(row, nullptr);
  screens.push_back(row);
  auto* slot = row->GetComponent<game::PunchKingRankRewardSlot>();
  for (const auto& c : bands) {
    PunchKingRankingData data{c.cutline, ECurrencyType::Gem, 100, ECurrencyType::Gold, 500, ECurrencyType::Gem, 50};
    // The same slot is filled five times and must show three items after each, so Init has to drop
    // the items of the call before.
    slot->Init(&data, c.next);
    EXPECT_EQ(TextOf(slot->_rankRangeText), c.text);
    EXPECT_EQ(slot->CreatedItemCount(), 3u);  // equal currencies are not merged here
  }
  // The popup's lookup merges them.
  dungeon->SetRankingRows({{1, ECurrencyType::Gem, 100, ECurrencyType::Gold, 500, ECurrencyType::Gem, 50}});
  EXPECT_EQ(dungeon->GetRankingRewardAsDictionary(1), (PkRewards{{ECurrencyType::Gold, 500}, {ECurrencyType::Gem, 150}}));
  // One date that cannot be parsed is enough to give no text for the whole period.
  EXPECT_EQ(game::PunchKingRankRewardPopupUI::SeasonPeriodText("bad", "2026-01-09T00:00:00Z"), std::nullopt);
}

}  // namespace
