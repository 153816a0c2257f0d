// The horde dungeon manager on a manual server clock and a seeded source: the theme of a date,
// theme progress, the level rewards, runs and their gem prices, the daily and Friday resets,
// scores, the record, the day's buffs with their readers and the personal draw, the cooldown
// factor, and the ranking service's tier and rank rows.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/horde/HordeRankingService.h"
#include "game/modes/horde/ui/HordeDungeonUI.h"
#include "game/modes/horde/ui/HordeScreenTemplates.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/reddot/RedDotManager.h"
#include "engine/object/GameObject.h"
#include "engine/assets/AssetDatabase.h"

namespace {

using game::ECurrencyType;
using game::ETierType;
using game::HordeBuffData;
using game::HordeBuffEffectType;
using game::HordeDungeonManager;

// Holds one horde manager to a clock that each test sets by hand, so day and week borders can be
// hit to the second. The fixture feeds reward rows and imitates a run by writing the reached level
// into the save record. A second fixture adds five buff rows whose zero values and zero weight
// decide what can be read or drawn. The start-up tests build further managers, because the
// fixture's own is already initialised, and the ranking tests build a service of their own.
engine::DateTime HdUtc(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
  return engine::DateTime(year, month, day, hour, minute, second, 0, engine::DateTimeKind::Utc);
}

// Nine level rewards in gold and one clear reward of 30 gems. With the default amount a full claim
// pays 9 x 10 = 90 gold and 30 gems; an amount of 0 empties the level rewards but leaves the clear
// reward.
game::HordeRewardData RewardRow(int32_t stageID, int32_t amount = 10) {
  game::HordeRewardData row;
  row.stageID = stageID;
  for (auto* pair : {&row.rewardType2, &row.rewardType4, &row.rewardType6, &row.rewardType8, &row.rewardType10,
                     &row.rewardType12, &row.rewardType14, &row.rewardType16, &row.rewardType18})
    *pair = ECurrencyType::Gold;
  for (auto* value : {&row.rewardAmount2, &row.rewardAmount4, &row.rewardAmount6, &row.rewardAmount8, &row.rewardAmount10,
                      &row.rewardAmount12, &row.rewardAmount14, &row.rewardAmount16, &row.rewardAmount18})
    *value = amount;
  row.clearRewardType = ECurrencyType::Gem;
  row.clearRewardAmount = 30;
  return row;
}

// v1, v2 and v3 are the values at levels one, two and three. A 0 means the row has no value of its
// own there: reading falls back to a lower level, and the draw for level three passes such a row
// over.
HordeBuffData Buff(int32_t id, HordeBuffEffectType effect, int32_t weight, int32_t v1, int32_t v2, int32_t v3) {
  HordeBuffData row;
  row.buffId = id;
  row.effectType = effect;
  row.weight = weight;
  row.normalValue = v1;
  row.epicValue = v2;
  row.specialValue = v3;
  return row;
}

class HordeDungeonTest : public test_meta::WalletTest {
 protected:
  // Sets the reward rows after the start-up, because the start-up reads the reward table itself.
  void SetUp() override {
    WalletTest::SetUp();
    horde = &Give<HordeDungeonManager>();
    horde->ServerClock = [this]() -> std::optional<engine::DateTime> { return now; };
    horde->BuffRandom = &random;
    engine::Task<> start = horde->InitializeAsync();
    RunFrames(2);
    ASSERT_TRUE(start.IsCompleted());
    // Three stages of theme 41 and two of theme 45: the theme is the stage id without its last two
    // digits.
    horde->SetRewardRows({RewardRow(4101), RewardRow(4102), RewardRow(4103), RewardRow(4501), RewardRow(4502)});
  }
  // A run of a stage that reaches a level (20 for a clear).
  void Reach(int32_t stageID, int32_t level) {
    // Works on a copy of the whole record, which is then applied as if it had been loaded.
    game::HordeDungeonSaveDataType record = *horde->GetSaveData();
    record.currentSelectedTheme = 0;
    // The row is appended and an earlier row of the same stage stays, so a test that reaches one
    // stage several times clears the record in between.
    record.stageMaxReachedLevels.push_back({stageID, level});
    horde->ApplySaveData(record);
  }

  // An empty value means that the server clock gives no time.
  std::optional<engine::DateTime> now = HdUtc(2026, 1, 9, 6);  // a Friday, theme 45
  HordeDungeonManager* horde = nullptr;
};

// The theme is 41 plus the days since 22 September 2025 modulo 5. For 9 January 2026 that is 109
// days, 109 % 5 = 4, so theme 45; the next midnight starts again at 41.
TEST_F(HordeDungeonTest, TheThemeOfADateRotatesAtMidnightUtcFromTheBaseDate) {
  struct Case {
    engine::DateTime at;
    int32_t theme;
  };
  // The cases on 26 and 27 September are one second apart across midnight, so a change at any
  // other hour would fail.
  for (const Case& c : {Case{HdUtc(2025, 9, 22, 0), 41}, Case{HdUtc(2025, 9, 23, 0), 42}, Case{HdUtc(2025, 9, 26, 0), 45},
                        Case{HdUtc(2025, 9, 26, 23, 59, 59), 45}, Case{HdUtc(2025, 9, 27, 0), 41},
                        Case{HdUtc(2026, 1, 9, 6), 45}, Case{HdUtc(2026, 1, 10, 0), 41}}) {
    now = c.at;
    EXPECT_EQ(horde->TodaysThemeNumber(), c.theme) << c.at.ToString("yyyy-MM-dd HH:mm:ss").value_or("");
  }
  // With theme 43 today (2025-09-24 06:00), 42 opens in 4 days and 44 in 1 day, less the 6 hours gone.
  now = HdUtc(2025, 9, 24, 6);
  // After 43 come 44, 45, 41 and then 42, which makes four midnights: 96 - 6 = 90 hours.
  EXPECT_DOUBLE_EQ(horde->GetTimeUntilThemeAvailable(42).TotalHours(), 4 * 24 - 6);
  EXPECT_DOUBLE_EQ(horde->GetTimeUntilThemeAvailable(44).TotalHours(), 18);
  // Today's theme is open now, so the wait is exactly zero and not a full round of five days.
  EXPECT_EQ(horde->GetTimeUntilThemeAvailable(43).Ticks(), 0);
  // Without a time the rotation cannot be worked out, and the first theme is used.
  now.reset();
  EXPECT_EQ(horde->TodaysThemeNumber(), 41) << "no server clock";
}

// The day's first lobby visit re-runs the dungeon's badge: with every challenge spent, the badge
// that the unvisited day lit goes out as the lobby opens.
TEST_F(HordeDungeonTest, TheDaysFirstLobbyVisitReRunsTheDungeonBadge) {
  // The templates have to be registered before the lobby screen can be instantiated by its path.
  game::HordeScreenTemplates::RegisterAll();
  auto& unlocks = Give<game::ContentUnlockManager>();
  // The dungeon feature and the horde mode are both unlocked, so a locked mode cannot be the
  // reason for a dark badge.
  unlocks.LoadUnlockData({static_cast<int32_t>(game::EContentType::Feature_Dungeon),
                          static_cast<int32_t>(game::EContentType::Dungeon_Horde)});
  auto& dots = Give<game::RedDotManager>();
  engine::Task<> init = dots.InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 30));
  constexpr const char* node = "Lobby.Dungeon.Horde";
  dots.CreateNodeHierarchy(node);  // the node table is not loaded here
  while (horde->CurrentChallenges() > 0) ASSERT_TRUE(horde->ConsumeChallenge());
  // With no challenge left, the unvisited day is the remaining reason for the badge to be lit.
  dots.CheckHordeDungeonAvailability();
  ASSERT_TRUE(dots.IsRedDotActive(node)) << "not visited today";
  engine::GameObject* go = engine::Object::Instantiate(game::UITemplates::ScreenPath<game::HordeDungeonUI>());
  ASSERT_NE(go, nullptr);
  // Opened is called directly on the instance with empty parameters, without going through the UI
  // manager.
  go->GetComponent<game::HordeDungeonUI>()->Opened({});
  EXPECT_TRUE(horde->IsLobbyVisitedToday());
  // The test does not run the check again itself, so the badge can go out only if opening the
  // lobby re-ran it.
  EXPECT_FALSE(dots.IsRedDotActive(node));
  engine::Object::DestroyImmediate(go);
  dots.Cleanup();
}

TEST_F(HordeDungeonTest, AThemeMovesOnOneStageOnlyOnceItsHighestClearRewardWasClaimed) {
  // Limits the theme to two stages, whatever reward rows the fixture has set.
  horde->StageExists = [](int32_t id) { return id == 4101 || id == 4102; };
  EXPECT_EQ(horde->GetThemeHighestStage(41), 4101);
  Reach(4101, 20);
  EXPECT_EQ(horde->GetThemeHighestStage(41), 4101) << "cleared, but the clear reward waits";
  // The stage that waits for its claim is named by id; 0 below means that none waits.
  EXPECT_EQ(horde->GetLowestUnclaimedClearedStageID(41), 4101);
  // One claim takes everything that is open: nine gold rewards of 10 and the 30 gems of the clear.
  const HordeDungeonManager::RewardMap granted = horde->ClaimRewards(4101);
  EXPECT_EQ(granted.at(ECurrencyType::Gold), 90);
  EXPECT_EQ(granted.at(ECurrencyType::Gem), 30);
  // The returned map only reports the rewards, so the wallet is checked as well.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 30);
  EXPECT_EQ(horde->GetThemeHighestStage(41), 4102);
  EXPECT_EQ(horde->GetLowestUnclaimedClearedStageID(41), 0);
  EXPECT_EQ(horde->GetThemeHighestStage(41), 4102) << "4103 has no stage: the theme stays";
  // An empty map on the second claim means that the same rewards are not paid twice.
  EXPECT_TRUE(horde->ClaimRewards(4101).empty()) << "nothing left to claim";
}

// Index i opens at level 2 x (i + 1): level 10 opens 0 to 4, and level 19 opens all nine level
// rewards. Index 9 is the clear reward and waits for level 20.
TEST_F(HordeDungeonTest, LevelRewardsOpenByTheBestLevelAndTheClearRewardByAClear) {
  struct Case {
    int32_t level;
    std::vector<int32_t> claimable;
  };
  for (const Case& c : {Case{1, {}}, Case{2, {0}}, Case{10, {0, 1, 2, 3, 4}}, Case{19, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                        Case{20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}}) {
    // Starts each case from an empty record, because Reach adds a row and does not replace one.
    horde->ApplySaveData(game::HordeDungeonSaveDataType{});
    Reach(4102, c.level);
    EXPECT_EQ(horde->GetClaimableRewardIndices(4102), c.claimable) << "level " << c.level;
  }
  // Index 8 needs 2 x 9 = 18. Index 9 answers -1, as the clear reward has no level of its own, and
  // an index past the end gets a level that cannot be reached.
  EXPECT_EQ(HordeDungeonManager::GetRequiredLevelForReward(8), 18);
  EXPECT_EQ(HordeDungeonManager::GetRequiredLevelForReward(9), -1);
  EXPECT_EQ(HordeDungeonManager::GetRequiredLevelForReward(10), 2147483647);

  // A reward of amount 0 is never marked claimed and is offered again.
  horde->SetRewardRows({RewardRow(4103, 0)});
  Reach(4103, 4);
  // Level 4 opens indices 0 and 1, but an amount of 0 puts nothing into the map.
  EXPECT_TRUE(horde->ClaimRewards(4103).empty());
  EXPECT_EQ(horde->GetClaimableRewardIndices(4103), (std::vector<int32_t>{0, 1}));
}

// A stage without a reward row has nothing to claim, and asking says which row is missing.
TEST_F(HordeDungeonTest, AStageWithoutARewardRowSaysSoWhenItsClaimsAreAsked) {
  // Drops what the set-up logged, so the match below can only come from the question itself.
  ClearLogs();
  EXPECT_TRUE(horde->GetClaimableRewardIndices(4999).empty());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[HordeDungeonManager] StageID 4999에 대한 HordeRewardDataSO를 찾을 수 없습니다."));
}

// Every reward asset is a row of the table, whatever stage id it holds.
TEST_F(HordeDungeonTest, EveryRewardAssetIsARowWhateverItsStageId) {
  // The loader for this asset type has to be known before the database is asked for such files.
  game::HordeRewardDataSO::RegisterAssetLoader();
  support::TempDir dir;
  dir.Write("ScriptableObjects/HordeRewardData/4101.json", R"({"stageID":4101})");
  // Neither the file name nor the id inside names a real stage; the id 0 is also easy to mistake
  // for an unset one.
  dir.Write("ScriptableObjects/HordeRewardData/zero.json", R"({"stageID":0})");
  engine::AssetDatabase database(dir.Path());
  // The manager reads its reward assets through the resource manager, so pointing that at the
  // temporary folder replaces the table for this test.
  Give<game::ResourceManager>().UseAssetDatabase(&database);

  // The fixture's manager started before these files existed, so a fresh one has to do the
  // reading.
  HordeDungeonManager fresh;
  fresh.ServerClock = horde->ServerClock;
  engine::Task<> start = fresh.InitializeAsync();
  RunFrames(2);
  ASSERT_TRUE(start.IsSucceeded());
  EXPECT_TRUE(fresh.HasStageData(4101));
  EXPECT_TRUE(fresh.HasStageData(0)) << "an asset of stage 0 is kept";
  fresh.Cleanup();
}

// A reward table that cannot be read fails the start-up, and the start-up's retry reads it again.
TEST_F(HordeDungeonTest, ARewardTableThatCannotBeReadFailsTheStartUpAndTheRetryReadsIt) {
  // Not derived from std::exception, so a handler that catches only that type would not see it.
  struct Unreadable {};
  // An asset left in the cache would be returned without calling the throwing loader below.
  engine::AssetDatabase::Default().ClearCache();
  engine::AssetDatabase::RegisterLoader<game::HordeRewardDataSO>(
      engine::AssetLoader{{".json"}, [](const engine::AssetSource&) -> std::shared_ptr<engine::Asset> { throw Unreadable{}; }});
  HordeDungeonManager fresh;
  fresh.ServerClock = horde->ServerClock;
  engine::Task<> first = fresh.InitializeAsync();
  RunFrames(2);
  // The working loader goes back before the first assertion: ASSERT leaves the test at once, and
  // the throwing loader would otherwise stay registered for the tests after this one.
  engine::AssetDatabase::RegisterJsonDataAsset<game::HordeRewardDataSO, game::HordeRewardData>();
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_TRUE(first.IsFaulted()) << "the read error reaches the start-up";
  // A manager that counted as initialised after the failure would give the retry no reason to read
  // again.
  EXPECT_FALSE(fresh.IsInitialized());

  // The retry runs on the same manager, so nothing left over from the failed start may stand in
  // its way.
  engine::Task<> retry = fresh.InitializeAsync();
  RunFrames(2);
  ASSERT_TRUE(retry.IsCompleted());
  EXPECT_TRUE(retry.IsSucceeded());
  EXPECT_TRUE(fresh.HasStageData(4101)) << "the shipped table, read on the retry";
  fresh.Cleanup();
}

// A day begins with three runs, and the price of another is 50 gems times the number of the
// purchase: 50, 100, 150. Both the runs and the price start over with the day.
TEST_F(HordeDungeonTest, RunsCostNothingUntilSpentThenFiftyGemsTimesTheirNumberUntilTheDayTurns) {
  EXPECT_EQ(horde->CurrentChallenges(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(horde->ConsumeChallenge());
  EXPECT_FALSE(horde->ConsumeChallenge());
  EXPECT_EQ(horde->UsedChallenges(), 3);
  // Enough for three purchases, 50 + 100 + 150 = 300, with 20 gems left against a fourth price of
  // 200.
  wallet->SetCurrency(ECurrencyType::Gem, 320);
  for (int32_t price : {50, 100, 150}) {
    EXPECT_EQ(horde->GetPurchasePrice(), price);
    EXPECT_TRUE(horde->PurchaseAdditionalChallenge()) << price;
  }
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 20);
  // The three free runs were used up, so these three are the bought ones.
  EXPECT_EQ(horde->CurrentChallenges(), 3);
  EXPECT_FALSE(horde->CanPurchaseAdditionalChallenge());
  EXPECT_FALSE(horde->PurchaseAdditionalChallenge()) << "200 gems needed";
  // A refused purchase must not take any gems.
  EXPECT_EQ(wallet->GetCurrency(ECurrencyType::Gem), 20);

  // Later the same day nothing resets; the next day the bought runs left over are gone.
  horde->ConsumeChallenge();
  now = HdUtc(2026, 1, 9, 23, 59, 59);
  horde->ProcessDailyChallengeResetAsync().Forget();
  // One of the three bought runs was used, and the last second of the day still belongs to the
  // same day.
  EXPECT_EQ(horde->CurrentChallenges(), 2);
  now = HdUtc(2026, 1, 10, 0);
  horde->ProcessDailyChallengeResetAsync().Forget();
  // Back to the daily three: the two left over are neither kept nor added.
  EXPECT_EQ(horde->CurrentChallenges(), 3);
  EXPECT_EQ(horde->GetPurchasePrice(), 50);
}

// The week turns at midnight UTC between Thursday and Friday. Only the played flag belongs to the
// week; scores and reached levels stay.
TEST_F(HordeDungeonTest, TheFridayResetClearsOnlyThePlayedFlag) {
  Reach(4501, 12);
  horde->UpdateStageScore(4501, 900);
  horde->MarkPlayedThisWeek();
  // The last second of Thursday, one second before the border.
  now = HdUtc(2026, 1, 15, 23, 59, 59);
  horde->ProcessWeeklyRewardResetAsync().Forget();
  EXPECT_TRUE(horde->HasPlayedThisWeek()) << "still the week from Friday the 9th";
  now = HdUtc(2026, 1, 16, 0);
  horde->ProcessWeeklyRewardResetAsync().Forget();
  EXPECT_FALSE(horde->HasPlayedThisWeek());
  EXPECT_EQ(horde->GetStageHighScore(4501), 900);
  EXPECT_EQ(horde->GetStageMaxReachedLevel(4501), 12);
  // Exactly at the border the next Friday is a full week away, not zero seconds.
  EXPECT_EQ(horde->GetSecondsUntilNextFriday(), 7 * 24 * 3600);
}

TEST_F(HordeDungeonTest, AFirstScoreIsStoredButIsNoRecordAndAnEqualScoreIsNotStored) {
  // With nothing stored there is nothing to beat, so the first score is no record although the
  // next line stores it.
  EXPECT_FALSE(horde->CheckIfNewScoreRecord(4501, 100));
  EXPECT_TRUE(horde->UpdateStageScore(4501, 100));
  EXPECT_FALSE(horde->UpdateStageScore(4501, 100));
  // A record has to be higher than the stored score: 101 against 100.
  EXPECT_TRUE(horde->CheckIfNewScoreRecord(4501, 101));
  EXPECT_TRUE(horde->UpdateStageScore(4502, 300));
  // The best of a theme is the highest over its stages: 100 on 4501 and 300 on 4502 give 300. A
  // theme without scores gives 0.
  EXPECT_EQ(horde->GetThemeBestScore(45), 300);
  EXPECT_EQ(horde->GetThemeBestScore(44), 0);
}

TEST_F(HordeDungeonTest, TheRecordOfANewAccountAndALoweredStageReportedOnce) {
  const auto fresh = horde->GetSaveData();
  // -1 stands for no tier yet, so that the lowest tier can still count as an achievement.
  EXPECT_EQ(fresh->highestAchievedTier, -1);
  EXPECT_EQ(fresh->currentSelectedTheme, 41);
  EXPECT_EQ(fresh->themeProgresses.size(), 5u);

  game::HordeDungeonSaveDataType saved;
  // A stage beyond what the theme offers, and a row for a theme outside the rotation of 41 to 45.
  saved.themeProgresses = {game::HordeThemeProgressSaveData(41, 4109), game::HordeThemeProgressSaveData(40, 4001)};
  saved.currentSelectedTheme = 0;
  saved.highestAchievedTier = static_cast<int32_t>(ETierType::Gold);
  horde->ApplySaveData(saved);
  EXPECT_EQ(horde->HighestAchievedTier(), ETierType::Gold);
  int32_t from = 0, to = 0;
  // The two stages come back through the reference arguments. Asking uses the report up: the
  // second call returns false and sets both to 0, so old numbers cannot be shown again.
  EXPECT_TRUE(horde->TryGetPendingStageDowngrade(41, from, to));
  EXPECT_EQ(from, 4109);
  EXPECT_EQ(to, 4103);
  EXPECT_FALSE(horde->TryGetPendingStageDowngrade(41, from, to));
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 0);
  // The five rotating themes plus the saved row of theme 40.
  EXPECT_EQ(horde->GetSaveData()->themeProgresses.size(), 6u) << "a row of another theme is kept as it was saved";

  // Members a stored record lacks read as the record's own defaults: theme 40 and its stage 4001.
  const auto sparse = engine::json::FromJsonText<game::HordeDungeonSaveDataType>(R"({"themeProgresses":[{}]})");
  ASSERT_TRUE(sparse);
  // The record's default theme differs from the 41 a new account gets above, so reading a sparse
  // record is not the same as creating a new one.
  EXPECT_EQ(sparse->currentSelectedTheme, 40);
  ASSERT_EQ(sparse->themeProgresses.size(), 1u);
  EXPECT_EQ(sparse->themeProgresses[0].themeNumber, 40);
  EXPECT_EQ(sparse->themeProgresses[0].highestStageID, 4001);

  // The highest tier only moves up: Silver after Gold changes nothing, Diamond after Gold is
  // taken.
  horde->UpdateHighestAchievedTierAsync(ETierType::Silver).Forget();
  EXPECT_EQ(horde->HighestAchievedTier(), ETierType::Gold);
  horde->UpdateHighestAchievedTierAsync(ETierType::Diamond).Forget();
  EXPECT_EQ(horde->HighestAchievedTier(), ETierType::Diamond);
}

// ---------------------------------------------------------------- buffs

class HordeBuffTest : public HordeDungeonTest {
 protected:
  void SetUp() override {
    HordeDungeonTest::SetUp();
    // Each row covers one case: 100000 has all three values, 100014 only the first, 7 lacks the
    // third, and 8 has values but no weight. For a level-three draw that leaves 100000 and 9.
    horde->SetBuffRows({Buff(100000, HordeBuffEffectType::HeroBasicDamage, 10, 5, 10, 20),
                        Buff(100014, HordeBuffEffectType::SlowDuration, 10, 6, 0, 0),
                        Buff(7, HordeBuffEffectType::GlobalCriticalRate, 10, 3, 7, 0),
                        Buff(8, HordeBuffEffectType::KillCountDamageBonus, 0, 2, 4, 6),
                        Buff(9, HordeBuffEffectType::LevelUpDamageBonus, 5, 1, 2, 3)});
  }
};

// The shipped buff table is read into the system; a text that is no table (no object, or no
// "datas") is logged as broken and leaves the system running without buffs.
TEST_F(HordeDungeonTest, TheBuffTableIsReadFromItsFileAndABrokenOneLeavesNoBuffs) {
  horde->InitializeBuffSystem();
  EXPECT_TRUE(horde->IsBuffSystemInitialized());
  EXPECT_FALSE(horde->GetAllBuffData().empty()) << "the shipped table";
  // In order: an object without "datas", an array where an object is expected, and a text that
  // does not parse.
  for (const char* broken : {"{}", "[1,2]", "{ not json"}) {
    SCOPED_TRACE(broken);
    // Puts the broken text at the table's own path in the shared default database, which is why
    // the cache is cleared at the end.
    engine::AssetDatabase::Default().Add<engine::TextAsset>(HordeDungeonManager::BUFF_TABLE_PATH,
                                                            std::make_shared<engine::TextAsset>(broken));
    ClearLogs();
    horde->InitializeBuffSystem();
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[HordeDungeonManager] HordeBuffData.json 파싱 실패!"));
    // The rows of the earlier good read must be gone too, not kept beside the error.
    EXPECT_TRUE(horde->GetAllBuffData().empty());
    EXPECT_TRUE(horde->IsBuffSystemInitialized()) << "initialised, with no buffs";
  }
  engine::AssetDatabase::Default().ClearCache();
}

TEST_F(HordeBuffTest, EachPositionIsALevelAndTheReadersFallBackALevel) {
  // An id of 0 marks a level without a buff. The third id keeps level three and does not move up
  // into the gap.
  horde->UpdateDailyBuffsFromServer(std::vector<int32_t>{100000, 0, 100014});
  ASSERT_EQ(horde->CurrentDailyBuffs->size(), 2u) << "the empty position stays empty";
  EXPECT_EQ(horde->CurrentDailyBuffs->at(0).level, game::HordeBuffLevel::Level1);
  EXPECT_EQ(horde->CurrentDailyBuffs->at(1).level, game::HordeBuffLevel::Level3);
  EXPECT_EQ(horde->CurrentDailyBuffs->at(1).iconPath, "Buffs/100014");
  struct Case {
    HordeBuffEffectType effect;
    int32_t value;
  };
  // SlowDuration sits at level three with the values 6, 0, 0, so the reader steps down to level
  // one and finds 6. An effect that is not in the list reads as 0.
  for (const Case& c : {Case{HordeBuffEffectType::HeroBasicDamage, 5}, Case{HordeBuffEffectType::SlowDuration, 6},
                        Case{HordeBuffEffectType::GlobalCriticalRate, 0}}) {
    EXPECT_EQ(horde->GetBuffValueByEffectType(c.effect), c.value) << engine::EnumToString(c.effect);
  }
  EXPECT_TRUE(horde->IsBuffActive(100014));
  EXPECT_FALSE(horde->IsBuffActive(7));
  // The heroes ask by effect type whether such a buff is on, whatever its value.
  const game::IHordeDungeonService& heroes = *horde;
  // The interface takes the effect type as a plain integer, hence the casts.
  EXPECT_TRUE(heroes.IsBuffEffectActive(static_cast<int32_t>(HordeBuffEffectType::HeroBasicDamage)));
  EXPECT_FALSE(heroes.IsBuffEffectActive(static_cast<int32_t>(HordeBuffEffectType::GlobalCriticalRate)));

  // The same day's second reply changes nothing; the next day's is taken.
  horde->UpdateDailyBuffsFromServer(std::vector<int32_t>{7, 8, 9});
  // The second list does not hold 100000, so finding it still active shows that the first list was
  // kept.
  EXPECT_TRUE(horde->IsBuffActive(100000));
  horde->UpdateDailyBuffsFromServer(std::vector<int32_t>{7, 8});
  now = HdUtc(2026, 1, 10, 1);
  horde->UpdateDailyBuffsFromServer(std::vector<int32_t>{7, 9, 100000});
  // The new places decide the values: 7 at level one gives 3, 9 at level two gives 2, and 100000
  // at level three gives 20.
  EXPECT_EQ(horde->GetBuffValueByEffectType(HordeBuffEffectType::GlobalCriticalRate), 3);
  EXPECT_EQ(horde->GetBuffValueByEffectType(HordeBuffEffectType::LevelUpDamageBonus), 2);
  EXPECT_EQ(horde->GetBuffValueByEffectType(HordeBuffEffectType::HeroBasicDamage), 20);
}

// The draw picks one buff for each level, without repeating a row, and takes the place of the
// server's buffs until the UTC day ends.
TEST_F(HordeBuffTest, ThePersonalDrawTakesOneRowPerLevelOnceADayAndLastsTheDay) {
  horde->UpdateDailyBuffsFromServer(std::vector<int32_t>{100014, 0, 0});
  ASSERT_TRUE(horde->CanRefreshPersonalBuffs());
  ASSERT_TRUE(horde->RefreshPersonalBuffs());
  // A copy, because the next day's update below may change the save data.
  const std::vector<int32_t> drawn = horde->DailyBuffSaveData().personalBuffIds;
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_NE(drawn[0], drawn[1]);
  EXPECT_NE(drawn[1], drawn[2]);
  EXPECT_NE(drawn[0], drawn[2]);
  // Rows 100014 and 7 have no level-3 value of their own; row 8 has no weight.
  for (int32_t never : {100014, 7}) EXPECT_NE(drawn[2], never);
  // A weight of 0 keeps a row out of the draw at each level, even though row 8 has a value for all
  // of them.
  for (int32_t id : drawn) EXPECT_NE(id, 8);
  EXPECT_TRUE(horde->IsBuffActive(drawn[0])) << "the personal buffs are the active ones now";
  EXPECT_FALSE(horde->RefreshPersonalBuffs()) << "one draw a day";

  // Every draw at one level skips what is excluded; with everything excluded it draws nothing.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(horde->SelectRandomBuffByLevel(game::HordeBuffLevel::Level3, {100000}), 9);
  // Leaving out 100000 left only row 9 for level three; without that one too the answer is 0, the
  // same id that marks an empty place.
  EXPECT_EQ(horde->SelectRandomBuffByLevel(game::HordeBuffLevel::Level3, {100000, 9}), 0);

  // One second past midnight is enough to end the personal buffs and to open a new draw.
  now = HdUtc(2026, 1, 10, 0, 0, 1);
  horde->UpdateDailyBuffsFromServer(std::vector<int32_t>{100014, 0, 0});
  EXPECT_TRUE(horde->IsBuffActive(100014)) << "after the day the server's buffs are back";
  EXPECT_TRUE(horde->CanRefreshPersonalBuffs());

  // A draw date that no longer reads is reported and leaves the day's draw open.
  game::HordeDungeonSaveDataType damaged = *horde->GetSaveData();
  damaged.dailyBuffs.lastPersonalRefreshDate = 0x3FFFFFFFFFFFFFFF;
  horde->ApplySaveData(damaged);
  // The capture starts after the damaged record was applied, so it holds only what the checks
  // below log.
  support::LogCapture logs;
  EXPECT_TRUE(horde->CanRefreshPersonalBuffs());
  // Only the beginning is compared, since the rest of the message depends on the error.
  EXPECT_TRUE(logs.AnyErrorStartsWith("[HordeDungeonManager] 개인 버프 날짜 확인 오류: "));
}

// The factor is 1 / (1 - percent / 100): 20 gives 1 / 0.8 = 1.25 and 50 gives 2. The cap at 99
// holds it at 100, where a full 100 percent would divide by zero and 120 would turn it negative.
TEST_F(HordeBuffTest, TheCooldownFactorIsCappedAtNinetyNinePercent) {
  struct Case {
    int32_t percent;
    float factor;
  };
  for (const Case& c : {Case{0, 1.0f}, Case{20, 1.25f}, Case{50, 2.0f}, Case{99, 100.0f}, Case{100, 100.0f},
                        Case{120, 100.0f}}) {
    EXPECT_NEAR(HordeDungeonManager::CooldownFactorOf(c.percent), c.factor, 1e-3f) << c.percent;
  }
}

// ---------------------------------------------------------------- the ranking service

TEST_F(HordeDungeonTest, WithoutTheResourceManagerTheRankingServiceSaysSoAndHoldsNoRows) {
  // The case depends on no resource manager being present, so that is checked before the service
  // starts.
  ASSERT_EQ(game::FindManagerQuietly<game::ResourceManager>(), nullptr) << "this fixture has none";
  game::HordeRankingService service;
  ClearLogs();
  engine::Task<> init = service.InitializeAsync();
  RunFrames(1);
  // The start-up has to come to an end even though it could read nothing.
  ASSERT_TRUE(init.IsCompleted());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[HordeRankingService] ResourceManager를 찾을 수 없습니다."));
  EXPECT_EQ(service.GetRankRewardData(1), nullptr) << "no rank rows read around the resource manager";
  // A tier without rows gives an empty map, so a caller can walk through it without a check for
  // null.
  EXPECT_TRUE(service.GetRankRewards(ETierType::Bronze, 1).empty());
}

// Tier rows are found by tier and by a grade worked out from the cutline, rank rows by the first
// cutline that is not below the rank.
TEST(HordeRankingServiceTest, TierRowsByCutlineGradeAndRankRowsByTheFirstCutlineReached) {
  game::HordeRankingService service;
  game::HordeTierRewardData gold1, gold2, gold2Late, gold10;
  gold1.HordeRank = gold2.HordeRank = gold2Late.HordeRank = gold10.HordeRank = ETierType::Gold;
  gold1.rankingCutline = 1;
  gold1.rewardIconId = 33;
  gold1.currency1Type = ECurrencyType::Gem;
  // Gem is listed twice, with 100 and 50, and the two are added up to 150. Gold has a count of 0
  // and leaves no entry in the map.
  gold1.rank1Count = 100;
  gold1.currency2Type = ECurrencyType::Gold;
  gold1.rank2Count = 0;
  gold1.currency3Type = ECurrencyType::Gem;
  gold1.rank3Count = 50;
  gold2.rankingCutline = 6;
  gold2.minClearPoint = 600;
  // The same tier and cutline as gold2 with a lower clear point, so the test can tell which of the
  // two was kept.
  gold2Late.rankingCutline = 6;
  gold2Late.minClearPoint = 1;
  gold10.rankingCutline = 10;
  service.SetTierRows({gold1, gold2, gold2Late, gold10});
  EXPECT_EQ(service.GetRankRewards(ETierType::Gold, 1), (game::HordeRankingService::RewardMap{{ECurrencyType::Gem, 150}}));
  EXPECT_EQ(service.GetMinClearPoint(ETierType::Gold, 2), 600) << "the first row of a key stays";
  EXPECT_EQ(service.GetRewardIconId(ETierType::Gold), 33);
  EXPECT_EQ(service.GetRankRewardData(ETierType::Silver, 1), nullptr);
  // A grade without a row gives null. The row with cutline 10 does not open a grade 3 either.
  for (int32_t grade : {0, 3, 4, 5}) EXPECT_EQ(service.GetRankRewardData(ETierType::Gold, grade), nullptr) << grade;
  EXPECT_EQ(game::HordeRankingService::GradeOfCutline(51), 4);

  // The rewards keep the order of the row's pairs (Gem before Gold as the shipped rows list them).
  game::HordeTierRewardData silver;
  silver.HordeRank = ETierType::Silver;
  silver.rankingCutline = 1;
  silver.currency1Type = ECurrencyType::Gem;
  silver.rank1Count = 1;
  silver.currency2Type = ECurrencyType::Gold;
  silver.rank2Count = 500;
  service.SetTierRows({silver});
  const game::HordeRankingService::RewardMap silverRewards = service.GetRankRewards(ETierType::Silver, 1);
  // Copied into vectors of entries so that the order counts in the comparison.
  EXPECT_EQ(std::vector<game::RewardMap::Entry>(silverRewards.begin(), silverRewards.end()),
            (std::vector<game::RewardMap::Entry>{{ECurrencyType::Gem, 1}, {ECurrencyType::Gold, 500}}));

  std::vector<game::HordeRankRewardData> ranks(4);
  // Deliberately out of order: the lookup must not depend on the order in which the rows arrive.
  const int32_t cutlines[] = {100, 3, 10, 1};
  for (size_t i = 0; i < ranks.size(); ++i) ranks[i].rankingCutline = cutlines[i];
  service.SetRankRows(ranks);
  struct Case {
    int32_t rank;
    int32_t cutline;
  };
  // Rank 2 is past cutline 1 and lands on 3, and rank 4 lands on 10. Rank 101 is beyond them all
  // and still gets the last row.
  for (const Case& c : {Case{1, 1}, Case{2, 3}, Case{3, 3}, Case{4, 10}, Case{100, 100}, Case{101, 100}}) {
    ASSERT_NE(service.GetRankRewardData(c.rank), nullptr) << c.rank;
    EXPECT_EQ(service.GetRankRewardData(c.rank)->rankingCutline, c.cutline) << c.rank;
  }
  // Ranks start at 1, so 0 is no rank and must not fall into the row of cutline 1.
  EXPECT_EQ(service.GetRankRewardData(0), nullptr);
}

}  // namespace
