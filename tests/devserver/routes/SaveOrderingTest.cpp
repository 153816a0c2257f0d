// The order of the save writes and the once-only effects, at the peer: a late copy of an older
// write never replaces a newer record, a write sent twice is applied once, an older client's
// writes still go in, and a clear sent again with its request id is answered with its first reply.

#include <gtest/gtest.h>

#include "engine/net/SaveOrdering.h"
#include "support/DevServerFixture.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::DevServerFixture;

class SaveOrderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    token = peer.LoginAsGuest("device-order");
    ASSERT_FALSE(token.empty());
  }

  // A numbered batch: {key: text} records, seq and batch id (none: an older client's batch).
  DevServerFixture::Reply Batch(const Json& records, std::optional<int64_t> seq, std::optional<std::string> id = {}) {
    Json all = Json::array();
    for (const auto& [key, text] : records.items()) all.push_back(Json{{key, text.get<std::string>()}});
    Json body = {{"allData", all}};
    if (seq) body["saveSeq"] = *seq;
    if (id) body["batchId"] = *id;
    return peer.Post("/gameData/saveAll", body, token);
  }
  DevServerFixture::Reply Single(const std::string& key, const std::string& text, int64_t seq) {
    return peer.Post("/gameData/save", {{"key", key}, {"data", text}, {"saveSeq", seq}, {"batchId", "s" + std::to_string(seq)}},
                     token);
  }
  // key -> stored text (as its parsed object, dumped).
  std::map<std::string, std::string> Stored() {
    std::map<std::string, std::string> out;
    auto reply = peer.Post("/gameData/loadAll", Json::object(), token);
    if (reply.envelope)
      for (const Json& item : (*reply.envelope)["data"]) out[item["key"].get<std::string>()] = item["data"].dump();
    return out;
  }
  static int32_t Code(const DevServerFixture::Reply& reply) {
    return reply.envelope ? (*reply.envelope)["code"].get<int32_t>() : -1;
  }
  int64_t LoginSeq() {
    auto login = peer.Post("/account/createAccountOrLogin", {{"platform_type", "GUEST"}, {"platform_data", "device-order"}});
    token = (*login.envelope)["data"]["userData"]["access_token"].get<std::string>();
    return (*login.envelope)["data"]["lastSaveSeq"].get<int64_t>();
  }

  DevServerFixture peer;
  std::string token;
};

TEST_F(SaveOrderingTest, ALateOlderBatchIsStaleAndChangesNothingWhileAReplayIsAnsweredAsDone) {
  ASSERT_EQ(Code(Batch({{"currency", R"({"gold":1})"}, {"progress", R"({"s":1})"}}, 5, "b5")), 0);
  ASSERT_EQ(Code(Batch({{"currency", R"({"gold":2})"}, {"progress", R"({"s":2})"}}, 6, "b6")), 0);

  // The held first copy of an older batch lands last.
  auto stale = Batch({{"currency", R"({"gold":0})"}, {"progress", R"({"s":0})"}}, 4, "b4");
  EXPECT_EQ(Code(stale), engine::net::STALE_SAVE_CODE);
  EXPECT_TRUE((*stale.envelope)["hasError"].get<bool>());
  EXPECT_EQ((*stale.envelope)["data"]["lastSaveSeq"], 6);
  // The resend of an applied batch: a success, not applied again (its old texts stay out).
  auto replay = Batch({{"currency", R"({"gold":1})"}, {"progress", R"({"s":1})"}}, 5, "b5");
  EXPECT_EQ(Code(replay), 0);
  EXPECT_FALSE((*replay.envelope)["hasError"].get<bool>());
  EXPECT_EQ((*replay.envelope)["data"]["lastSaveSeq"], 6);  // every save answer tells the last applied
  EXPECT_EQ(Stored(), (std::map<std::string, std::string>{{"currency", R"({"gold":2})"}, {"progress", R"({"s":2})"}}));
  EXPECT_EQ(LoginSeq(), 6);
}

TEST_F(SaveOrderingTest, EachRecordKeepsItsNewestWriteWhateverOrderBatchesAndSinglesLandIn) {
  ASSERT_EQ(Code(Single("player", R"({"level":3})", 8)), 0);  // a single save that overtook batch 7
  // Batch 7 lands late: its player record is older than the single save, its currency is new.
  EXPECT_EQ(Code(Batch({{"player", R"({"level":2})"}, {"currency", R"({"gold":7})"}}, 7, "b7")), 0);
  EXPECT_EQ(Code(Single("currency", R"({"gold":5})", 6)), engine::net::STALE_SAVE_CODE);  // older still
  EXPECT_EQ(Stored(), (std::map<std::string, std::string>{{"player", R"({"level":3})"}, {"currency", R"({"gold":7})"}}));

  // A key twice in one batch keeps its later text, as before.
  EXPECT_EQ(Code(Batch(Json::array(), 9)), 400);
  auto twice = peer.Post("/gameData/saveAll",
                         {{"allData", Json::array({Json{{"tutorial", "{\"a\":1}"}}, Json{{"tutorial", "{\"a\":2}"}}})},
                          {"saveSeq", 10},
                          {"batchId", "b10"}},
                         token);
  EXPECT_EQ(Code(twice), 0);
  EXPECT_EQ(Stored()["tutorial"], R"({"a":2})");
}

TEST_F(SaveOrderingTest, AnOlderClientsUnnumberedWritesGoInAsTheyComeAndMalformedStampsAreRefused) {
  ASSERT_EQ(Code(Batch({{"player", R"({"level":4})"}}, 3, "b3")), 0);
  EXPECT_EQ(Code(Batch({{"player", R"({"level":1})"}}, std::nullopt)), 0);
  EXPECT_EQ(Code(peer.Post("/gameData/save", {{"key", "player"}, {"data", R"({"level":9})"}}, token)), 0);
  EXPECT_EQ(Stored()["player"], R"({"level":9})");

  const Json bad[] = {
      {{"key", "player"}, {"data", "{}"}, {"saveSeq", 0}},
      {{"key", "player"}, {"data", "{}"}, {"saveSeq", "7"}},
      {{"key", "player"}, {"data", "{}"}, {"saveSeq", 7}, {"batchId", ""}},
      {{"key", "player"}, {"data", "{}"}, {"saveSeq", 7}, {"batchId", std::string(65, 'x')}},
  };
  for (const Json& body : bad) EXPECT_EQ(Code(peer.Post("/gameData/save", body, token)), 400) << body.dump();
  EXPECT_EQ(Stored()["player"], R"({"level":9})");
}

TEST_F(SaveOrderingTest, AClearSentAgainWithItsRequestIdIsAnsweredWithItsFirstOutcome) {
  const Json clear = {{"stage_id", 2001}, {"atk", 500}, {"requestId", "r-1"}};
  auto first = peer.Post("/stage/clear", clear, token);
  auto again = peer.Post("/stage/clear", clear, token);
  ASSERT_TRUE(first.envelope && again.envelope);
  EXPECT_TRUE((*first.envelope)["data"]["firstClear"].get<bool>());
  EXPECT_EQ((*again.envelope)["data"], (*first.envelope)["data"]);  // the first outcome, not "not first"
  // A new clear of the same stage (a new id) is no first clear; an id reused with another body is
  // a new request too.
  auto second = peer.Post("/stage/clear", {{"stage_id", 2001}, {"atk", 400}, {"requestId", "r-2"}}, token);
  EXPECT_FALSE((*second.envelope)["data"]["firstClear"].get<bool>());
  auto reused = peer.Post("/stage/clear", {{"stage_id", 2001}, {"atk", 300}, {"requestId", "r-1"}}, token);
  EXPECT_FALSE((*reused.envelope)["data"]["firstClear"].get<bool>());
  auto list = peer.Post("/stage/getRank", {{"stage_id", 2001}}, token);
  ASSERT_EQ((*list.envelope)["data"].size(), 1u);
  EXPECT_EQ((*list.envelope)["data"][0]["atk"], 300);
  EXPECT_EQ((*list.envelope)["data"][0]["__v"], 2);  // two replacements: the replay applied nothing
}

}  // namespace
