// The pass manager: levels from XP, claims and unlocks, seasons on the manual server clock, the
// minion daily limit, and the start-up (migration, a bad table among good ones, failure).

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/data/BalanceValueManager.h"
#include "game/battle/minions/MinionGachaService.h"
#include "game/battle/minions/MinionManager.h"
#include "game/meta/passes/PassFixture.h"
#include "game/meta/passes/ArkPassLink.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "support/LogCapture.h"

namespace {

using namespace test_passes;
using game::BattlePassRewardClaimResult;
namespace passes = game::passes;

// The two tables are read by different rules: a daily row holds the total XP of its level, while a
// level-pass row holds an increment that is added up first. The cases sit on the borders. Daily XP
// 5 stays at level 3 because the next total is 6, and XP 6 goes straight to level 5 because levels
// 4 and 5 share that total. An unknown pass reads as level 1 whatever its XP.
TEST_F(PassTest, LevelsFollowEachPassRule) {
  ASSERT_TRUE(StartUp());
  struct Case {
    const char* pass;
    int32_t xp;
    int32_t level;
  };
  const Case cases[] = {
      {passes::DAILY, 0, 1},  {passes::DAILY, 1, 1},  {passes::DAILY, 2, 2},   // exactly at level 2, one below
      {passes::DAILY, 5, 3},  {passes::DAILY, 6, 5},  {passes::DAILY, 99, 5},  // zero span to 5, past the last
      {passes::LEVEL, 0, 1},  {passes::LEVEL, 2, 1},  {passes::LEVEL, 3, 3},   // running sums 0, 3, 3 (no span), 8
      {passes::LEVEL, 7, 3},  {passes::LEVEL, 8, 4},  {passes::LEVEL, 50, 4},
      {"NoSuchPass", 10, 1},
  };
  // The message names the pass and the XP, since all the cases fail on this one line.
  for (const Case& c : cases) EXPECT_EQ(manager->CalculateLevel(c.pass, c.xp), c.level) << c.pass << " xp " << c.xp;
  EXPECT_EQ(manager->GetMaxLevel(passes::DAILY), 5);
  EXPECT_EQ(manager->GetMaxLevel(passes::LEVEL), 4);
  EXPECT_EQ(manager->GetMaxLevel("NoSuchPass"), 1);
  // The next level's XP comes back in the unit of its own table. Level 2 of the daily pass stands
  // at a total of 2, while level 4 of the level pass is 5 above level 3 (8 - 3). A caller that
  // mixes the passes has to know which of the two it holds; the level start XP below is a total
  // for both.
  EXPECT_EQ(manager->GetNextLevelXP(passes::DAILY, 1), 2);     // a total
  EXPECT_EQ(manager->GetNextLevelXP(passes::LEVEL, 3), 5);     // an increment
  EXPECT_EQ(manager->GetNextLevelXP(passes::DAILY, 5), 0);     // at the top
  EXPECT_EQ(manager->GetLevelStartXP(passes::LEVEL, 4), 8);
  EXPECT_EQ(manager->GetLevelStartXP(passes::DAILY, 9), 6);    // past the top: the last level's total
  EXPECT_EQ(manager->CalculateCumulativeXPForPlayerLevel(passes::LEVEL, 2), 3);
}

// Both events write to one list, so the test also fixes their order: the level-up is told before
// the XP change. Going from level 1 to 3 in one step raises one level-up that carries the level
// reached, not one for each level passed.
TEST_F(PassTest, XpRaisesTheLevelWithEventsAndStopsAtExpiry) {
  ASSERT_TRUE(StartUp());
  auto daily = Put(passes::DAILY, 0, 1);
  std::vector<std::string> seen;
  BattlePassManager::OnLevelUp.Add([&](const std::string& id, int32_t level) { seen.push_back(id + " up " + std::to_string(level)); });
  BattlePassManager::OnXPChanged.Add(
      [&](const std::string& id, int32_t xp, int32_t) { seen.push_back(id + " xp " + std::to_string(xp)); });
  manager->AddBattlePassXP(passes::DAILY, 4);
  // Adding 0 XP raises no event; otherwise the list below would hold a third entry.
  manager->AddBattlePassXP(passes::DAILY, 0);
  EXPECT_EQ(daily->currentLevel, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"DailyBattlePass up 3", "DailyBattlePass xp 4"}));
  // One second past the record's one-day season. XP given from here on is dropped, so the record
  // keeps its 4, and the remaining time stops at 0 instead of going to -1.
  manager->now = Start().AddDays(1).AddSeconds(1);
  manager->AddBattlePassXP(passes::DAILY, 4);
  EXPECT_EQ(daily->currentXP, 4);
  EXPECT_EQ(manager->GetBattlePassRemainingTime(passes::DAILY), 0);
}

TEST_F(PassTest, ClaimsNeedTheTrackOpenAndMergeInTheBatch) {
  ASSERT_TRUE(StartUp());
  // The third track pays Ark keys, which are granted through the Ark mode, so an Ark manager has
  // to stand in the locator before that track is claimed.
  auto ark = std::make_shared<game::ArkManager>();
  ark->UseSaveData(nullptr);                           // a fresh Ark record
  ark->UseGachaItemCounter([] { return 100; });        // room for every key
  locator.Put<game::ArkManager>(ark.get());
  Put(passes::DAILY, 4, 3);
  int32_t claimedEvents = 0;
  BattlePassManager::OnRewardClaimed.Add([&](const std::string&, int32_t, int32_t) { ++claimedEvents; });

  // The arguments after the pass are the level and the track, and tracks count from 0: 0 is the
  // free one, 1 and 2 are the two that must be unlocked. The three refused claims that follow each
  // break one condition and raise no event, which is why the counter stays at 1.
  auto freeReward = manager->ClaimBattlePassReward(passes::DAILY, 1, 0, true);
  ASSERT_TRUE(freeReward.has_value());
  EXPECT_EQ(freeReward->CurrencyRewards.at(ECurrencyType::Gold), 100);
  EXPECT_FALSE(manager->ClaimBattlePassReward(passes::DAILY, 1, 0, true).has_value());  // once
  EXPECT_FALSE(manager->ClaimBattlePassReward(passes::DAILY, 1, 1, true).has_value());  // track closed
  EXPECT_FALSE(manager->ClaimBattlePassReward(passes::DAILY, 4, 0, true).has_value());  // not reached
  EXPECT_EQ(claimedEvents, 1);

  quiet->SetCurrency(ECurrencyType::Gem, 600);
  ASSERT_TRUE(manager->UnlockBattlePassTrack(passes::DAILY, 1, 500));
  EXPECT_EQ(Gems(), 100);
  ASSERT_TRUE(manager->UnlockBattlePassTrack(passes::DAILY, 2, 0));  // a verified purchase
  auto batch = manager->ClaimAllRewardsInBatch(passes::DAILY);
  ASSERT_TRUE(batch.has_value());
  // Gold of levels 2 and 3, gems 10 on levels 1 to 3, the keys of three levels in one grant.
  EXPECT_EQ(batch->CurrencyRewards.at(ECurrencyType::Gold), 500);
  EXPECT_EQ(batch->CurrencyRewards.at(ECurrencyType::Gem), 30);
  EXPECT_EQ(batch->CurrencyRewards.at(ECurrencyType::ArkRareGachaKey), 6);
  EXPECT_EQ(ark->GetCurrency(ECurrencyType::ArkRareGachaKey), 6);
  // Three levels on three tracks make nine rewards, and the free one of level 1 was already
  // claimed, so the batch tells eight. That earlier claim is also why its gold is 500 (200 + 300)
  // without level 1's 100.
  EXPECT_EQ(claimedEvents, 1 + 8);
  EXPECT_FALSE(manager->ClaimAllRewardsInBatch(passes::DAILY).has_value());

  // A result that carries just the exchange flag has no rewards. The None currency and an amount
  // of 0 are both left out when added, so neither makes the result look as if something was paid.
  BattlePassRewardClaimResult merged;
  merged.WasGachaKeyExchanged = true;
  BattlePassRewardClaimResult flagOnly;
  flagOnly.WasGachaKeyExchanged = true;
  merged.Merge(&flagOnly);
  merged.AddCurrency(ECurrencyType::None, 5);
  merged.AddCurrency(ECurrencyType::Gold, 0);
  EXPECT_FALSE(merged.HasRewards());
  // The locator was given a raw pointer and the manager ends with this test body, so the entry is
  // taken out first.
  locator.Remove<game::ArkManager>();
}

// The Ark mode keeps the keys it has slots for and exchanges the rest.
class SlotLimitedArk : public game::ArkPassLink {
 public:
  void AddCurrency(ECurrencyType type, int32_t amount) override { store[type] += amount; }
  int32_t GetCurrency(ECurrencyType type) { return store[type]; }
  std::map<ECurrencyType, int32_t> store;
  // Keeps one key and turns each further one into 100 Ark gold, and the returned flag tells
  // whether anything was exchanged. Six keys become one key and 500 gold. A batch without keys
  // gets an entry of 0 from the index operator and comes back with the flag false.
  std::pair<CurrencyBatch, bool> SubstituteGachaKeyRewards(const CurrencyBatch& rewards) override {
    ++calls;
    std::map<ECurrencyType, int32_t> keep = rewards;
    const int32_t keys = keep[ECurrencyType::ArkRareGachaKey];
    keep[ECurrencyType::ArkRareGachaKey] = std::min(keys, 1);
    if (keys > 1) keep[ECurrencyType::ArkGold] += (keys - 1) * 100;
    return {keep, keys > 1};
  }
  int32_t calls = 0;
};

class ActiveArkSeason : public game::ArkPassLink {
 public:
  int32_t GetLastClearStage() const override { return 3; }
  bool IsArkScheduleActive() const override { return true; }
};

// Replaces the badge rule with a counter, so a test sees how often the check was asked for and
// does not depend on its result.
class ArkBadgeCounter final : public game::RedDotManager {
 public:
  void CheckArkPassRewardAvailability() override { ++checks; }
  int32_t checks = 0;
};

// The Ark mode makes its pass when it enters a season and replaces it at a new one; each time the
// Ark pass badge is checked again.
TEST_F(PassTest, TheArkPassMadeOrReplacedForASeasonRefreshesItsBadge) {
  // Start-up reads the schedule from this text, so it is replaced before StartUp. It holds the Ark
  // pass alone with a 28-day cycle, and no Ark record exists yet when start-up ends.
  manager->texts["JsonFiles/BattlePassSchedule"] = R"({"datas":[{"index":1,"passID":"ArkPass","cycleDay":28}]})";
  ASSERT_TRUE(StartUp());
  ASSERT_EQ(manager->GetBattlePassProgress(passes::ARK), nullptr);
  ActiveArkSeason ark;
  game::ArkPassLink::UseForTests(&ark);
  auto badges = std::make_shared<ArkBadgeCounter>();
  locator.Put<game::RedDotManager>(badges.get());
  engine::Task<> made = manager->EnsureArkPassCreatedAsync();
  // The frame loop is bounded, so a task that does not finish fails the assertion below instead of
  // hanging the test run.
  for (int i = 0; i < 10 && !made.IsCompleted(); ++i) RunFrames(1);
  ASSERT_TRUE(made.IsCompleted());
  EXPECT_NE(manager->GetBattlePassProgress(passes::ARK), nullptr);
  EXPECT_EQ(badges->checks, 1);
  engine::Task<> replaced = manager->ResetArkPassOnSeasonChangeAsync();
  for (int i = 0; i < 10 && !replaced.IsCompleted(); ++i) RunFrames(1);
  ASSERT_TRUE(replaced.IsCompleted());
  EXPECT_NE(manager->GetBattlePassProgress(passes::ARK), nullptr);
  EXPECT_EQ(badges->checks, 2);
  // Both the badge counter and the Ark stub are locals known elsewhere by raw pointer, so the
  // locator entry and the test link are taken back before they are destroyed.
  locator.Remove<game::RedDotManager>();
  game::ArkPassLink::UseForTests(nullptr);
}

TEST_F(PassTest, GachaKeysOfABatchGoThroughOneSubstitution) {
  ASSERT_TRUE(StartUp());
  auto ark = std::make_shared<SlotLimitedArk>();
  game::ArkPassLink::UseForTests(ark.get());
  // Level 3 with the third track open gives two keys on each of three levels, six in all. One
  // substitution over the six keeps one key and pays 5 * 100 Ark gold. Substituting level by level
  // would have kept a key for each level and counted three calls.
  auto daily = Put(passes::DAILY, 4, 3);
  daily->isThirdTrackUnlocked = true;
  auto batch = manager->ClaimAllRewardsInBatch(passes::DAILY);
  // The link is reset before the assertions, because a failed ASSERT leaves the test at once and
  // would leave the link on a destroyed object.
  game::ArkPassLink::UseForTests(nullptr);
  ASSERT_TRUE(batch.has_value());
  EXPECT_EQ(ark->calls, 1);
  EXPECT_TRUE(batch->WasGachaKeyExchanged);
  EXPECT_EQ(ark->GetCurrency(ECurrencyType::ArkRareGachaKey), 1);
  EXPECT_EQ(ark->GetCurrency(ECurrencyType::ArkGold), 500);
}

// A batch grants its keys once at its end; a level whose only reward is keys counts as claimed
// only once that grant went through.
TEST_F(PassTest, ABatchWhoseKeyGrantIsRefusedLeavesItsKeyOnlyLevelsClaimable) {
  ASSERT_TRUE(StartUp());
  locator.Remove<game::ArkManager>();
  auto daily = Put(passes::DAILY, 2, 2);
  daily->isThirdTrackUnlocked = true;
  const int32_t gold = Gold();
  support::LogCapture logs;
  auto first = manager->ClaimAllRewardsInBatch(passes::DAILY);  // no Ark mode takes the keys
  ASSERT_TRUE(first.has_value());
  // Gold of the free track on levels 1 and 2 (100 + 200). The refused key grant does not undo
  // these claims: track 0 is claimed afterwards, while track 2 of both levels stays open for a
  // later try.
  EXPECT_EQ(Gold(), gold + 300);
  EXPECT_FALSE(manager->CanClaimReward(passes::DAILY, 1, 0));
  EXPECT_TRUE(manager->CanClaimReward(passes::DAILY, 1, 2));
  EXPECT_TRUE(manager->CanClaimReward(passes::DAILY, 2, 2));
  // The log line counts tracks from 1, so track index 2 reads as Track3 here.
  EXPECT_TRUE(logs.AnyLogContains("보상 지급에 실패해 수령하지 않았습니다: DailyBattlePass Lv2 Track3"));
  auto ark = std::make_shared<SlotLimitedArk>();
  game::ArkPassLink::UseForTests(ark.get());
  // The second batch has nothing but the keys left. It hands them over in one call and marks both
  // levels claimed, and the unchanged gold below shows that the free rewards are not paid twice.
  auto second = manager->ClaimAllRewardsInBatch(passes::DAILY);
  game::ArkPassLink::UseForTests(nullptr);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(ark->calls, 1);
  EXPECT_FALSE(manager->CanClaimReward(passes::DAILY, 1, 2));
  EXPECT_FALSE(manager->CanClaimReward(passes::DAILY, 2, 2));
  EXPECT_EQ(Gold(), gold + 300);
}

// A reward is marked claimed only after its grant went through. With the wallet out of the locator
// the claim is refused and stays claimable, and the same claim succeeds once the wallet is back.
TEST_F(PassTest, ARefusedGrantLeavesTheRewardClaimable) {
  ASSERT_TRUE(StartUp());
  Put(passes::DAILY, 0, 1);
  locator.Remove<game::CurrencyManager>();
  EXPECT_FALSE(manager->ClaimBattlePassReward(passes::DAILY, 1, 0, true).has_value());
  EXPECT_TRUE(manager->CanClaimReward(passes::DAILY, 1, 0));
  locator.Put<game::CurrencyManager>(quiet.get());
  EXPECT_TRUE(manager->ClaimBattlePassReward(passes::DAILY, 1, 0, true).has_value());
  EXPECT_FALSE(manager->CanClaimReward(passes::DAILY, 1, 0));
}

// The price is checked before anything changes: with 499 gems for a price of 500 the track stays
// closed, the gems stay and one shortage popup is asked for. Exactly 500 is enough.
TEST_F(PassTest, GemUnlocksChargeOnceAndRefuseWhenShort) {
  ASSERT_TRUE(StartUp());
  auto daily = Put(passes::DAILY, 0, 1);
  quiet->SetCurrency(ECurrencyType::Gem, 499);
  EXPECT_FALSE(manager->UnlockBattlePassTrack(passes::DAILY, 1, 500));
  EXPECT_FALSE(daily->isSecondTrackUnlocked);
  EXPECT_EQ(Gems(), 499);
  EXPECT_EQ(quiet->shortagePopups, 1);
  quiet->SetCurrency(ECurrencyType::Gem, 500);
  EXPECT_TRUE(manager->UnlockBattlePassTrack(passes::DAILY, 1, 500));
  // The balance is 0 by now, so a second charge could not succeed; the result is true because the
  // open track is noticed before the price is.
  EXPECT_TRUE(manager->UnlockBattlePassTrack(passes::DAILY, 1, 500));  // already open: free
  EXPECT_EQ(Gems(), 0);
  EXPECT_FALSE(manager->UnlockBattlePassTrack(passes::HORDE, 1, 0));    // no record
}

TEST_F(PassTest, ExpiryInPlayPaysTheRestAndRenews) {
  ASSERT_TRUE(StartUp());
  // The top level of the daily table with the second track open. The third stays closed, so the
  // payout needs no Ark mode to take keys.
  auto daily = Put(passes::DAILY, 6, 5);
  daily->isSecondTrackUnlocked = true;
  // Claimed before the season ends, so the expiry payout must leave this one out: the gold below
  // starts at level 2 and the list of paid claims starts with level 1's second track.
  manager->ClaimBattlePassReward(passes::DAILY, 1, 0, false);
  manager->now = Start().AddDays(1).AddSeconds(1);
  const int32_t goldBefore = Gold();
  std::vector<std::pair<int32_t, int32_t>> paidLevels;
  BattlePassManager::OnRewardClaimed.Add(
      [&](const std::string&, int32_t level, int32_t track) { paidLevels.emplace_back(level, track); });
  engine::Task<std::optional<BattlePassRewardClaimResult>> renew =
      manager->HandleExpiredBattlePassAndRestartAsync(passes::DAILY);
  RunFrames(5);
  ASSERT_TRUE(renew.IsCompleted());
  // Every paid level and track is told as a claim, level 5's empty second track too.
  EXPECT_EQ(paidLevels, (std::vector<std::pair<int32_t, int32_t>>{
                            {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}, {5, 0}, {5, 1}}));
  ASSERT_TRUE(renew.GetResult().has_value());
  EXPECT_EQ(Gold() - goldBefore, 200 + 300 + 400 + 500);
  EXPECT_EQ(renew.GetResult()->CurrencyRewards.at(ECurrencyType::Gem), 40);  // level 5 has no second reward
  // The record is fetched again because the renewal puts a new one in place. The new season starts
  // with XP 0 and a closed second track, and its day runs from the moment of the renewal, not from
  // the old season's end: one day and one second plus one day.
  const auto* renewed = manager->GetBattlePassProgress(passes::DAILY);
  ASSERT_NE(renewed, nullptr);
  EXPECT_EQ(renewed->currentXP, 0);
  EXPECT_FALSE(renewed->isSecondTrackUnlocked);
  EXPECT_EQ(engine::DateTime::FromBinary(renewed->endTime), Start().AddDays(2).AddSeconds(1));
  // Nothing expired any more: nothing more happens.
  engine::Task<std::optional<BattlePassRewardClaimResult>> again =
      manager->HandleExpiredBattlePassAndRestartAsync(passes::DAILY);
  EXPECT_TRUE(again.IsCompleted() && !again.GetResult().has_value());
}

// A stored level past the table's last (a record the server or an old build wrote) is claimed,
// and paid out at expiry, only up to the table's last level: nothing past it is counted or kept.
TEST_F(PassTest, AStoredLevelPastTheTableClaimsAndPaysOnlyTheTablesLevels) {
  ASSERT_TRUE(StartUp());
  // The level pass table has four levels, so a claim that trusted the stored level would walk 5000
  // of them and leave an entry for each. The cap at the table's last level gives 260 gold and four
  // entries.
  auto level = Put(passes::LEVEL, 0, 5000);
  const int32_t gold = Gold();
  ASSERT_TRUE(manager->ClaimAllRewardsInBatch(passes::LEVEL).has_value());
  EXPECT_EQ(Gold() - gold, 50 + 60 + 70 + 80);
  EXPECT_EQ(level->levelRewards.size(), 4u);

  Put(passes::DAILY, 6, 5000);
  int32_t highest = 0;
  BattlePassManager::OnRewardClaimed.Add(
      [&](const std::string&, int32_t paid, int32_t) { highest = std::max(highest, paid); });
  manager->now = Start().AddDays(1).AddSeconds(1);
  engine::Task<std::optional<BattlePassRewardClaimResult>> renew =
      manager->HandleExpiredBattlePassAndRestartAsync(passes::DAILY);
  RunFrames(5);
  ASSERT_TRUE(renew.IsCompleted());
  EXPECT_EQ(highest, 5);
}

TEST_F(PassTest, ASeasonThatEndedWhileClosedIsDroppedAtStartUpWithoutPayout) {
  // The record and the expiry listener are in place before StartUp, because start-up itself finds
  // the ended season, tells of it and drops the record. This differs from an expiry during play,
  // where the unclaimed rewards are paid.
  auto daily = Put(passes::DAILY, 4, 3);
  daily->isThirdTrackUnlocked = true;
  std::vector<std::string> expired;
  BattlePassManager::OnBattlePassExpired.Add([&](const std::string& id) { expired.push_back(id); });
  const int32_t gold = Gold();
  manager->now = Start().AddDays(3);
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(expired, std::vector<std::string>{passes::DAILY});
  EXPECT_EQ(Gold(), gold) << "the unclaimed rewards are lost";
  EXPECT_EQ(manager->PaidExpiredClaimCount(), 0);
  EXPECT_EQ(manager->GetBattlePassProgress(passes::DAILY), nullptr);  // no content unlocks: not re-created
}

TEST_F(PassTest, AFullyClaimedPassStartsANewSeasonAtOnce) {
  ASSERT_TRUE(StartUp());
  // The third track pays Ark keys, and a refused key grant leaves its reward unclaimed, so without
  // an Ark mode the pass would not become fully claimed and no new season would start.
  auto ark = std::make_shared<game::ArkManager>();
  ark->UseSaveData(nullptr);                           // a fresh Ark record
  ark->UseGachaItemCounter([] { return 100; });        // room for every key
  locator.Put<game::ArkManager>(ark.get());
  auto daily = Put(passes::DAILY, 6, 5);
  daily->isSecondTrackUnlocked = daily->isThirdTrackUnlocked = true;
  // Two hours into the season, so that the new season's start can be told from the old one's.
  manager->now = Start().AddHours(2);
  int32_t resets = 0;
  // Counts the XP events that report XP 0 at level 1, the sign of a new season. One is expected,
  // however many claims were made before it.
  BattlePassManager::OnXPChanged.Add([&](const std::string&, int32_t xp, int32_t level) { resets += xp == 0 && level == 1; });
  for (int32_t level = 1; level <= 5; ++level)
    for (int32_t track = 0; track <= 2; ++track) manager->ClaimBattlePassReward(passes::DAILY, level, track, true);
  RunFrames(5);
  EXPECT_EQ(resets, 1);
  const auto* fresh = manager->GetBattlePassProgress(passes::DAILY);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->levelRewards.empty());
  EXPECT_EQ(engine::DateTime::FromBinary(fresh->startTime), Start().AddHours(2));
  locator.Remove<game::ArkManager>();
}

// The minion pass's three levels with the daily limit's balance value, started, and its record in
// a week's season; none when the start-up failed.
class MinionPassTest : public PassTest {
 protected:
  // The level table and the balance text are set before StartUp reads them. The limit comes in as
  // text because it is pasted into the JSON as a bare number, which lets a test pass a fraction
  // such as 15.9. The seven-day season lets a test step into the next day without the pass ending.
  std::shared_ptr<BattlePassProgressSaveData> StartWithMinionPass(const std::string& dailyLimit) {
    manager->texts["JsonFiles/MinionPassData"] =
        R"({"datas":[{"level":1,"battlePassLevelXP":0},{"level":2,"battlePassLevelXP":10},{"level":3,"battlePassLevelXP":40}]})";
    Give<game::BalanceValueManager>().ApplyBalanceText(
        R"({"datas":[{"id":15,"name":"MINION_BATTLEPASS_DAILY_LIMIT","value":)" + dailyLimit + "}]}");
    if (!StartUp()) return nullptr;
    return Put(passes::MINION, 0, 1, 7);
  }
};

// The limit of 15.9 is cut to 15, not rounded to 16. Three gifts of 10 then count as 10, 5 and 0.
TEST_F(MinionPassTest, MinionDailyLimitIsTheTruncatedBalanceValue) {
  auto minion = StartWithMinionPass("15.9");
  ASSERT_NE(minion, nullptr);
  EXPECT_EQ(manager->GetMinionBattlePassDailyXPLimit(), 15);
  manager->AddBattlePassXP(passes::MINION, 10);
  manager->AddBattlePassXP(passes::MINION, 10);  // 5 left today
  manager->AddBattlePassXP(passes::MINION, 10);  // none left
  EXPECT_EQ(minion->currentXP, 15);
  EXPECT_EQ(manager->GetMinionBattlePassRemainingDailyXP(), 0);
  // One second past midnight UTC. The day's count starts again at 0, so the full 10 is added: 25
  // XP in the season, 10 of them today.
  manager->now = engine::DateTime(2026, 3, 2, 0, 0, 1, 0, engine::DateTimeKind::Utc);
  manager->AddBattlePassXP(passes::MINION, 10);
  EXPECT_EQ(minion->currentXP, 25);
  EXPECT_EQ(minion->dailyEarnedXP, 10);
}

TEST_F(MinionPassTest, AMinionDrawGivesTheMinionPassOnePointPerDraw) {
  auto minion = StartWithMinionPass("15");
  ASSERT_NE(minion, nullptr);
  auto minions = std::make_shared<game::MinionManager>();
  auto row = std::make_shared<game::MinionDropDataSO>();
  row->currencyType = ECurrencyType::Gold;
  row->amount = 5;
  // The one row in the table, so both draws have to land on it and the test does not depend on
  // chance.
  row->weight = 1;
  minions->SetDropRows({row});
  quiet->SetCurrency(game::MinionGachaService::TicketCurrency, 3);
  game::MinionGachaService gacha(minions.get(), quiet.get());
  engine::Task<game::MinionGachaService::Outcome> pull = gacha.PullTicketAsync(2);
  for (int i = 0; i < 20 && !pull.IsCompleted(); ++i) RunFrames(1);
  ASSERT_TRUE(pull.IsCompleted());
  EXPECT_EQ(pull.GetResult().first.size(), 2u);
  EXPECT_EQ(minion->currentXP, 2);
}

TEST_F(PassTest, TheOldArkRecordIsKeptUnderTheArkPassNameAndKeepsItsOwnId) {
  // Stored before StartUp, because the move to the current name happens there. The same record
  // object is then found under the new name, so nothing is copied and its own type id stays as it
  // was.
  auto old = Put(passes::OLD_ARK, 3, 1, 28);
  ASSERT_TRUE(StartUp());
  const auto* renamed = manager->GetBattlePassProgress(passes::ARK);
  ASSERT_EQ(renamed, old.get());
  EXPECT_EQ(renamed->battlePassTypeID, passes::OLD_ARK);  // so the save stores it under its old id again
  EXPECT_EQ(manager->GetBattlePassProgress(passes::OLD_ARK), nullptr);
  const std::vector<std::string> live = manager->GetActiveBattlePassTypes();
  EXPECT_NE(std::find(live.begin(), live.end(), passes::ARK), live.end());
  EXPECT_EQ(std::find(live.begin(), live.end(), passes::OLD_ARK), live.end());
  EXPECT_EQ(manager->Schedules().at(passes::ARK).cycleDay, 28);
  // A record that comes back under its old id is kept under the current name again.
  manager->Cleanup();
  auto again = Put(passes::OLD_ARK, 4, 1, 28);
  ASSERT_TRUE(StartUp());
  EXPECT_EQ(manager->GetBattlePassProgress(passes::ARK), again.get());
}

TEST_F(PassTest, ABadTableIsSkippedAndTheRestStillLoads) {
  // This table does not parse, and the one on the next line has a first row without its XP field.
  // The first is logged and left out, so its pass reads as having one level, as an unknown pass
  // does; the second still loads with both its levels.
  manager->texts["JsonFiles/LevelBattlePass"] = "{not json";
  manager->texts["JsonFiles/HordeBattlePass"] = R"({"datas":[{"level":1},{"level":2,"battlePassLevelXP":3}]})";
  support::LogCapture logs;
  ASSERT_TRUE(StartUp());
  EXPECT_TRUE(logs.AnyLogContains("레벨 배틀패스 데이터 로드 실패"));
  EXPECT_EQ(manager->GetMaxLevel(passes::LEVEL), 1);
  EXPECT_EQ(manager->GetMaxLevel(passes::HORDE), 2);
  EXPECT_EQ(manager->Schedules().size(), 6u);  // the old Ark row also under "ArkPass"
}

TEST_F(PassTest, AFailedStartUpIsReportedSoItCanBeRetried) {
  // Makes the load of this one text fail. Unlike a bad level table, a schedule that cannot be
  // loaded fails the whole start-up, and the manager must stay uninitialised so that a second
  // start-up does the work again.
  manager->failing = "JsonFiles/BattlePassSchedule";
  EXPECT_FALSE(StartUp());
  EXPECT_FALSE(manager->IsInitialized());
  manager->failing.clear();
  EXPECT_TRUE(StartUp());
  EXPECT_TRUE(manager->IsInitialized());
}

}  // namespace
