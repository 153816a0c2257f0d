// The peer's punch-king seasons: weeks from Friday 00:00 UTC, seeded bests of the fixture's
// "punchKingDamage", the ranking by best damage, and a previous-season reset that can be repeated.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "devserver/WorldFixture.h"
#include "support/DevServerFixture.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int64_t THURSDAY_23_59_MS = 1768521540000;  // 2026-01-15T23:59:00Z
constexpr int64_t MINUTE_MS = 60 * 1000;
constexpr const char* OWN_DEVICE = "0123456789abcdef0123456789abcdef";

class PunchKingSeasonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    devserver::DevServerOptions options;
    options.clockMs = [clock = nowMs] { return clock->load(); };
    devserver::WorldFixture world;
    devserver::FixtureAccount own;
    own.gamerId = "pk-own";
    own.nickName = "Own";
    own.guestDeviceId = OWN_DEVICE;
    own.punchKingDamage = {{true, 7000}, {false, 100}};
    devserver::FixtureAccount rival;
    rival.gamerId = "pk-rival";
    rival.nickName = "Rival";
    rival.punchKingDamage = {{false, 4000}};
    world.accounts = {own, rival};
    options.worldFixture = world;
    peer = std::make_unique<testsupport::DevServerFixture>(options);
    token = peer->LoginAsGuest(OWN_DEVICE);
    ASSERT_FALSE(token.empty());
  }
  Json Data(const std::string& path, const Json& body = Json::object()) {
    auto reply = peer->Post(path, body, token);
    EXPECT_TRUE(reply.envelope && !(*reply.envelope)["hasError"].get<bool>()) << path;
    return reply.envelope ? (*reply.envelope)["data"] : Json();
  }

  std::shared_ptr<std::atomic<int64_t>> nowMs = std::make_shared<std::atomic<int64_t>>(THURSDAY_23_59_MS);
  std::unique_ptr<testsupport::DevServerFixture> peer;
  std::string token;
};

TEST_F(PunchKingSeasonTest, SeasonsTurnOnFridayAndBestsOnlyRise) {
  Json enter = Data("/punchKing/enter");
  EXPECT_EQ(enter["seasonStartTime"], "2026-01-09T00:00:00.000Z");
  EXPECT_EQ(enter["myRank"], 2);  // 100 behind the rival's 4000
  EXPECT_EQ(enter["prevMyRank"], 1);
  EXPECT_EQ(enter["prevMyData"]["max_damage"], 7000);

  Data("/punchKing/clear", {{"damage", 5000}});
  Data("/punchKing/clear", {{"damage", 300}});
  Json rank = Data("/punchKing/getRank");
  ASSERT_EQ(rank["rankingResult"].size(), 2u);
  EXPECT_EQ(rank["rankingResult"][0]["gamerId"], "pk-own");
  EXPECT_EQ(rank["rankingResult"][0]["max_damage"], 5000);
  EXPECT_EQ(rank["rankingResult"][1]["max_damage"], 4000);
  EXPECT_EQ(rank["myRankInfo"]["damage"], 5000);

  // Friday 00:00: this week's board becomes the previous season.
  nowMs->fetch_add(MINUTE_MS);
  enter = Data("/punchKing/enter");
  EXPECT_EQ(enter["seasonStartTime"], "2026-01-16T00:00:00.000Z");
  EXPECT_FALSE(enter.contains("myRank"));
  EXPECT_EQ(enter["prevMyRank"], 1);
  EXPECT_EQ(enter["prevMyData"]["max_damage"], 5000);
  EXPECT_EQ(Data("/punchKing/getRank")["rankingResult"], Json::array());

  // The claim repeated after a lost reply still succeeds and changes nothing.
  EXPECT_TRUE(Data("/punchKing/resetLastSeasonData")["reset"].get<bool>());
  EXPECT_FALSE(Data("/punchKing/resetLastSeasonData")["reset"].get<bool>());
  EXPECT_EQ(Data("/punchKing/enter")["prevMyRank"], 0);
}

}  // namespace
