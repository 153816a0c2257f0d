// The mode and event routes of the peer hold what they keep to its rules: numbers within the
// client's types, stored texts within their caps, the curtain-call points as the peer's own
// bounded deltas; a refused request keeps nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "devserver/RouteTable.h"
#include "support/DevServerFixture.h"

namespace {

using devserver::ReplyCode::BAD_REQUEST;
using devserver::ReplyCode::OUT_OF_RANGE;
using devserver::ReplyCode::PAYLOAD_TOO_LARGE;
using Json = nlohmann::ordered_json;
using testsupport::DevServerFixture;

// Posts mode and event requests as one guest, then checks the reply code and what the peer reports
// back afterwards. SetUp stores the guest's token, which Refusal and the direct peer.Post calls
// send along. Refusal reduces a reply to one number so that tables of cases can state the expected
// code; tests read the envelope themselves where they need a message or data. GoogleTest builds a
// new fixture object for each test, but the steps inside one test share the peer's state and
// depend on their order.
class ModeRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override { token = peer.LoginAsGuest("mode-routes-device-00000000000001"); }
  // The envelope's code when refused, 0 when accepted.
  int32_t Refusal(const std::string& path, const Json& body) {
    auto reply = peer.Post(path, body, token);
    EXPECT_TRUE(reply.envelope) << path;
    // A missing envelope also returns 0, the value for acceptance; the expectation above has
    // already failed the test by then, so this cannot pass as success.
    if (!reply.envelope || !(*reply.envelope)["hasError"].get<bool>()) return 0;
    return (*reply.envelope)["code"].get<int32_t>();
  }
  DevServerFixture peer;
  std::string token;
};

TEST_F(ModeRoutesTest, RefusedWritesKeepNothing) {
  const Json reward = {{"item_id", "Gold"}, {"item_count", 1}};
  // All digits, so that the length is what is wrong with it; letters in a skin id are refused with
  // a different code.
  const std::string longText(65, '7');
  struct Case {
    const char* name;
    const char* path;
    Json body;
    int32_t code;
  };
  // The large values sit just outside int32: 1LL << 31 is 2147483648, one more than the maximum,
  // and 1LL << 32 would become 0 if cut to 32 bits. The expected code differs by field: a level
  // past int32 is OUT_OF_RANGE, a prize count past it BAD_REQUEST.
  const Case cases[] = {
      {"race past the towers", "/raceTower/clear", {{"cleared_race_types", 0}, {"stage", 3}}, BAD_REQUEST},
      {"stage past int32", "/raceTower/clear", {{"cleared_race_types", 1}, {"stage", 1LL << 31}}, OUT_OF_RANGE},
      {"skin id past its cap", "/raceTower/clear", {{"cleared_race_types", 1}, {"stage", 3}, {"equip_weapon", longText}},
       PAYLOAD_TOO_LARGE},
      {"negative damage", "/punchKing/clear", {{"damage", -5}}, OUT_OF_RANGE},
      {"negative attack", "/punchKing/clear", {{"damage", 5}, {"atk", -1}}, OUT_OF_RANGE},
      {"skin id of letters", "/punchKing/clear", {{"damage", 5}, {"equip_body", "12a"}}, BAD_REQUEST},
      {"prize id past its cap", "/luckyminion/record",
       {{"season_number", 13}, {"rewardItem", {{"item_id", longText}, {"item_count", 1}}}}, PAYLOAD_TOO_LARGE},
      {"prize count past int32", "/luckydraw/record",
       {{"season_number", 13}, {"rewardItem", {{"item_id", "Gold"}, {"item_count", 1LL << 32}}}}, BAD_REQUEST},
      {"record without a season", "/burgerpyramid/record", {{"rewardItem", reward}}, BAD_REQUEST},
      {"level past int32", "/luckycapsule/record", {{"season_number", 13}, {"level", 1LL << 31}, {"rewardItem", reward}},
       OUT_OF_RANGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Refusal(c.path, c.body), c.code);
  }
  auto ranks = peer.Post("/raceTower/getRaceAllMyRank", Json::object(), token);
  // Stops here on a wrong size, because the loop below would pass without checking anything on an
  // empty list.
  ASSERT_EQ((*ranks.envelope)["data"].size(), 5u);
  for (const Json& race : (*ranks.envelope)["data"]) EXPECT_EQ(race["myRank"], 0) << race.dump();
  // Two of the refused clears carried a valid damage of 5, so a peer that stored the damage before
  // checking the other fields would show a row here.
  EXPECT_EQ((*peer.Post("/punchKing/getRank", Json::object(), token).envelope)["data"]["rankingResult"], Json::array());
  for (const char* list : {"/luckyminion/getRank", "/luckydraw/getRank", "/luckycapsule/getRank"}) {
    EXPECT_EQ((*peer.Post(list, {{"season_number", 1}}, token).envelope)["data"], Json::array()) << list;
  }
}

TEST_F(ModeRoutesTest, CurtainCallPointsAreBoundedDeltasOfTheCalendarSeason) {
  // The peer's clock starts inside the shipped calendar's curtain-call season 13.
  constexpr int64_t season = 13;
  // Has to run before the enter below. Season 13 is running and 5 lies within the accepted 1 to
  // 2000, which leaves the missing entry as the reason for the refusal.
  EXPECT_EQ(Refusal("/curtaincall/addPoint", {{"current_season_id", season}, {"add_point", 5}}), BAD_REQUEST)
      << "not entered";
  auto wrong = peer.Post("/curtaincall/enter", {{"previous_season_id", 13}, {"current_season_id", 14}}, token);
  EXPECT_EQ((*wrong.envelope)["message"], "Season 14 is not running");
  // Opens the season for this guest; the accepted cases in the table below depend on it.
  auto enter = peer.Post("/curtaincall/enter", {{"previous_season_id", 12}, {"current_season_id", season}}, token);
  EXPECT_EQ((*enter.envelope)["data"]["seasonId"], season);
  // The most one game pays under the shipped roulettes: (100 + 10 x 10) x 10.
  struct Case {
    Json body;
    int32_t code;
  };
  // The limit holds for one request, not for the total: 2001 at once is refused, yet 2000 followed
  // by 1 is taken. 2001 still fits int32 and gets BAD_REQUEST, while 1LL << 40 does not fit and
  // gets OUT_OF_RANGE.
  const Case cases[] = {
      {{{"current_season_id", season}, {"add_point", 0}}, BAD_REQUEST},
      {{{"current_season_id", season}, {"add_point", -30}}, BAD_REQUEST},
      {{{"current_season_id", season}, {"add_point", 2001}}, BAD_REQUEST},
      {{{"current_season_id", season}, {"add_point", 1LL << 40}}, OUT_OF_RANGE},
      {{{"current_season_id", season - 1}, {"add_point", 10}}, BAD_REQUEST},
      {{{"add_point", 10}}, BAD_REQUEST},
      {{{"current_season_id", season}, {"add_point", 10}, {"profile_border", 10001}}, BAD_REQUEST},
      {{{"current_season_id", season}, {"add_point", 10}, {"applied_pass_type", 11}}, BAD_REQUEST},
      {{{"current_season_id", season}, {"add_point", 2000}}, 0},
      {{{"current_season_id", season}, {"add_point", 1}, {"profile_icon", 3}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    EXPECT_EQ(Refusal("/curtaincall/addPoint", c.body), c.code);
  }
  auto rank = peer.Post("/curtaincall/getRank", {{"season_id", season}}, token);
  const Json& mine = (*rank.envelope)["data"]["myRankInfo"];
  // 2000 + 1 from the last two cases. The refused border and pass cases each carried 10 valid
  // points, so keeping either one would give 2011.
  EXPECT_EQ(mine["minigame_point"], 2001) << "only the accepted deltas count";
  // Sent only with the last accepted request, so an add also updates the profile shown in the
  // ranking.
  EXPECT_EQ(mine["profile_icon"], 3);
  EXPECT_EQ(mine["rank"], 1);
  EXPECT_NE(mine["nick_name"], mine["gamerId"]);
  EXPECT_EQ(mine["updatedAt"].get<std::string>().back(), 'Z');
  // A week later the calendar's season 14 runs: the old id is refused, the points wait for their
  // settlement, and a settled season is not offered again.
  peer.AdvanceServerTimeMs(7LL * 24 * 3600 * 1000);
  // Points for season 13 were accepted before the clock moved, so the guest's earlier entry does
  // not keep an ended season open.
  EXPECT_EQ(Refusal("/curtaincall/addPoint", {{"current_season_id", season}, {"add_point", 5}}), BAD_REQUEST);
  auto next = peer.Post("/curtaincall/enter", {{"previous_season_id", season}, {"current_season_id", 14}}, token);
  EXPECT_EQ((*next.envelope)["data"]["prevRankingInfo"]["myRankInfo"]["minigame_point"], 2001);
  // Settles season 13. It must come after the enter that shows the old points and before the one
  // that expects them gone.
  EXPECT_EQ(Refusal("/curtaincall/resetLastSeasonData", Json::object()), 0);
  auto settled = peer.Post("/curtaincall/enter", {{"previous_season_id", season}, {"current_season_id", 14}}, token);
  // The key itself must be absent, not present with an empty value.
  EXPECT_FALSE((*settled.envelope)["data"].contains("prevRankingInfo"));
  EXPECT_EQ(Refusal("/curtaincall/resetLastSeasonData", Json::object()), 0) << "nothing to settle still answers";
}

}  // namespace
