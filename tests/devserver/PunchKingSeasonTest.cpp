// The peer's punch-king seasons: weeks from Friday 00:00 UTC, seeded bests of the fixture's
// "punchKingDamage", the ranking by best damage, and a previous-season reset that can be repeated.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/WorldFixture.h"
#include "engine/assets/AssetPath.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int64_t PK_THURSDAY_23_59_MS = 1768521540000;  // 2026-01-15T23:59:00Z
constexpr int64_t PK_MINUTE_MS = 60 * 1000;
constexpr const char* PK_OWN_DEVICE = "0123456789abcdef0123456789abcdef";

class PunchKingSeasonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    devserver::DevServerOptions options;
    options.clockMs = [clock = nowMs] { return clock->load(); };
    devserver::WorldFixture world;
    devserver::FixtureAccount own;
    own.gamerId = "pk-own";
    own.nickName = "Own";
    own.guestDeviceId = PK_OWN_DEVICE;
    own.punchKingDamage = {{true, 7000}, {false, 100}};
    devserver::FixtureAccount rival;
    rival.gamerId = "pk-rival";
    rival.nickName = "Rival";
    rival.punchKingDamage = {{false, 4000}};
    world.accounts = {own, rival};
    options.worldFixture = world;
    peer = std::make_unique<testsupport::DevServerFixture>(options);
    token = peer->LoginAsGuest(PK_OWN_DEVICE);
    ASSERT_FALSE(token.empty());
  }
  Json Data(const std::string& path, const Json& body = Json::object()) {
    auto reply = peer->Post(path, body, token);
    EXPECT_TRUE(reply.envelope && !(*reply.envelope)["hasError"].get<bool>()) << path;
    return reply.envelope ? (*reply.envelope)["data"] : Json();
  }

  std::shared_ptr<std::atomic<int64_t>> nowMs = std::make_shared<std::atomic<int64_t>>(PK_THURSDAY_23_59_MS);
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
  nowMs->fetch_add(PK_MINUTE_MS);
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

namespace {

constexpr const char* PUNCH_PLAYER_DEVICE = "d0d1d2d3d4d5d6d7d8d9dadbdcdddedf";

// The shipped punch-king world (tools/devserver/fixtures/punch.json) on Friday 2026-01-09: after a
// run, PunchPlayer is ranked with its damage. With VORDAN_PUNCH_WORLD_DB set (the end-to-end drive
// passes its peer's database), the run is the one the game sent and the test only reads the board.
TEST(PunchKingWorldTest, ThePlayerIsRankedWithADamageAboveZero) {
  support::TempDir dir;
  std::string why;
  auto fixture =
      devserver::WorldFixture::Load(std::string(VORDAN_ASSETS_DIR) + "/../tools/devserver/fixtures/punch.json", why);
  ASSERT_TRUE(fixture) << why;
  devserver::DevServerOptions options;
  const char* driven = std::getenv("VORDAN_PUNCH_WORLD_DB");
  options.dbPath = driven != nullptr ? std::string(driven) : (std::filesystem::path(dir.Path()) / "punch.db").string();
  options.worldFixture = fixture;
  const int64_t friday = devserver::ParseInstantMs("2026-01-09T07:00:00Z").value_or(0);
  options.clockMs = [friday] { return friday; };
  testsupport::DevServerFixture peer(options);
  const std::string token = peer.LoginAsGuest(PUNCH_PLAYER_DEVICE);
  ASSERT_FALSE(token.empty());
  if (driven == nullptr) {
    auto clear = peer.Post("/punchKing/clear", {{"damage", 1500}}, token);
    ASSERT_FALSE((*clear.envelope)["hasError"].get<bool>());
  }
  auto reply = peer.Post("/punchKing/getRank", Json::object(), token);
  ASSERT_TRUE(reply.envelope);
  ASSERT_FALSE((*reply.envelope)["hasError"].get<bool>()) << reply.envelope->dump();
  const Json& mine = (*reply.envelope)["data"]["myRankInfo"];
  EXPECT_GE(mine["rank"].get<int32_t>(), 1) << reply.envelope->dump();
  EXPECT_GT(mine["damage"].get<int64_t>(), 0) << reply.envelope->dump();
}

}  // namespace
