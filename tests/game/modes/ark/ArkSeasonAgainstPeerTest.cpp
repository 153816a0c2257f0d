// The Ark season over real HTTP against the loopback peer: a fresh record enters the peer's
// season (reset as new), enters again (not new), is refused a clear two stages ahead, clears
// stage 6001 and reads its rank behind a rival; during the Monday tally the entry answers 6001;
// a week later the previous season's reward is claimed, and a repeated claim still succeeds.

#include <cstdio>
#include <memory>

#include "devserver/Database.h"
#include "devserver/routes/ArkRoutes.h"
#include "game/meta/PeerAccountFixture.h"
#include "game/modes/ark/ArkManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/server/records/StageRecords.h"

namespace {

constexpr int64_t HOUR_MS = 3'600'000;
constexpr int64_t DAY_MS = 24 * HOUR_MS;

class ArkSeasonAgainstPeer : public test_meta::PeerAccountTest {
 protected:
  void StartRuntime() {
    StopRuntime();
    store = Make<game::SaveDataManager>();
    store->UseServerManager(server);
    Init(*store);
    clock = Make<game::ServerTimeManager>();
    Init(*clock);
    ark = Make<game::ArkManager>();
    Init(*ark);
  }
  game::ArkEnterResult Enter() {
    engine::Task<game::ArkEnterResult> entry = ark->EnterArkSeasonAsync();
    EXPECT_TRUE(PumpWithWorker([&] { return entry.IsCompleted(); }));
    return entry.GetResult();
  }
  bool Clear(int32_t stageId) {
    game::ArkStageResultData result;
    result.stage_id = stageId;
    result.atk = static_cast<int32_t>(ark->GetArkBaseAttackPower());
    result.card_count = ark->GetOwnedCardCount();
    engine::Task<std::optional<game::ServerObjectResponse>> send = server->SendArkResultAsync(result);
    EXPECT_TRUE(PumpWithWorker([&] { return send.IsCompleted(); }));
    const std::optional<game::ServerObjectResponse>& reply = send.GetResult();
    if (!reply || reply->hasError) return false;
    ark->RecordStageClear(stageId);
    return true;
  }
  std::optional<game::ServerResponse<game::ArkRankingResponse>> Rank() {
    engine::Task<std::optional<game::ServerResponse<game::ArkRankingResponse>>> read = server->GetArkRankingAsync();
    EXPECT_TRUE(PumpWithWorker([&] { return read.IsCompleted(); }));
    return read.GetResult();
  }
  bool Claim() {
    engine::Task<bool> claim = ark->ClaimPreviousSeasonRewardAsync();
    EXPECT_TRUE(PumpWithWorker([&] { return claim.IsCompleted(); }));
    return claim.GetResult();
  }
  // A rival with a best stage of the season current at the peer's clock.
  void Rival(int64_t stageId) {
    devserver::Database& db = peer->Server().Db();
    db.Prepare("INSERT INTO accounts (gamer_id, nick_name, nick_name_change_count, country_code, created_ms, "
               "last_login_ms) VALUES ('rival', 'Rival', 0, 'KR', 0, 0)")
        .Run();
    const int64_t now = peer->Server().NowMs();
    devserver::StoreArkClear(db, "rival", devserver::ArkSeasonAt(now).startMs, stageId,
                             devserver::Json{{"stage_id", stageId}, {"atk", 500}, {"card_count", 9}}, now);
  }

  std::shared_ptr<game::SaveDataManager> store;
  std::shared_ptr<game::ServerTimeManager> clock;
  std::shared_ptr<game::ArkManager> ark;
};

TEST_F(ArkSeasonAgainstPeer, AFreshRecordEntersClearsAndRanks) {
  Rival(6005);  // seeded while nothing is in flight
  LogIn();
  StartRuntime();
  const game::ArkEnterResult first = Enter();
  ASSERT_TRUE(first.IsSuccess) << first.ErrorMessage;
  EXPECT_TRUE(first.IsNewSeason);
  ASSERT_NE(ark->CurrentSeasonData(), nullptr);
  const std::string season = ark->CurrentSeasonData()->_id;
  EXPECT_EQ(ark->SaveData()->lastSeasonStartDate, ark->CurrentSeasonData()->rankingStartDate);
  EXPECT_TRUE(ark->SaveData()->isPatrolInitialized);
  const game::ArkEnterResult second = Enter();
  ASSERT_TRUE(second.IsSuccess);
  EXPECT_FALSE(second.IsNewSeason);

  EXPECT_FALSE(Clear(6003));  // two stages ahead of the season's best
  ASSERT_TRUE(Clear(6001));
  EXPECT_EQ(ark->GetCurrentArkStageID(), 6002);
  const auto rank = Rank();
  ASSERT_TRUE(rank && !rank->hasError && rank->data && rank->data->myRankInfo);
  const int32_t mine = rank->data->myRankInfo->rank;
  EXPECT_EQ(mine, 2);
  ASSERT_TRUE(rank->data->rankingResult && rank->data->rankingResult->size() == 2u);
  EXPECT_EQ((*rank->data->rankingResult)[0].gamerId, "rival");
  EXPECT_EQ((*rank->data->rankingResult)[0].stage_id, 6005);
  std::printf("ark: season %s new %d then %d, next stage %d, rank %d of %d\n", season.c_str(), first.IsNewSeason ? 1 : 0,
              second.IsNewSeason ? 1 : 0, ark->GetCurrentArkStageID(), mine, rank->data->totalCount);

  // The record survives a restart.
  ASSERT_TRUE(QueueSent(*store));
  StopRuntime();
  LogIn();
  StartRuntime();
  EXPECT_EQ(ark->GetLastClearStage(), 1);
}

TEST_F(ArkSeasonAgainstPeer, TheTallyRefusesAndAClaimedPreviousSeasonStaysClaimed) {
  LogIn();
  StartRuntime();
  ASSERT_TRUE(Enter().IsSuccess);
  ASSERT_TRUE(Clear(6001));
  ASSERT_TRUE(Clear(6002));

  // Monday 2026-01-05 01:00 UTC: the tally.
  peer->SetServerTimeMs(testsupport::DevServerFixture::DEFAULT_SERVER_TIME_MS + 4 * DAY_MS + HOUR_MS);
  const game::ArkEnterResult tally = Enter();
  EXPECT_FALSE(tally.IsSuccess);
  EXPECT_EQ(tally.ErrorCode, 6001);
  EXPECT_EQ(ark->GetLastClearStage(), 2);  // nothing changed

  // Thursday a week later: a new season with the last one's result.
  peer->SetServerTimeMs(testsupport::DevServerFixture::DEFAULT_SERVER_TIME_MS + 7 * DAY_MS);
  const game::ArkEnterResult next = Enter();
  ASSERT_TRUE(next.IsSuccess);
  EXPECT_TRUE(next.IsNewSeason);
  EXPECT_TRUE(next.HasPreviousSeasonReward);
  EXPECT_EQ(next.PreviousSeasonRank, 1);
  EXPECT_EQ(next.PreviousSeasonMaxStage, 2);
  EXPECT_EQ(ark->GetLastClearStage(), 0);
  EXPECT_TRUE(Claim());
  EXPECT_TRUE(Claim());  // a claim repeated after a lost reply still completes
  const game::ArkEnterResult after = Enter();
  ASSERT_TRUE(after.IsSuccess);
  EXPECT_FALSE(after.HasPreviousSeasonReward);
  EXPECT_FALSE(after.PreviousSeasonMaxStage.has_value());
}

}  // namespace
