// The draw events' winners feed on the peer: a win is kept only for the season of that event
// that the shipped calendar runs on the peer's clock, with a prize that names a currency of the
// shipped currency table that the event's prize table pays (the bounds themselves are among the
// hostile routes); the feed lists a season's latest wins, newest first, capped.

#include <gtest/gtest.h>

#include <string>

#include "devserver/RouteTable.h"
#include "support/DevServerFixture.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::DevServerFixture;

class EventWinsRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override { token = peer.LoginAsGuest("event-wins-device-000000000000001"); }
  Json Post(const std::string& path, const Json& body) { return peer.Post(path, body, token).envelope.value_or(Json::object()); }
  static Json Win(int64_t season, const std::string& item, int64_t count = 1) {
    return {{"level", 3}, {"profile_border", 1}, {"profile_icon", 2}, {"applied_pass_type", 0}, {"select_count", 7},
            {"season_number", season}, {"rewardItem", {{"item_id", item}, {"item_count", count}}}};
  }
  DevServerFixture peer;
  std::string token;
};

// The peer's clock starts on 2026-01-01, inside the calendar's season 13 of the draw events but
// outside every season of the second lucky roll (its seasons are the even ones).
TEST_F(EventWinsRoutesTest, OnlyTheRunningSeasonAndCurrenciesOfTheTableAreKept) {
  struct Case {
    const char* name;
    const char* path;
    Json body;
    bool accepted;
  };
  const Case cases[] = {
      {"running season, currency by name", "/luckyroll/record", Win(13, "Gem"), true},
      {"currency by decimal number", "/luckydraw/record", Win(13, "1"), true},
      {"a season that is over", "/luckyroll/record", Win(12, "Gem"), false},
      {"a kind not running at all", "/luckyshot/record", Win(13, "Gem"), false},
      {"a name outside the currency table", "/luckyminion/record", Win(13, "Diamonds"), false},
      {"a number outside the currency table", "/luckycapsule/record", Win(13, "99999999"), false},
      {"no prize count", "/burgerpyramid/record", Win(13, "Gold", 0), false},
      {"prize count over the cap", "/burgerpyramid/record", Win(13, "Gold", 1'000'001), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json reply = Post(c.path, c.body);
    EXPECT_EQ(!reply.value("hasError", true), c.accepted) << reply.dump();
  }
  EXPECT_EQ(Post("/luckyminion/getRank", {{"season_number", 13}})["data"], Json::array()) << "refused wins keep nothing";
  EXPECT_EQ(Post("/luckyshot/getRank", {{"season_number", 13}})["data"], Json::array());
}

TEST_F(EventWinsRoutesTest, TheFeedIsNewestFirstWithNicknameAndCapped) {
  for (int i = 1; i <= 55; ++i) {
    ASSERT_FALSE(Post("/luckyroll/record", Win(13, "Gold", i)).value("hasError", true)) << i;
    peer.AdvanceServerTimeMs(1000);
  }
  Json list = Post("/luckyroll/getRank", {{"season_number", 13}, {"count", 50}})["data"];
  ASSERT_EQ(list.size(), 50u);
  EXPECT_EQ(list[0]["rewardItem"]["item_count"], 55);
  EXPECT_EQ(list[49]["rewardItem"]["item_count"], 6);
  EXPECT_EQ(list[0]["select_count"], 7);
  EXPECT_TRUE(list[0]["nick_name"].is_string());
  const std::string created = list[0]["createdAt"].get<std::string>();
  EXPECT_EQ(created.back(), 'Z') << created;
  EXPECT_TRUE(Post("/luckyroll/getRank", {{"season_number", 13}, {"count", 51}}).value("hasError", false));
  EXPECT_TRUE(Post("/luckyroll/getRank", {{"season_number", 13}, {"count", 0}}).value("hasError", false));
  EXPECT_EQ(Post("/luckyroll/getRank", {{"season_number", 13}})["data"].size(), 10u);
}

}  // namespace
