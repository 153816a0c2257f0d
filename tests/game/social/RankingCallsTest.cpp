// The ranking calls against the loopback peer: the stage ranking built from the kept clears, the
// likes (never of oneself, once a day per target, unknown targets refused, the first of the day
// earns the bonus, the login reports the day's likes), and the public snapshot as the one record
// of another player that can be read.

#include <gtest/gtest.h>

#include <string>

#include "game/server/PipelineFixture.h"
#include "game/server/services/RankingService.h"
#include "game/server/ServerManager.h"

namespace {

using Json = engine::json::Json;

// Other players are set up with direct posts to the peer under tokens the test holds itself, while
// the client's own calls go through server once LoginAsGuest has signed it in. So each test seeds
// the others first, then logs in, and only after that reads AuthTokenHelper for the caller's id or
// token.
class RankingCallsTest : public test_server::PipelineTest {
 protected:
  // A second account on the peer with a clear of `stage` and its token.
  std::string OtherPlayer(const std::string& device, int32_t stage) {
    std::string token = peer->LoginAsGuest(device);
    // EXPECT rather than ASSERT here and below: gtest's ASSERT macros return without a value, so
    // they do not compile in a function that returns a string.
    EXPECT_FALSE(token.empty());
    // The ranking test reads these values back from the row: icon 3, and one unit of type 2 at
    // level 4. Changing them here means changing them there.
    Json clear = {{"stage_id", stage},
                  {"atk", 100},
                  {"profile_icon", 3},
                  {"profile_border", 2},
                  {"units_info", Json::array({{{"unit_type", 2}, {"unit_level", 4}}})}};
    EXPECT_EQ(peer->Post("/stage/clear", clear, token).status, 200);
    return token;
  }
  static std::string GamerIdOf(testsupport::DevServerFixture& p, const std::string& token) {
    // The gamer id is read from a fresh token login's user data, since OtherPlayer hands back only
    // the token.
    auto reply = p.Post("/account/loginAccountByToken", {{"token", token}});
    return (*reply.envelope)["data"]["userData"]["gamerId"].get<std::string>();
  }
  // The optional can be empty, so callers assert it before looking at hasError or data.
  std::optional<game::ServerResponse<game::RankingLikeResponse>> Like(const std::string& gamerId) {
    return Await(server->LikeRankingUserAsync(gamerId));
  }
};

TEST_F(RankingCallsTest, TheStageRankingListsBestStagesHighestFirstWithTheCallersPlace) {
  const std::string alpha = GamerIdOf(*peer, OtherPlayer("device-alpha-000000000000000001", 2003));
  const std::string bravo = GamerIdOf(*peer, OtherPlayer("device-bravo-000000000000000002", 2002));
  LoginAsGuest();
  auto reply = Await(server->GetStageRankingAsync());
  ASSERT_TRUE(reply && !reply->hasError && reply->data) << (reply ? reply->message : "none");
  ASSERT_TRUE(reply->data->rankingData);
  // Three accounts exist by now but only two have a clear, so the caller gets no row. The assert
  // also guards the at(0) and at(1) reads below.
  ASSERT_EQ(reply->data->rankingData->size(), 2u);
  EXPECT_EQ(reply->data->rankingData->at(0).gamerId, alpha);
  EXPECT_EQ(reply->data->rankingData->at(0).stage_id, 2003);
  EXPECT_EQ(reply->data->rankingData->at(0).profile_icon, 3);
  // The row carries the ranked clear's heroes.
  ASSERT_EQ(reply->data->rankingData->at(0).units_info.size(), 1u);
  EXPECT_EQ(reply->data->rankingData->at(0).units_info[0].unit_type, 2);
  EXPECT_EQ(reply->data->rankingData->at(0).units_info[0].unit_level, 4);
  EXPECT_EQ(reply->data->rankingData->at(1).gamerId, bravo);
  // Place 0 means unranked, yet myRankingInfo is still filled and carries the caller's own id.
  EXPECT_EQ(reply->data->myRanking, 0) << "the caller has no clear";
  ASSERT_TRUE(reply->data->myRankingInfo);
  EXPECT_EQ(reply->data->myRankingInfo->gamerId, game::AuthTokenHelper::GetGamerID());
}

TEST_F(RankingCallsTest, LikesAreOncePerDayPerTargetNeverOfOneselfAndTheFirstEarnsTheBonus) {
  const std::string alpha = GamerIdOf(*peer, OtherPlayer("device-alpha-000000000000000001", 2003));
  const std::string bravo = GamerIdOf(*peer, OtherPlayer("device-bravo-000000000000000002", 2002));
  LoginAsGuest();
  const std::string self = game::AuthTokenHelper::GetGamerID();

  struct Case {
    const char* name;
    std::string target;
    bool accepted;
    bool bonus;
  };
  // The order matters, as all rows run against the same peer on the same day. The two refusals
  // come first, so alpha's bonus also shows that a refused like does not use up the day's first
  // one.
  const std::vector<Case> cases = {
      {"oneself", self, false, false},
      {"unknown account", "no-such-gamer", false, false},
      {"first like of the day", alpha, true, true},
      {"the same target again", alpha, false, false},
      {"a second target", bravo, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto reply = Like(c.target);
    ASSERT_TRUE(reply);
    EXPECT_EQ(!reply->hasError, c.accepted) << reply->message;
    // The bonus is compared for accepted likes only; on the refused rows the false is just a
    // filler.
    if (c.accepted) {
      ASSERT_TRUE(reply->data);
      EXPECT_EQ(reply->data->claimedBonusReward, c.bonus);
    }
  }
  auto ranking = Await(server->GetStageRankingAsync());
  ASSERT_TRUE(ranking && ranking->data && ranking->data->rankingData);
  EXPECT_EQ(ranking->data->rankingData->at(0).like, 1) << "the refused second like counted nothing";

  // The login tells the day's likes; the next day starts afresh.
  auto login = peer->Post("/account/loginAccountByToken", {{"token", game::AuthTokenHelper::GetAccessToken()}});
  const Json& info = (*login.envelope)["data"]["userData"];
  // Array comparison is ordered: alpha was liked before bravo, and the refused targets leave no
  // entry.
  EXPECT_EQ(info["daily_ranking_like_gamer_id"], Json::array({alpha, bravo}));
  EXPECT_TRUE(info["claimed_daily_like_reward"].get<bool>());
  // A full 24 hours, 86,400,000 ms, lands on the next day whatever time the test starts; a shorter
  // step could stay within the same day.
  peer->AdvanceServerTimeMs(24LL * 3600 * 1000);
  // Alpha again on purpose: the loop saw this target refused on its second like, so acceptance now
  // shows that the daily limit and the bonus both start over.
  auto nextDay = Like(alpha);
  ASSERT_TRUE(nextDay && !nextDay->hasError) << (nextDay ? nextDay->message : "none");
  EXPECT_TRUE(nextDay->data->claimedBonusReward);
}

TEST_F(RankingCallsTest, OnlyThePublicSnapshotOfAnotherPlayerCanBeRead) {
  const std::string token = OtherPlayer("device-alpha-000000000000000001", 2003);
  const std::string alpha = GamerIdOf(*peer, token);
  game::RankingProfileSnapshotData snapshot;
  snapshot.highest_normal_stage_id = 2003;
  snapshot.level = 12;
  snapshot.equipment_enhancements.push_back({3, 4});
  ASSERT_EQ(peer->Post("/gameData/save", {{"key", "rankingprofile"}, {"data", engine::json::ToJsonText(snapshot)}}, token)
                .status,
            200);
  // The wallet is really stored, so the refusal below comes from the key asked for and not from an
  // absent record.
  ASSERT_EQ(peer->Post("/gameData/save", {{"key", "currency"}, {"data", R"({"gold":5})"}}, token).status, 200);
  LoginAsGuest();

  auto reply = Await(server->GetRankingProfileSnapshotAsync(alpha, true));
  ASSERT_TRUE(reply && !reply->hasError && reply->data) << (reply ? reply->message : "none");
  EXPECT_EQ(reply->data->highest_normal_stage_id, 2003);
  EXPECT_EQ(reply->data->level, 12);
  ASSERT_EQ(reply->data->equipment_enhancements.size(), 1u);
  EXPECT_EQ(reply->data->equipment_enhancements[0].enhancementLevel, 4);
  // This has to stay right after the snapshot call, because back() is the latest entry and another
  // recorded request would take its place.
  EXPECT_EQ(Journal().back()["path"], "/gameData/getOtherGamerData");

  // Posted directly with the caller's valid token, so that the key can be chosen freely and a
  // missing login cannot be the reason for the refusal.
  auto currency = peer->Post("/gameData/getOtherGamerData", {{"gamerId", alpha}, {"key", "currency"}},
                             game::AuthTokenHelper::GetAccessToken());
  ASSERT_TRUE(currency.envelope);
  EXPECT_TRUE((*currency.envelope)["hasError"].get<bool>());
  EXPECT_EQ((*currency.envelope)["data"], nullptr);

  // An empty id gets its own message, different from the one for an id that no account has.
  auto empty = Await(server->GetRankingProfileSnapshotAsync("", true));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->message, "gamerId is empty");

  // A refused read answers only the error and its message, never the peer's code.
  auto unknown = Await(server->GetRankingProfileSnapshotAsync("no-such-gamer", true));
  ASSERT_TRUE(unknown);
  EXPECT_TRUE(unknown->hasError);
  EXPECT_EQ(unknown->code, 0);
  EXPECT_EQ(unknown->message, "Unknown gamerId");
  EXPECT_FALSE(unknown->data);
}

}  // namespace
