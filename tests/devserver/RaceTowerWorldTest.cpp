// The peer's race tower as the tower fixture's accounts see it (tools/devserver/fixtures/tower.json,
// Friday 2026-01-09): a clear may reach at most the floor after the caller's best, the rankings are
// per race and per rank week (from Saturday 00:00 UTC), and a clear is listed at once. With
// VORDAN_TOWER_WORLD_DB set (the end-to-end drive passes its peer's database after the drive), the
// clear is the one the game sent and the world test only reads the ranking.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/WorldFixture.h"
#include "devserver/routes/RaceTowerRoutes.h"
#include "engine/assets/AssetPath.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* TOWER_PLAYER_DEVICE = "c0c1c2c3c4c5c6c7c8c9cacbcccdcecf";

struct TowerPeer {
  support::TempDir dir;
  std::optional<testsupport::DevServerFixture> peer;
  int64_t nowMs = 0;

  explicit TowerPeer(const char* dbVariable = nullptr, const char* now = "2026-01-09T06:00:00Z") {
    std::string why;
    auto fixture =
        devserver::WorldFixture::Load(std::string(VORDAN_ASSETS_DIR) + "/../tools/devserver/fixtures/tower.json", why);
    EXPECT_TRUE(fixture) << why;
    devserver::DevServerOptions options;
    const char* driven = dbVariable != nullptr ? std::getenv(dbVariable) : nullptr;
    options.dbPath = driven != nullptr ? std::string(driven) : (std::filesystem::path(dir.Path()) / "tower.db").string();
    options.worldFixture = fixture;
    nowMs = devserver::ParseInstantMs(now).value_or(0);
    options.clockMs = [this] { return nowMs; };
    peer.emplace(options);
    peer->SetServerTimeMs(nowMs);
  }

  Json Post(const std::string& path, const Json& body, const std::string& token) {
    auto reply = peer->Post(path, body, token);
    return reply.envelope ? *reply.envelope : Json();
  }
  static Json Clear(int64_t race, int64_t stage) {
    return {{"profile_border", 0}, {"profile_icon", 0}, {"applied_pass_type", 0}, {"equip_weapon", "0"},
            {"equip_body", "0"},   {"atk", 100},        {"cleared_race_types", race}, {"stage", stage}};
  }
};

bool Listed(const Json& envelope, const std::string& nick, int64_t stage) {
  for (const auto& row : envelope["data"]["ranking"])
    if (row["nick_name"] == nick && row["stage"] == stage) return true;
  return false;
}

TEST(RaceTowerWorldTest, TheHumanRankingListsTowerPlayerAtTheFirstFloor) {
  TowerPeer tower("VORDAN_TOWER_WORLD_DB");
  const std::string token = tower.peer->LoginAsGuest(TOWER_PLAYER_DEVICE);
  ASSERT_FALSE(token.empty());
  if (std::getenv("VORDAN_TOWER_WORLD_DB") == nullptr) {
    ASSERT_FALSE(tower.Post("/raceTower/clear", TowerPeer::Clear(1, 10001), token)["hasError"].get<bool>());
  }
  const Json reply = tower.Post("/raceTower/getRank", {{"raceType", 1}}, token);
  ASSERT_FALSE(reply["hasError"].get<bool>()) << reply.dump();
  EXPECT_TRUE(Listed(reply, "TowerPlayer", 10001)) << reply.dump();
}

TEST(RaceTowerPeerTest, AClearMayReachOnlyTheFloorAfterTheBestOfItsRace) {
  TowerPeer tower;
  const std::string token = tower.peer->LoginAsGuest(TOWER_PLAYER_DEVICE);
  ASSERT_FALSE(token.empty());
  struct Case {
    int64_t race;
    int64_t stage;
    bool refused;
  };
  // In order: the player has cleared nothing.
  const Case cases[] = {
      {1, 10002, true},   // two floors ahead of nothing
      {1, 99, true},      // no stage of the tower
      {1, 10001, false},  // the first floor
      {1, 10003, true},   // two floors ahead of 10001
      {1, 10002, false},  // the next floor
      {1, 10001, false},  // a floor again below the best
      {2, 10002, true},   // the best is per race
  };
  for (const Case& c : cases) {
    const Json reply = tower.Post("/raceTower/clear", TowerPeer::Clear(c.race, c.stage), token);
    EXPECT_EQ(reply["hasError"].get<bool>(), c.refused) << c.race << " " << c.stage << " " << reply.dump();
  }
  const Json human = tower.Post("/raceTower/getRank", {{"raceType", 1}}, token);
  EXPECT_EQ(human["data"]["myStage"], 10002);
  const Json machine = tower.Post("/raceTower/getRank", {{"raceType", 2}}, token);
  EXPECT_EQ(machine["data"]["myRank"], 0);  // the refused clear kept nothing
  EXPECT_TRUE(Listed(machine, "TowerRival", 10002));
}

TEST(RaceTowerPeerTest, RanksCountTheSaturdayWeekAndPrizesNameTheFirstReacher) {
  TowerPeer tower;
  const std::string token = tower.peer->LoginAsGuest(TOWER_PLAYER_DEVICE);
  ASSERT_FALSE(tower.Post("/raceTower/clear", TowerPeer::Clear(5, 10001), token)["hasError"].get<bool>());
  Json all = tower.Post("/raceTower/getRaceAllMyRank", Json::object(), token);
  ASSERT_FALSE(all["hasError"].get<bool>()) << all.dump();
  EXPECT_EQ(all["data"][4]["raceType"], 5);
  EXPECT_EQ(all["data"][4]["myRank"], 2);  // behind the rival's 10005
  EXPECT_EQ(all["data"][0]["myRank"], 0);
  // The prize list names the rival, who reached 10005 first.
  const Json prizes = tower.Post("/raceTower/getServerPrize", {{"raceType", 5}}, token);
  ASSERT_FALSE(prizes["hasError"].get<bool>());
  EXPECT_EQ(prizes["data"]["prizes"][0]["stage"], 10005);
  EXPECT_EQ(prizes["data"]["prizes"][0]["nick_name"], "TowerRival");
  // Saturday 00:00 UTC starts a new rank week: nobody is ranked in it yet.
  tower.nowMs = devserver::ParseInstantMs("2026-01-10T00:00:00Z").value_or(0);
  tower.peer->SetServerTimeMs(tower.nowMs);
  all = tower.Post("/raceTower/getRaceAllMyRank", Json::object(), token);
  EXPECT_EQ(all["data"][4]["myRank"], 0) << all.dump();
  // The Friday before still belongs to the week that began on the Saturday before it.
  EXPECT_EQ(devserver::RaceTowerRankWeekOf(devserver::ParseInstantMs("2026-01-09T23:59:59Z").value_or(0)),
            devserver::RaceTowerRankWeekOf(devserver::ParseInstantMs("2026-01-03T00:00:00Z").value_or(0)));
  EXPECT_EQ(devserver::RaceTowerRankWeekOf(devserver::ParseInstantMs("2026-01-10T00:00:00Z").value_or(0)),
            devserver::RaceTowerRankWeekOf(devserver::ParseInstantMs("2026-01-09T00:00:00Z").value_or(0)) + 1);
}

}  // namespace
