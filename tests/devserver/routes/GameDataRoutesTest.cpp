// The peer's save records: stored per account in SQLite, answered by loadAll and load, kept
// across a restart on the same database.

#include <gtest/gtest.h>

#include "devserver/routes/GameDataRoutes.h"
#include "support/DevServerFixture.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::ordered_json;

// Saves are sent as JSON text inside the request and read back in two shapes: loadAll gives the
// records as they were stored, while load widens the currency record to its full set of fields
// under the reply's own names. The tests follow that path through a restart, through refusals and
// for a second account that must see nothing. IsOk wants status 200, an envelope and no error,
// checked in that order so that a missing envelope is not read. The daily buffs of the refresh
// route are checked on a peer of their own.
bool IsOk(const testsupport::DevServerFixture::Reply& reply) {
  return reply.status == 200 && reply.envelope && !(*reply.envelope)["hasError"].get<bool>();
}

Json LoadAll(testsupport::DevServerFixture& peer, const std::string& token) {
  auto reply = peer.Post("/gameData/loadAll", Json::object(), token);
  EXPECT_TRUE(IsOk(reply)) << reply.body;
  return reply.envelope ? (*reply.envelope)["data"] : Json();
}

TEST(GameDataRoutesTest, SavesSurviveARestartAndLoadAllAnswersParsedObjects) {
  // Declared before the peer, so the folder outlives the database file opened in it.
  support::TempDir dir;
  devserver::DevServerOptions options;
  options.dbPath = (dir.Path() / "peer.db").string();
  testsupport::DevServerFixture peer(options);
  std::string token = peer.LoginAsGuest("device-save");
  ASSERT_FALSE(token.empty());

  Json batch = Json::array();
  // A batch is an array of objects with one key each: the key names the record and its value is
  // the record's text, not a nested object.
  batch.push_back({{"currency", R"({"gold":1200,"gem":7,"stamina":20,"marineKit":3,"ninjaKit":4,"thorKit":5,"airManKit":6,"luckyDungeonEntrance":2})"}});
  batch.push_back({{"player", R"({"level":4,"totalGamePlayCount":9})"}});
  ASSERT_TRUE(IsOk(peer.Post("/gameData/saveAll", {{"allData", batch}}, token)));
  ASSERT_TRUE(IsOk(peer.Post("/gameData/save", {{"key", "player"}, {"data", R"({"level":5})"}}, token)));
  ASSERT_TRUE(IsOk(peer.Post("/gameData/save", {{"key", "luckyRoll2"}, {"data", R"({ "spins" : 3 })"}}, token)));

  peer.Restart();
  // The login is repeated after the restart, and the same device id has to lead back to the same
  // account.
  token = peer.LoginAsGuest("device-save");
  const Json items = LoadAll(peer, token);
  // Four writes but three records, listed in the order in which their keys were first saved.
  ASSERT_EQ(items.size(), 3u) << items.dump();
  EXPECT_EQ(items[0]["key"], "currency");
  EXPECT_EQ(items[0]["data"]["gold"], 1200);
  EXPECT_EQ(items[1]["key"], "player");
  EXPECT_EQ(items[1]["data"], Json::parse(R"({"level":5})"));  // the single save replaced the batch's
  EXPECT_EQ(items[2]["key"], "luckyRoll2");
  EXPECT_EQ(items[2]["data"], Json::parse(R"({"spins":3})"));

  auto load = peer.Post("/gameData/load", {{"key", "currency"}}, token);
  ASSERT_TRUE(IsOk(load)) << load.body;
  const Json currency = (*load.envelope)["data"]["data"];
  // Eight fields were stored, and the reply fills in the rest with defaults such as randomkit 0.
  // Names change on the way too: marineKit comes back as marinekit and luckyDungeonEntrance as
  // luckyEntrance.
  EXPECT_EQ(currency.size(), 75u);
  EXPECT_EQ(currency["gold"], 1200);
  EXPECT_EQ(currency["marinekit"], 3);
  EXPECT_EQ(currency["luckyEntrance"], 2);
  EXPECT_EQ(currency["randomkit"], 0);
  // The three kits the stored record keeps in its older single fields come back too: a wallet
  // reloaded from this reply must not lose them.
  EXPECT_EQ(currency["ninjakit"], 4);
  EXPECT_EQ(currency["thorkit"], 5);
  EXPECT_EQ(currency["airmankit"], 6);

  // Another account sees none of it.
  const std::string other = peer.LoginAsGuest("device-other");
  EXPECT_TRUE(LoadAll(peer, other).empty());
  // Loading one record that the account does not have is an error, whereas loadAll above answers
  // with an empty list.
  EXPECT_TRUE((*peer.Post("/gameData/load", {{"key", "currency"}}, other).envelope)["hasError"].get<bool>());
}

TEST(GameDataRoutesTest, RefusesOversizedTextsEmptyKeysAndEmptyBatchesAndStoresNothingOfARefusedBatch) {
  testsupport::DevServerFixture peer;
  const std::string token = peer.LoginAsGuest("device-big");
  // A record object whose text is `bytes` long.
  auto recordOfSize = [](size_t bytes) { return R"({"pad":")" + std::string(bytes - 10, 'x') + R"("})"; };
  const std::string big = recordOfSize(devserver::MAX_RECORD_TEXT_BYTES + 1);
  struct Case {
    const char* path;
    Json body;
    int32_t code;
  };
  // The good record comes first on purpose: if the batch were stored one by one, player would be
  // in the table by the time preset is refused.
  Json batch = Json::array({Json{{"player", "{}"}}, Json{{"preset", big}}});
  // In the last case a single batch entry carries two keys, which is refused although both texts
  // are fine.
  const Case cases[] = {
      {"/gameData/save", {{"key", "preset"}, {"data", big}}, 413},
      {"/gameData/save", {{"key", ""}, {"data", "{}"}}, 400},
      {"/gameData/save", {{"key", "player"}}, 400},
      {"/gameData/saveAll", {{"allData", batch}}, 413},
      {"/gameData/saveAll", {{"allData", Json::array()}}, 400},
      {"/gameData/saveAll", {{"allData", Json::array({Json{{"a", "{}"}, {"b", "{}"}}})}}, 400},
  };
  for (const Case& c : cases) {
    auto reply = peer.Post(c.path, c.body, token);
    ASSERT_TRUE(reply.envelope) << c.path;
    EXPECT_TRUE((*reply.envelope)["hasError"].get<bool>()) << c.path;
    EXPECT_EQ((*reply.envelope)["code"], c.code) << c.path;
  }
  EXPECT_TRUE(LoadAll(peer, token).empty());
  // Exactly at the limit is accepted; the refused text above is one byte longer.
  const std::string fits = recordOfSize(devserver::MAX_RECORD_TEXT_BYTES);
  EXPECT_TRUE(IsOk(peer.Post("/gameData/save", {{"key", "preset"}, {"data", fits}}, token)));
}

TEST(GameDataRoutesTest, RefreshGivesThreeDistinctBuffsFixedForTheDay) {
  testsupport::DevServerFixture peer;
  const std::string token = peer.LoginAsGuest("device-buff");
  auto first = peer.Post("/game/refresh", Json::object(), token);
  ASSERT_TRUE(IsOk(first)) << first.body;
  const Json buffs = (*first.envelope)["data"]["dailyHordeBuff"];
  ASSERT_EQ(buffs.size(), 3u);
  EXPECT_NE(buffs[0], buffs[1]);
  EXPECT_NE(buffs[1], buffs[2]);
  EXPECT_NE(buffs[0], buffs[2]);
  // One hour on the peer's clock. The step has to stay inside the same day, because the buffs are
  // fixed for no longer than that.
  peer.AdvanceServerTimeMs(3'600'000);
  EXPECT_EQ((*peer.Post("/game/refresh", Json::object(), token).envelope)["data"]["dailyHordeBuff"], buffs);
}

}  // namespace
