// The Ark's week and season: the weekly play state, the season window (ends included), the time
// to the next start, the new-season test on parsed instants, the season reset field by field,
// and the season entry's error codes and start text against a scripted server.

#include <gtest/gtest.h>

#include <optional>

#include "game/meta/currency/WalletFixture.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkScheduleService.h"
#include "game/modes/ark/ArkSeasonService.h"
#include "game/server/ServerManager.h"
#include "game/modes/ark/ArkTime.h"
#include "support/ScopedEnv.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using game::ArkScheduleService;
using game::ArkSeasonService;
using game::EDungeonScheduleState;

// Fixes the kind to UTC, so the weekday and hour checks don't depend on the device's time zone.
DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) { return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc); }

// The cases sit on both sides of the edges: Monday is aggregating from 00:00 through 02:59 and
// closed from 03:00, Thursday 23:59 is closed, and Friday 00:00 opens the play time that still
// runs on Sunday at 23:59.
TEST(ArkScheduleTest, ThePlayStateFollowsTheDayOfTheWeek) {
  struct Case {
    DateTime at;
    EDungeonScheduleState state;
  };
  // 2026-01-08 is a Thursday, 2026-01-12 a Monday.
  const Case cases[] = {
      {Utc(2026, 1, 12, 2, 59), EDungeonScheduleState::RankingAggregating},
      {Utc(2026, 1, 12, 0, 0), EDungeonScheduleState::RankingAggregating},
      {Utc(2026, 1, 12, 3, 0), EDungeonScheduleState::Closed},
      {Utc(2026, 1, 8, 23, 59), EDungeonScheduleState::Closed},
      {Utc(2026, 1, 9, 0, 0), EDungeonScheduleState::Playable},
      {Utc(2026, 1, 11, 23, 59), EDungeonScheduleState::Playable},
      {Utc(2026, 1, 13, 12, 0), EDungeonScheduleState::Closed},
  };
  for (const Case& c : cases) EXPECT_EQ(ArkScheduleService::PlayStateAt(c.at), c.state) << c.at.ToIsoString();
  // Built with an empty clock function: the service must test it before calling it, and without a
  // time it reports Closed.
  ArkScheduleService noClock({});
  EXPECT_EQ(noClock.GetCurrentPlayState(), EDungeonScheduleState::Closed);
}

TEST(ArkScheduleTest, TheWindowIncludesBothEndsAndCountsToTheNextStart) {
  // Captured by reference below, so each assignment moves the schedule's clock, and nullopt makes
  // it a clock without a time.
  std::optional<DateTime> now = Utc(2026, 1, 8, 12, 0);
  ArkScheduleService schedule([&now] { return now; });
  // No season yet: the next Friday 00:00 UTC; on a Friday the one a week later.
  EXPECT_EQ(schedule.GetTimeUntilStart().Ticks(), engine::TimeSpan::FromHours(12).Ticks());
  now = Utc(2026, 1, 9, 6, 0);
  // Friday 06:00 is past this week's start, so the wait is a full week less the six hours gone: 7
  // * 24 - 6 = 162 hours.
  EXPECT_EQ(schedule.GetTimeUntilStart().Ticks(), engine::TimeSpan::FromHours(7 * 24 - 6).Ticks());
  // By the weekly play state a Friday is playable, but this window comes from the season data, and
  // none has been set.
  EXPECT_FALSE(schedule.IsArkScheduleActive());

  game::ArkSeasonData season;
  season.rankingStartDate = "2026-01-09T09:00:00+09:00";  // Friday 00:00 UTC
  season.rankingEndDate = "2026-01-11T23:59:59Z";
  schedule.SetSeasonSchedule(&season);
  // The start instant itself is inside the window. It was given as 09:00 at +09:00, so this also
  // checks that the offset is applied.
  now = Utc(2026, 1, 9, 0, 0);
  EXPECT_TRUE(schedule.IsArkScheduleActive());
  now = Utc(2026, 1, 8, 23, 0);
  EXPECT_FALSE(schedule.IsArkScheduleActive());
  // With a season set, the wait runs to its own start: from 23:00 to 00:00 is one hour.
  EXPECT_EQ(schedule.GetTimeUntilStart().Ticks(), engine::TimeSpan::FromHours(1).Ticks());
  now = Utc(2026, 1, 11, 23, 59, 59);  // the end itself: still active, nothing remaining
  EXPECT_TRUE(schedule.IsArkScheduleActive());
  EXPECT_EQ(schedule.GetTimeRemaining().Ticks(), 0);
  now = Utc(2026, 1, 11, 23, 59, 58);
  EXPECT_EQ(schedule.GetTimeRemaining().Ticks(), engine::TimeSpan::FromSeconds(1).Ticks());
  // One second after the end the window is shut, the other side of the inclusive edge above.
  now = Utc(2026, 1, 12, 0, 0);
  EXPECT_FALSE(schedule.IsArkScheduleActive());
  // Unlike the empty function in the test before, this clock can be called but returns nothing;
  // the season is still set, and the answers fall back to inactive and zero.
  now = std::nullopt;  // no clock
  EXPECT_FALSE(schedule.IsArkScheduleActive());
  EXPECT_EQ(schedule.GetTimeRemaining().Ticks(), 0);
  // A null season takes the schedule back to having none, so the start time is empty again.
  schedule.SetSeasonSchedule(nullptr);
  EXPECT_FALSE(schedule.SeasonStartTime().has_value());
}

// The order of the rules shows in the cases: an empty stored start is new whatever comes next,
// even another empty text; after that an empty next start is not new; two readable texts are
// compared as instants; and if either can't be read, the texts themselves are compared.
TEST(ArkSeasonTest, ANewSeasonIsADifferentStartInstant) {
  struct Case {
    const char* stored;
    const char* next;
    bool isNew;
  };
  // 09:00 at +09:00 and 00:00Z name one instant, as do the forms with and without milliseconds. A
  // plain text comparison would take each of these for a new season and wipe the player's
  // progress.
  const Case cases[] = {
      {"", "2026-01-09T00:00:00Z", true},                            // the first entry ever
      {"", "", true},
      {"2026-01-09T00:00:00Z", "", false},                           // no start from the server
      {"2026-01-09T00:00:00Z", "2026-01-09T09:00:00+09:00", false},  // the same instant
      {"2026-01-09T00:00:00.000Z", "2026-01-09T00:00:00Z", false},
      {"2026-01-09T00:00:00Z", "2026-01-16T00:00:00Z", true},
      {"season-a", "season-a", false},                               // unreadable: the texts
      {"season-a", "season-b", true},
      {"2026-01-09T00:00:00Z", "season-b", true},
  };
  for (const Case& c : cases) EXPECT_EQ(ArkSeasonService::IsNewSeason(c.stored, c.next), c.isNew) << c.stored << " / " << c.next;
}

// Fills a record, resets it and compares it with a fresh record that carries just the values meant
// to survive. A field added to the record needs a value here, and also in expected if it is to
// outlive the season.
TEST(ArkSeasonTest, TheResetClearsTheSeasonAndKeepsWhatOutlivesIt) {
  game::ArkSaveDataType record;
  // The values are markers: a field the reset skips still holds its marker and differs from the
  // fresh record's.
  record.lastPlayTime = 77;
  record.hasPendingGacha = record.pendingGachaReturnToLobby = true;
  record.pendingGachaResults = {{true, 5, 0}};
  record.pendingGachaTimestamp = 9;
  record.lastSeasonStartDate = "old";
  record.maxClearedStage = 7;
  record.prevSeasonMaxClearedStage = 3;
  record.prevSeasonHighestClearedStage = 9;
  record.arkCurrency = 44;
  record.arkGold = record.arkGem = record.arkRareKey = record.arkEpicKey = 5;
  record.atkLevel = record.atkPremiumLevel = record.hpLevel = record.hpPremiumLevel = 2;
  record.ownedCardIds = {1};
  record.ownedCards = {{1, 2}};
  record.unitConfigurations = {{2, 2, {1, 2}, {}}};
  record.ownedModules = record.activeModules = {"3"};
  record.unlockedUnitSlots = {0, 1, 2};
  record.equippedUnits = {{2, 2}, {1, 5}};
  record.unitRanks = {{2, 3, 1}};
  record.shopPurchaseData = {{1, 1, 1, 1, 1}};
  record.arkEventShopDailyPurchases = record.arkEventShopSeasonPurchases = {{}};
  record.arkEventShopTabNew = true;
  record.lastPatrolCheckTime = record.lastFastPatrolChargeTime = 12;
  record.fastPatrolCharges = 3;
  record.isPatrolInitialized = record.hasEnteredLobbyThisSeason = record.hasPurchasedArkSkipPackage = true;
  record.normalGachaRefreshCount = record.specialGachaRefreshCount = 4;
  record.paidArkPassUnlockUnixTime = record.lastModulePackagePurchaseUnixTime = 8;
  record.lastModulePackagePurchaseSeasonId = "s";
  record.pendingModulePackageSelection = record.lastModulePackagePurchasedModuleIds = {1};
  record.newCardUnits = {2};
  record.newModules = {3};
  record.hasMigratedMisplacedCurrencies = record.hasMigratedGachaRefreshCount = record.hasPendingSeasonReward = true;

  // The reset does not hand the ended season's stage over: maxClearedStage was 7, yet
  // prevSeasonMaxClearedStage keeps its 3. Whoever needs the old stage has to take it before this
  // call.
  ArkSeasonService::ResetSeasonProgress(record, "2026-01-16T00:00:00Z");

  // Starts as a fresh record, so a field not assigned below has to come back to its default.
  game::ArkSaveDataType expected;
  expected.lastPlayTime = 77;
  expected.lastSeasonStartDate = "2026-01-16T00:00:00Z";
  expected.prevSeasonMaxClearedStage = 3;
  expected.prevSeasonHighestClearedStage = 9;
  expected.arkCurrency = 44;
  expected.arkEventShopTabNew = true;
  // Slots, equipped units and ranks are not left empty: the season restarts with slot 2 unlocked,
  // one equipped entry and one rank entry.
  expected.unlockedUnitSlots = {2};
  expected.equippedUnits = {{2, 0}};
  expected.unitRanks = {{0, 1, 0}};
  expected.newCardUnits = {2};
  expected.newModules = {3};
  // The two migration marks stay, and so does the pending reward, which belongs to the season that
  // has just ended.
  expected.hasMigratedMisplacedCurrencies = expected.hasMigratedGachaRefreshCount = expected.hasPendingSeasonReward = true;
  // Field by field through the record's own JSON form, so a missed field names itself.
  const auto got = engine::json::ToJson(record);
  const auto want = engine::json::ToJson(expected);
  // The key is printed with a mismatch, which tells which field the reset treated differently.
  for (auto it = want.begin(); it != want.end(); ++it) EXPECT_EQ(got[it.key()], it.value()) << it.key();
}

// Answers "/ark/enter" and "/ark/resetLastSeasonData" with what the test put in place.
class ScriptedArkServer final : public game::ServerManager {
 public:
  // FromResult gives a task that is already complete, so the reply in enter is the one the caller
  // gets. An empty optional stands for no reply at all.
  engine::Task<std::optional<game::ServerResponse<game::ArkEnterResponse>>> EnterArkAsync() override {
    return engine::FromResult(enter);
  }
  engine::Task<std::optional<game::ServerObjectResponse>> ResetArkLastSeasonDataAsync() override {
    return engine::FromResult(reset);
  }
  std::optional<game::ServerResponse<game::ArkEnterResponse>> enter;
  std::optional<game::ServerObjectResponse> reset;
};

// Enters seasons through the real ArkManager, with the scripted server in place of the network. A
// test sets the reply, calls Enter() and then checks both the result and the record.
class ArkSeasonEntryTest : public test_meta::WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    server = engine::GameObject::Create("ServerManager")->AddComponent<ScriptedArkServer>();
    // Registered under the base type, the one the game code asks the locator for.
    locator.Put<game::ServerManager>(server);
    ark = &Give<game::ArkManager>();
    record = std::make_shared<game::ArkSaveDataType>();
    // The test and ark share this one record, so the tests can both prepare fields and see what an
    // entry changed.
    ark->UseSaveData(record);
  }
  void TearDown() override {
    // The server was created as a scene object, so it is destroyed here, before the base fixture
    // is taken down.
    engine::Object::DestroyImmediate(server->gameObject());
    WalletTest::TearDown();
  }
  // Replaces the whole reply, so bans or ranking info a test added to an earlier one are gone;
  // they have to be set after this call.
  void Season(const std::string& start) {
    game::ServerResponse<game::ArkEnterResponse> reply;
    reply.data.emplace();
    reply.data->seasonData.emplace();
    reply.data->seasonData->_id = "s1";
    reply.data->seasonData->rankingStartDate = start;
    reply.data->seasonData->rankingEndDate = "2026-01-11T23:59:59Z";
    server->enter = reply;
  }
  // Runs frames until the entry is done, because EnterArkSeasonAsync returns a task.
  game::ArkEnterResult Enter() {
    engine::Task<game::ArkEnterResult> entry = ark->EnterArkSeasonAsync();
    EXPECT_TRUE(RunUntil([&] { return entry.IsCompleted(); }));
    return entry.GetResult();
  }

  ScriptedArkServer* server = nullptr;
  game::ArkManager* ark = nullptr;
  std::shared_ptr<game::ArkSaveDataType> record;
};

// Codes 6000 and 6001 are turned into fixed messages, while the server's own text goes only to the
// log. Another code, such as 500, hands the server's text through.
TEST_F(ArkSeasonEntryTest, TheErrorCodesComeBackAsResultsAndChangeNothing) {
  struct Case {
    int32_t code;
    const char* message;
    const char* log;
  };
  const Case cases[] = {
      {6000, "Server maintenance in progress", "[ArkSeasonService] 방주 입장 API - 서버 점검 중: down"},
      {6001, "Server is aggregating rankings.", "[ArkSeasonService] 방주 입장 API - 랭킹 집계 중: down"},
      {500, "down", "[ArkSeasonService] 방주 입장 API 실패: down"},
  };
  // A marker: a failed entry that reset the season would bring this to 0.
  record->maxClearedStage = 4;
  for (const Case& c : cases) {
    game::ServerResponse<game::ArkEnterResponse> reply;
    reply.hasError = true;
    reply.code = c.code;
    reply.message = "down";
    server->enter = reply;
    const game::ArkEnterResult result = Enter();
    EXPECT_FALSE(result.IsSuccess);
    EXPECT_EQ(result.ErrorCode, c.code);
    EXPECT_EQ(result.ErrorMessage, c.message);
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, c.log)) << c.log;
  }
  server->enter.reset();  // no reply at all
  const game::ArkEnterResult none = Enter();
  // With no reply there is no code to pass on, so ErrorCode stays empty instead of holding 0.
  EXPECT_EQ(none.ErrorMessage, "Unknown error");
  EXPECT_FALSE(none.ErrorCode.has_value());
  EXPECT_EQ(record->maxClearedStage, 4);
  // A failed entry sets no season window.
  EXPECT_FALSE(ark->IsArkScheduleActive());
}

TEST_F(ArkSeasonEntryTest, AnEmptyStartFromTheServerKeepsTheSeasonAndItsProgress) {
  Season("2026-01-09T00:00:00Z");
  EXPECT_TRUE(Enter().IsNewSeason);
  // Progress made after the first entry, whose reset would have cleared it.
  record->maxClearedStage = 5;
  Season("");  // a reply without the start text
  const game::ArkEnterResult blank = Enter();
  EXPECT_TRUE(blank.IsSuccess);
  EXPECT_FALSE(blank.IsNewSeason);
  // The blank text must not be stored: with an empty stored start, the next real one would look
  // like a first entry and reset the progress.
  EXPECT_EQ(record->lastSeasonStartDate, "2026-01-09T00:00:00Z");
  Season("2026-01-09T09:00:00+09:00");  // the same instant again, written another way
  EXPECT_FALSE(Enter().IsNewSeason);
  EXPECT_EQ(record->maxClearedStage, 5);
  // Not a new season, yet the stored text now has the server's latest spelling.
  EXPECT_EQ(record->lastSeasonStartDate, "2026-01-09T09:00:00+09:00");
  Season("2026-01-16T00:00:00Z");
  const game::ArkEnterResult next = Enter();
  EXPECT_TRUE(next.IsNewSeason);
  EXPECT_EQ(record->maxClearedStage, 0);
  // The 5 is picked up before the reset sets maxClearedStage to 0, so the result can still show
  // the ended season's stage.
  EXPECT_EQ(next.PreviousSeasonMaxStage, 5);
  EXPECT_TRUE(next.BannedUnits.empty());
}

TEST_F(ArkSeasonEntryTest, BansAreMatchedIgnoringCaseAndBannedModulesReadAsBanned) {
  Season("2026-01-09T00:00:00Z");
  server->enter->data->seasonData->bannedUnits = std::vector<std::string>{"thor"};
  server->enter->data->seasonData->bannedModuleIds = std::vector<int32_t>{4};
  // Module 4 is both owned and banned, and the ban wins. Module 5 is neither, so it reads as not
  // owned.
  record->ownedModules = {"4"};
  Enter();
  EXPECT_TRUE(ark->IsUnitBanned("Thor"));
  // An empty name matches no ban.
  EXPECT_FALSE(ark->IsUnitBanned(""));
  EXPECT_FALSE(ark->IsUnitBanned("Marine"));
  EXPECT_EQ(ark->GetModuleStatus(4), game::ArkModuleService::EModuleStatus::Banned);
  EXPECT_EQ(ark->GetModuleStatus(5), game::ArkModuleService::EModuleStatus::NotOwned);
}

TEST_F(ArkSeasonEntryTest, AClaimedPreviousSeasonLeavesNoRewardAndNoPreviousStage) {
  // A stored start one week earlier makes the entry below a new season, with stage 6 as the ended
  // season's result.
  record->lastSeasonStartDate = "2026-01-02T00:00:00Z";
  record->maxClearedStage = 6;
  Season("2026-01-09T00:00:00Z");
  server->enter->data->prevRankingInfo.emplace();
  server->enter->data->prevRankingInfo->myRankInfo = game::ArkMyRankingItem{2, "1"};
  const game::ArkEnterResult entered = Enter();
  EXPECT_TRUE(entered.HasPreviousSeasonReward);
  EXPECT_EQ(entered.PreviousSeasonRank, 2);
  EXPECT_TRUE(ark->HasPendingSeasonRewardLocal());

  server->reset.reset();  // a lost reply: the claim fails and can be repeated
  // The failed close must leave the pending mark set, or the player would lose the way to claim
  // again.
  engine::Task<bool> lost = ark->ClaimPreviousSeasonRewardAsync();
  ASSERT_TRUE(RunUntil([&] { return lost.IsCompleted(); }));
  EXPECT_FALSE(lost.GetResult());
  EXPECT_TRUE(ark->HasPendingSeasonRewardLocal());

  // A default reply carries no error, so the server has accepted the close, and both the offer and
  // the local pending mark go away.
  server->reset.emplace();
  engine::Task<bool> claim = ark->ClaimPreviousSeasonRewardAsync();
  ASSERT_TRUE(RunUntil([&] { return claim.IsCompleted(); }));
  EXPECT_TRUE(claim.GetResult());
  EXPECT_FALSE(ark->HasPreviousSeasonReward());
  EXPECT_FALSE(ark->HasPendingSeasonRewardLocal());
  // The ended season's stage is kept in the record after the claim.
  EXPECT_EQ(record->prevSeasonHighestClearedStage, 6);
  // The server stops reporting a rank for the closed season. The start is unchanged, so this entry
  // is not a new season either and has no previous stage to show.
  server->enter->data->prevRankingInfo->myRankInfo.reset();
  EXPECT_FALSE(Enter().PreviousSeasonMaxStage.has_value());
}

// The patrol starts at the season's start read keeping its zone: a text without one is UTC, on a
// device in any time zone.
TEST_F(ArkSeasonEntryTest, APatrolStartWithoutAZoneIsTakenAsUtcOnAnyDevice) {
  // In this notation the sign is reversed: KST-9 is nine hours ahead of UTC. Read as local time,
  // the start below would be 2026-01-08T15:00Z, nine hours too early.
  support::ScopedTimeZone seoul("KST-9");
  Season("2026-01-09T00:00:00");
  ASSERT_TRUE(Enter().IsSuccess);
  ASSERT_TRUE(record->isPatrolInitialized);
  // The expected value is parsed from a text that names its zone, so the device's zone can't shift
  // both sides alike.
  EXPECT_EQ(record->lastPatrolCheckTime, game::PackArkTime(*engine::DateTime::TryParseIso("2026-01-09T00:00:00Z")));
}

}  // namespace
