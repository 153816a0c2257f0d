// The peer's horde seasons: weeks from Friday 00:00 UTC whose score is the sum of the daily bests,
// the day scores of "getRank", the tally's 6001 and the maintenance switch's 6000 on "enter", the
// fixture's "hordeTier" and "hordeScores", and the previous week's claim honoured once.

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

constexpr int64_t HD_HOUR_MS = 60LL * 60 * 1000;
constexpr int64_t HD_DAY_MS = 24 * HD_HOUR_MS;
constexpr const char* HD_OWN_DEVICE = "0123456789abcdef0123456789abcdef";

int64_t At(const char* iso) { return devserver::ParseInstantMs(iso).value_or(0); }

class HordeSeasonTest : public ::testing::Test {
 protected:
  void Start(bool maintenance = false) {
    devserver::DevServerOptions options;
    options.clockMs = [clock = nowMs] { return clock->load(); };
    options.hordeMaintenance = maintenance;
    devserver::WorldFixture world;
    devserver::FixtureAccount own;
    own.gamerId = "hd-own";
    own.nickName = "Own";
    own.guestDeviceId = HD_OWN_DEVICE;
    own.hordeTier = 3;
    // Wednesday of the previous week, then the Thursday that ends it.
    own.hordeScores = {{At("2026-01-07T00:00:00Z"), 1000}, {At("2026-01-08T00:00:00Z"), 500}};
    devserver::FixtureAccount rival;
    rival.gamerId = "hd-rival";
    rival.nickName = "Rival";
    rival.hordeScores = {{At("2026-01-09T00:00:00Z"), 700}};
    world.accounts = {own, rival};
    options.worldFixture = world;
    peer = std::make_unique<testsupport::DevServerFixture>(options);
    token = peer->LoginAsGuest(HD_OWN_DEVICE);
    ASSERT_FALSE(token.empty());
  }
  Json Envelope(const std::string& path, const Json& body = Json::object()) {
    auto reply = peer->Post(path, body, token);
    return reply.envelope.value_or(Json{{"hasError", true}, {"code", 0}});
  }
  Json Data(const std::string& path, const Json& body = Json::object()) {
    Json envelope = Envelope(path, body);
    EXPECT_FALSE(envelope["hasError"].get<bool>()) << path << " " << envelope.dump();
    return envelope["data"];
  }
  void Clear(int64_t score) { Data("/infinityStage/clear", {{"score", score}, {"atk", 10}}); }

  // Friday 2026-01-09 04:00 UTC: a new week, past its tally.
  std::shared_ptr<std::atomic<int64_t>> nowMs = std::make_shared<std::atomic<int64_t>>(At("2026-01-09T04:00:00Z"));
  std::unique_ptr<testsupport::DevServerFixture> peer;
  std::string token;
};

TEST_F(HordeSeasonTest, TheWeekSumsItsDailyBestsAndTurnsOnFriday) {
  Start();
  // The fixture's week before: 1000 + 500, reported as the previous season.
  Json enter = Data("/infinityRanking/enter");
  EXPECT_EQ(enter["prevSeasonStartTime"], "2026-01-02T00:00:00.000Z");
  EXPECT_EQ(enter["prevMyRank"], 1);
  EXPECT_EQ(enter["prevSeasonSettlement"]["prev_season_score"], 1500);
  EXPECT_EQ(enter["tierInfo"]["tier"], 3) << "no score this week: the tier the account was placed in";

  Clear(400);
  Clear(900);
  Clear(600);  // the day's best stays 900
  nowMs->fetch_add(HD_DAY_MS);
  Clear(300);
  Json rank = Data("/infinityRanking/getRank");
  EXPECT_EQ(rank["myScore"], 1200) << "900 on Friday plus 300 on Saturday";
  EXPECT_EQ(rank["myRank"], 1);
  ASSERT_EQ(rank["myDailyScores"].size(), 7u);
  const Json& days = rank["myDailyScores"];
  EXPECT_EQ(days[0]["date"], "2026-01-09");
  EXPECT_EQ(days[0]["score"], 900);
  EXPECT_EQ(days[1]["score"], 300);
  EXPECT_EQ(days[2]["score"], -1) << "Sunday is still to come";
  EXPECT_EQ(days[6]["score"], -1);

  // The next Friday: the week just ended is the previous season; the new one starts at 0.
  nowMs->store(At("2026-01-16T05:00:00Z"));
  rank = Data("/infinityRanking/getRank");
  EXPECT_EQ(rank["myScore"], 0);
  EXPECT_EQ(rank["myDailyScores"][0]["score"], 0);
  enter = Data("/infinityRanking/enter");
  EXPECT_EQ(enter["prevSeasonSettlement"]["prev_season_score"], 1200);
  Data("/infinityRanking/claimSeasonReward");
  EXPECT_TRUE(Envelope("/infinityRanking/claimSeasonReward")["hasError"].get<bool>()) << "a claim is honoured once";
  EXPECT_TRUE(Data("/infinityRanking/enter")["prevSeasonSettlement"].is_null());
}

TEST_F(HordeSeasonTest, EnterIsRefusedDuringTheTallyAndUnderMaintenance) {
  nowMs->store(At("2026-01-09T02:59:00Z"));
  Start();
  Json refused = Envelope("/infinityRanking/enter");
  EXPECT_TRUE(refused["hasError"].get<bool>());
  EXPECT_EQ(refused["code"], 6001);
  EXPECT_FALSE(Data("/infinityRanking/getRank")["myDailyScores"].empty()) << "the other calls still answer";
  nowMs->store(At("2026-01-09T03:00:00Z"));
  EXPECT_FALSE(Envelope("/infinityRanking/enter")["hasError"].get<bool>());
  // A tally refusal changed nothing: the previous week's reward is still to claim.
  Data("/infinityRanking/claimSeasonReward");

  Start(true);
  Json maintenance = Envelope("/infinityRanking/enter");
  EXPECT_TRUE(maintenance["hasError"].get<bool>());
  EXPECT_EQ(maintenance["code"], 6000);
}

}  // namespace

namespace {

constexpr const char* HORDE_PLAYER_DEVICE = "e0e1e2e3e4e5e6e7e8e9eaebecedeeef";

// The shipped horde world (tools/devserver/fixtures/horde.json) on Friday 2026-01-09: after a run,
// HordePlayer has a score above 0 for today. With VORDAN_HORDE_WORLD_DB set (the end-to-end drive
// passes its peer's database), the run is the one the game sent and the test only reads the board.
TEST(HordeWorldTest, ThePlayerHasAScoreAboveZeroForToday) {
  support::TempDir dir;
  std::string why;
  auto fixture =
      devserver::WorldFixture::Load(std::string(VORDAN_ASSETS_DIR) + "/../tools/devserver/fixtures/horde.json", why);
  ASSERT_TRUE(fixture) << why;
  devserver::DevServerOptions options;
  const char* driven = std::getenv("VORDAN_HORDE_WORLD_DB");
  options.dbPath = driven != nullptr ? std::string(driven) : (std::filesystem::path(dir.Path()) / "horde.db").string();
  options.worldFixture = fixture;
  const int64_t friday = devserver::ParseInstantMs("2026-01-09T07:00:00Z").value_or(0);
  options.clockMs = [friday] { return friday; };
  testsupport::DevServerFixture peer(options);
  const std::string token = peer.LoginAsGuest(HORDE_PLAYER_DEVICE);
  ASSERT_FALSE(token.empty());
  if (driven == nullptr) {
    auto clear = peer.Post("/infinityStage/clear", {{"score", 1500}, {"atk", 10}}, token);
    ASSERT_FALSE((*clear.envelope)["hasError"].get<bool>());
  }
  auto reply = peer.Post("/infinityRanking/getRank", Json::object(), token);
  ASSERT_TRUE(reply.envelope);
  ASSERT_FALSE((*reply.envelope)["hasError"].get<bool>()) << reply.envelope->dump();
  const Json& days = (*reply.envelope)["data"]["myDailyScores"];
  ASSERT_FALSE(days.empty()) << reply.envelope->dump();
  EXPECT_EQ(days[0]["date"], "2026-01-09");
  EXPECT_GT(days[0]["score"].get<int64_t>(), 0) << reply.envelope->dump();
}

}  // namespace
