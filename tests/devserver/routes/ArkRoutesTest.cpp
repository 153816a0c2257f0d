// The peer's Ark season (tools/devserver/fixtures/ark.json at 2026-01-09T12:00:00Z): a guest of
// the fixture gets the season whose window holds the peer's time with the fixture's bans, is
// refused a clear two stages ahead, clears 6001 and is second behind the rival; its previous
// season is dropped once (a second drop still succeeds); the Monday tally answers 6001 and the
// maintenance switch 6000, neither storing anything.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/WorldFixture.h"
#include "devserver/routes/ArkRoutes.h"
#include "engine/assets/AssetPath.h"
#include "support/DevServerFixture.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::DevServerFixture;

constexpr const char* GUEST_DEVICE = "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf";

int64_t ArkInstantMs(const char* iso) { return devserver::ParseInstantMs(iso).value_or(0); }

std::unique_ptr<DevServerFixture> PeerAt(const char* now, bool maintenance = false) {
  std::string why;
  auto fixture = devserver::WorldFixture::Load(std::string(VORDAN_ASSETS_DIR) + "/../tools/devserver/fixtures/ark.json", why);
  EXPECT_TRUE(fixture) << why;
  devserver::DevServerOptions options;
  options.worldFixture = fixture;
  options.arkMaintenance = maintenance;
  // The fixture is seeded at the clock's time when the server is made.
  options.clockMs = [ms = ArkInstantMs(now)] { return ms; };
  auto peer = std::make_unique<DevServerFixture>(options);
  peer->SetServerTimeMs(ArkInstantMs(now));
  return peer;
}

TEST(ArkRoutesTest, TheSeasonWeekRunsFridayToSundayWithTheTallyOnMondayMorning) {
  struct Case {
    const char* now;
    const char* start;
    bool tally;
  };
  const Case cases[] = {
      {"2026-01-09T12:00:00Z", "2026-01-09T00:00:00.000Z", false},  // Friday
      {"2026-01-11T23:59:59Z", "2026-01-09T00:00:00.000Z", false},  // Sunday's last second
      {"2026-01-12T01:00:00Z", "2026-01-09T00:00:00.000Z", true},   // Monday: the tally
      {"2026-01-12T03:00:00Z", "2026-01-16T00:00:00.000Z", false},  // the coming season
      {"2026-01-15T23:00:00Z", "2026-01-16T00:00:00.000Z", false},  // Thursday
  };
  for (const Case& c : cases) {
    const devserver::ArkSeasonWindow season = devserver::ArkSeasonAt(ArkInstantMs(c.now));
    EXPECT_EQ(season.startMs, ArkInstantMs(c.start)) << c.now;
    EXPECT_EQ(season.endMs, season.startMs + 3 * 86'400'000LL - 1000) << c.now;
    EXPECT_EQ(devserver::IsArkRankingTally(ArkInstantMs(c.now)), c.tally) << c.now;
  }
}

TEST(ArkRoutesTest, AGuestEntersClearsInOrderAndRanksBehindTheRival) {
  auto peer = PeerAt("2026-01-09T12:00:00Z");
  const std::string token = peer->LoginAsGuest(GUEST_DEVICE);
  ASSERT_FALSE(token.empty());
  auto enter = peer->Post("/ark/enter", Json::object(), token);
  ASSERT_FALSE((*enter.envelope)["hasError"].get<bool>()) << enter.body;
  const Json& data = (*enter.envelope)["data"];
  const Json& season = data["seasonData"];
  const int64_t now = ArkInstantMs("2026-01-09T12:00:00Z");
  EXPECT_LE(ArkInstantMs(season["rankingStartDate"].get<std::string>().c_str()), now);
  EXPECT_GE(ArkInstantMs(season["rankingEndDate"].get<std::string>().c_str()), now);
  EXPECT_EQ(season["bannedUnits"], Json::array({"Thor"}));
  EXPECT_EQ(season["bannedModuleIds"], Json::array({7}));
  EXPECT_EQ(data["prevMaxClearedStage"], 2);
  EXPECT_EQ(data["prevRankingInfo"]["myRankInfo"]["rank"], 3);  // behind ArkPlayer's 6004 and the rival's 6003

  auto clear = [&](int64_t stage) {
    auto reply = peer->Post("/ark/clear", {{"stage_id", stage}, {"atk", 150}, {"card_count", 1}}, token);
    return !(*reply.envelope)["hasError"].get<bool>();
  };
  EXPECT_FALSE(clear(6003));
  EXPECT_FALSE(clear(6002));
  EXPECT_TRUE(clear(6001));
  EXPECT_TRUE(clear(6002));
  EXPECT_TRUE(clear(6001));  // a replay of a cleared stage is taken
  auto rank = peer->Post("/ark/getRank", Json::object(), token);
  const Json& board = (*rank.envelope)["data"];
  ASSERT_EQ(board["rankingResult"].size(), 2u);
  EXPECT_EQ(board["rankingResult"][0]["nick_name"], "ArkRival");
  EXPECT_EQ(board["rankingResult"][0]["stage_id"], 6005);
  EXPECT_EQ(board["rankingResult"][1]["stage_id"], 6002);
  EXPECT_EQ(board["myRankInfo"]["rank"], 2);
  EXPECT_EQ(board["myRankInfo"]["groupName"], "2");  // the shipped band of ranks 2 to 10
  EXPECT_EQ(board["totalCount"], 2);

  // The previous season is dropped once; a repeated drop succeeds and changes nothing.
  for (int i = 0; i < 2; ++i) {
    auto reset = peer->Post("/ark/resetLastSeasonData", Json::object(), token);
    EXPECT_FALSE((*reset.envelope)["hasError"].get<bool>());
  }
  auto again = peer->Post("/ark/enter", Json::object(), token);
  const Json& after = (*again.envelope)["data"];
  EXPECT_TRUE(after["prevMaxClearedStage"].is_null());
  EXPECT_FALSE(after["prevRankingInfo"].contains("myRankInfo"));
}

TEST(ArkRoutesTest, TheTallyAndTheMaintenanceSwitchRefuseTheEntry) {
  struct Case {
    const char* now;
    bool maintenance;
    int32_t code;
  };
  for (const Case& c : {Case{"2026-01-12T01:00:00Z", false, devserver::ARK_RANKING_AGGREGATING_CODE},
                        Case{"2026-01-09T12:00:00Z", true, devserver::ARK_MAINTENANCE_CODE}}) {
    auto peer = PeerAt(c.now, c.maintenance);
    const std::string token = peer->LoginAsGuest(GUEST_DEVICE);
    auto enter = peer->Post("/ark/enter", Json::object(), token);
    EXPECT_TRUE((*enter.envelope)["hasError"].get<bool>());
    EXPECT_EQ((*enter.envelope)["code"], c.code);
  }
}

TEST(ArkRoutesTest, AFixtureSeasonMustStartOnAFriday) {
  std::string why;
  EXPECT_FALSE(devserver::WorldFixture::Parse(R"({"arkSeasons":[{"start":"2026-01-10T00:00:00Z"}]})", why));
  EXPECT_NE(why.find("Friday"), std::string::npos) << why;
  EXPECT_FALSE(devserver::WorldFixture::Parse(R"({"accounts":[{"gamerId":"a","arkClears":[{"stage_id":2001}]}]})", why));
  EXPECT_NE(why.find("Ark stage"), std::string::npos) << why;
}

}  // namespace
