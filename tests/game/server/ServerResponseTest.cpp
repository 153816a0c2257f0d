/*
 * Feeds literal JSON replies to ParseServerResponse and checks the typed envelope that comes back,
 * then does the same with replies from a loopback server. Two outcomes are kept apart throughout:
 * text that cannot be read gives no envelope at all, while a reply reporting an error gives a full
 * envelope with hasError set. The payload type is the template argument, so the same envelope
 * rules are checked with records, lists, wrappers and raw JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/server/time/FlexibleUnixTimestampConverter.h"
#include "game/server/services/OtherGamerDataWrapper.h"
#include "game/server/records/RewardItem.h"
#include "game/server/records/ServerResponse.h"
#include "support/DevServerFixture.h"

using game::OtherGamerDataWrapper;
using game::ParseServerResponse;
using game::RewardItem;
using game::ServerResponse;
using Json = engine::json::Json;

namespace {

struct StageRecord {
  int32_t stageID = 0;
  std::string name;
  int64_t bestScore = 0;
  VORDAN_JSON_FIELDS(StageRecord, stageID, name, bestScore)
};

// Lists its fields by hand because endTime needs a converter as the third Field argument; count
// uses the default reading. The order of the array is the order in which the members are written
// out.
struct TimedRecord {
  std::optional<int64_t> endTime;
  int32_t count = 0;
  static constexpr auto VordanJsonFields() {
    using engine::json::Field;
    return std::array{Field<TimedRecord, &TimedRecord::endTime, game::FlexibleUnixTimestampConverter>("endTime"),
                      Field<TimedRecord, &TimedRecord::count>("count")};
  }
};

}  // namespace

TEST(ServerResponseTest, ReadsEveryEnvelopeMemberAndTheTypedData) {
  // bestScore is 2^53 + 1, which a detour through double would turn into ...992. The members
  // "extra" and "unknown" match no field and must be skipped without failing the parse.
  const std::string text = R"({"code":7,"message":"ok","localizeKey":"key_ok","originalUrl":"/stage/clear",
    "utcTimeString":"2024-01-01T00:00:00Z","utcTime":1704067200,"exitSignal":true,"hasError":false,
    "data":{"stageID":12,"name":"스테이지","bestScore":9007199254740993,"extra":1},"unknown":[1,2]})";
  auto response = ParseServerResponse<StageRecord>(text);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->code, 7);
  EXPECT_EQ(response->message, "ok");
  EXPECT_EQ(response->localizeKey, "key_ok");
  EXPECT_EQ(response->originalUrl, "/stage/clear");
  EXPECT_EQ(response->utcTimeString, "2024-01-01T00:00:00Z");
  EXPECT_EQ(response->utcTime, 1704067200);
  EXPECT_TRUE(response->exitSignal);
  EXPECT_FALSE(response->hasError);
  ASSERT_TRUE(response->data);
  EXPECT_EQ(response->data->stageID, 12);
  EXPECT_EQ(response->data->name, "스테이지");
  EXPECT_EQ(response->data->bestScore, 9007199254740993);  // exact beyond double precision
}

// An envelope without data is still a successful parse, so a caller has to test data separately
// from the response itself.
TEST(ServerResponseTest, MissingOrNullDataAndMissingMembersKeepDefaults) {
  for (const char* text : {R"({"code":0,"hasError":false})", R"({"code":0,"hasError":false,"data":null})"}) {
    auto response = ParseServerResponse<StageRecord>(text);
    ASSERT_TRUE(response) << text;
    EXPECT_FALSE(response->data.has_value()) << text;
    EXPECT_FALSE(response->hasError) << text;
    EXPECT_EQ(response->message, "") << text;
    EXPECT_EQ(response->utcTime, 0) << text;
  }
  // A null message reads as the empty string instead of failing the envelope.
  auto error = ParseServerResponse<StageRecord>(R"({"code":500,"message":null,"hasError":true})");
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->hasError);
  EXPECT_EQ(error->code, 500);
  EXPECT_EQ(error->message, "");
}

TEST(ServerResponseTest, KeysMatchIgnoringCaseWhenNoExactMatch) {
  auto response = ParseServerResponse<StageRecord>(R"({"HasError":true,"CODE":3,"Data":{"STAGEID":4}})");
  ASSERT_TRUE(response);
  EXPECT_TRUE(response->hasError);
  EXPECT_EQ(response->code, 3);
  ASSERT_TRUE(response->data);
  EXPECT_EQ(response->data->stageID, 4);
}

// Three kinds of failure: text that is no JSON, including the empty text; valid JSON whose root is
// not an object; and a known member of the wrong type. One bad member rejects the whole envelope:
// code 1.5 is not cut to 1.
TEST(ServerResponseTest, BrokenRepliesGiveNoEnvelopeAndAReason) {
  const char* texts[] = {
      "not json", "[1,2,3]", "\"text\"", R"({"hasError":"maybe"})", R"({"code":1.5})", R"({"data":[1]})", ""};
  for (const char* text : texts) {
    // Declared inside the loop so that a reason left by an earlier text cannot satisfy the check
    // for this one.
    std::string error;
    EXPECT_FALSE(ParseServerResponse<StageRecord>(text, &error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// A client-made error keeps code 0, so hasError is what marks the failure, not the code.
TEST(ServerResponseTest, ClientMadeErrorEnvelope) {
  auto response = ServerResponse<StageRecord>::MakeError("Server not initialized");
  EXPECT_TRUE(response.hasError);
  EXPECT_EQ(response.message, "Server not initialized");
  EXPECT_EQ(response.code, 0);
  EXPECT_FALSE(response.data.has_value());
  // Every member is written even at its default, and absent data becomes null instead of being
  // left out.
  EXPECT_EQ(engine::json::ToJsonText(response),
            R"({"code":0,"message":"Server not initialized","localizeKey":"","originalUrl":"","utcTimeString":"",)"
            R"("utcTime":0,"exitSignal":false,"hasError":true,"data":null})");
}

TEST(ServerResponseTest, UntypedListAndWrappedPayloads) {
  auto untyped = ParseServerResponse<Json>(R"({"data":{"anything":[1,{"x":2}]}})");
  ASSERT_TRUE(untyped && untyped->data);
  EXPECT_EQ((*untyped->data)["anything"][1]["x"], 2);

  auto rewards = ParseServerResponse<std::vector<RewardItem>>(
      R"({"data":[{"item_id":"Gold","item_count":100,"_id":"a1"},{"item_id":3,"item_count":5}]})");
  ASSERT_TRUE(rewards && rewards->data);
  ASSERT_EQ(rewards->data->size(), 2u);
  EXPECT_EQ((*rewards->data)[0].item_id, "Gold");
  EXPECT_EQ((*rewards->data)[0].item_count, 100);
  EXPECT_EQ((*rewards->data)[0]._id, "a1");
  EXPECT_EQ((*rewards->data)[1].item_id, "3");  // a number where the text goes
  EXPECT_EQ((*rewards->data)[1]._id, "");
  EXPECT_EQ(engine::json::ToJsonText(RewardItem{"Gem", 2, ""}), R"({"item_id":"Gem","item_count":2,"_id":""})");

  // Two levels of data: the outer belongs to the envelope, the inner to the wrapper. With an inner
  // null the wrapper is present but holds nothing, so both levels need a check before use.
  auto other = ParseServerResponse<OtherGamerDataWrapper<StageRecord>>(R"({"data":{"data":{"stageID":9}}})");
  ASSERT_TRUE(other && other->data && other->data->data);
  EXPECT_EQ(other->data->data->stageID, 9);
  auto empty = ParseServerResponse<OtherGamerDataWrapper<StageRecord>>(R"({"data":{"data":null}})");
  ASSERT_TRUE(empty && empty->data);
  EXPECT_FALSE(empty->data->data.has_value());
}

// ISO text and a string of digits both end up as Unix milliseconds. An empty string, a boolean and
// a missing member each leave endTime empty, and none of them spoils the other rows.
TEST(ServerResponseTest, TimestampConverterAsARecordField) {
  auto response = ParseServerResponse<std::vector<TimedRecord>>(
      R"({"data":[{"endTime":"2024-01-01T00:00:00Z","count":1},{"endTime":"1704067200000"},{"endTime":""},)"
      R"({"endTime":true},{"count":2}]})");
  ASSERT_TRUE(response && response->data);
  const auto& rows = *response->data;
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].endTime, 1'704'067'200'000);
  EXPECT_EQ(rows[1].endTime, 1'704'067'200'000);
  EXPECT_FALSE(rows[2].endTime.has_value());
  EXPECT_FALSE(rows[3].endTime.has_value());
  EXPECT_FALSE(rows[4].endTime.has_value());
  EXPECT_EQ(rows[4].count, 2);
  EXPECT_EQ(engine::json::ToJsonText(rows[2]), R"({"endTime":null,"count":0})");
  // Written back as a number, although this row was read from ISO text.
  EXPECT_EQ(engine::json::ToJsonText(rows[0]), R"({"endTime":1704067200000,"count":1})");
}

TEST(ServerResponseTest, ReadsTheLoopbackServersEnvelope) {
  testsupport::DevServerFixture peer;
  // Pins the server clock before the request so the times in the reply can be compared exactly.
  peer.SetServerTimeMs(1'704'067'200'000);
  auto reply = peer.Post("/server-v2/getServerTime");
  ASSERT_TRUE(reply.envelope);
  auto response = ParseServerResponse<Json>(reply.envelope->dump());
  ASSERT_TRUE(response);
  EXPECT_FALSE(response->hasError);
  // The envelope counts seconds while the clock was set in milliseconds: 1704067200000 / 1000. The
  // converter below turns the text form back into milliseconds.
  EXPECT_EQ(response->utcTime, 1'704'067'200);
  EXPECT_EQ(response->utcTimeString, "2024-01-01T00:00:00.000Z");
  EXPECT_EQ(response->originalUrl, "/server-v2/getServerTime");
  EXPECT_EQ(game::FlexibleUnixTimestampConverter::ReadJson(response->utcTimeString), 1'704'067'200'000);

  // Sent without a token, so the server refuses it; the refusal still parses as an envelope and
  // carries 401 in its code.
  auto refused = peer.Post("/account/sessionCheck");
  ASSERT_TRUE(refused.envelope);
  auto refusal = ParseServerResponse<Json>(refused.envelope->dump());
  ASSERT_TRUE(refusal);
  EXPECT_TRUE(refusal->hasError);
  EXPECT_EQ(refusal->code, 401);
}
